// The line feeds of a stretch of a document, counted a vector block at a time.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/simd_level.h"

namespace tagfeger {

// How many line feeds ('\n') a text holds, and the offset in it of the last one
// (std::string_view::npos when it holds none).
struct LineFeeds {
  std::size_t count = 0;
  std::size_t last = std::string_view::npos;
};

// Reads `text` once, 32 bytes at a time with the vector level `level`. Never fails.
[[nodiscard]] LineFeeds CountLineFeeds(std::string_view text, SimdLevel level = ActiveSimdLevel());

}  // namespace tagfeger
