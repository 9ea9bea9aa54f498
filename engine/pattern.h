// A search text prepared for one way of comparing: folded bytes or folded UTF-8 units.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/replace.h"

namespace tagfeger {

using FoldTable = std::array<std::uint8_t, 256>;

const FoldTable& IdentityFold();
const FoldTable& AsciiFold();
const FoldTable& Windows1252Fold();

// Compared byte by byte through a fold table: exact matching, Windows-1252 case folding, and
// UTF-8 case folding of texts whose letters have only ASCII case partners.
struct BytePattern {
  std::string folded;  // the text, each byte passed through fold
  const FoldTable* fold = &IdentityFold();
};

// Compared unit by unit after UTF-8 decoding and Unicode simple case folding.
struct UnitPattern {
  std::vector<char32_t> units;           // folded units of the text
  std::vector<std::uint8_t> firstBytes;  // every byte a match can start with
  std::size_t maxByteLength = 0;         // the most bytes a match can cover
  // Bytes at fixed offsets from a match's start, each one of at most two values, for the
  // prefilter: taken from the units at the start whose case partners all have their size.
  struct FixedByte {
    std::size_t offset;
    std::uint8_t a, b;
  };
  std::vector<FixedByte> fixedBytes;
};

struct Pattern {
  bool usesUnits = false;
  BytePattern bytes;
  UnitPattern units;
  std::size_t byteLength = 0;  // length of the text as given

  bool Empty() const { return byteLength == 0; }
};

Pattern PreparePattern(std::string_view text, const Comparison& comparison);

}  // namespace tagfeger
