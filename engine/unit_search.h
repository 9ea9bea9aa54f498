// Finds a pattern of case-folded UTF-8 units in a document: a one-byte prefilter on the bytes
// a match can start with, and Knuth-Morris-Pratt over units once verification stops paying off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/byte_search.h"
#include "engine/pattern.h"
#include "engine/simd_level.h"

namespace tagfeger {

class UnitFinder {
 public:
  // `pattern` must outlive the finder and hold at least one unit; `level` must not lie above
  // SupportedSimdLevel().
  UnitFinder(const UnitPattern& pattern, std::string_view hay, SimdLevel level = ActiveSimdLevel());

  // Start of the leftmost occurrence at or after `from` (always the start of a unit), or
  // kNotFound. Each call's `from` must lie beyond the position the previous call returned;
  // together the calls run in linear time.
  std::size_t Next(std::size_t from);

  // Bytes covered by the occurrence that the last call of Next returned. Folding can pair
  // units of different sizes ('k' and U+212A), so this varies between occurrences.
  std::size_t MatchLength(std::size_t /*pos*/) const { return lastLength_; }
  std::size_t MaxMatchLength() const { return pattern_.maxByteLength; }

 private:
  std::size_t NextByPrefilter(std::size_t from);
  std::size_t NextByKmp(std::size_t from);
  bool LoadBlock(std::size_t start);
  bool VerifyAt(std::size_t pos, std::size_t& length) const;

  const UnitPattern& pattern_;
  const std::uint8_t* hay_;
  std::size_t n_;
  std::size_t m_;  // units in the pattern
  SimdLevel level_;
  std::uint8_t firstBytes_[4] = {};
  bool firstByteTable_[256] = {};
  bool useTable_ = false;  // more than four possible first bytes
  bool usePairs_ = false;  // fixed bytes at the start allow the two-byte prefilter
  PairPrefilter pairs_;

  std::size_t blockStart_ = kNotFound;
  std::uint32_t blockMask_ = 0;
  std::size_t verifyWork_ = 0;
  std::size_t firstFrom_ = kNotFound;
  std::size_t lastLength_ = 0;

  bool useKmp_ = false;
  std::vector<std::uint32_t> fail_;
  std::vector<std::size_t> unitStarts_;  // ring: byte start of the last m_ units read
  std::size_t unitsRead_ = 0;
  std::size_t kmpPos_ = 0;
  std::uint32_t kmpState_ = 0;
};

}  // namespace tagfeger
