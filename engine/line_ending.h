// A file's line breaks, and typed texts written with them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tagfeger {

enum class LineEnding : std::uint8_t { Lf = 0, CrLf = 1 };

// The style of the document's first line break: CR LF when its first LF follows a CR, LF
// otherwise, and LF for a document without any LF.
[[nodiscard]] LineEnding DetectLineEnding(std::string_view bytes);

// Whether `text` holds a line break at all, so that a file's style matters for it.
[[nodiscard]] inline bool HasLineBreak(std::string_view text) {
  return text.find('\n') != std::string_view::npos;
}

// `text` with every line break (CR LF or a lone LF, as typed on any system) written in the
// given style. A CR not followed by LF is a character like any other and stays.
[[nodiscard]] std::string WithLineEnding(std::string_view text, LineEnding ending);

}  // namespace tagfeger
