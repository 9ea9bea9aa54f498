// The block path of the visible-text scanner, shared by its files: what one block of 64
// bytes holds, bit by bit, and the state a run of common blocks changes. Only for engine/*.cpp.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/visible_division.h"

namespace tagfeger {

// The state that the common blocks change, kept in registers while they are followed.
struct VisibleCommonRun {
  std::size_t size;  // of the document
  std::size_t markupStart, pieceStart;
  bool inTag, inValue;  // neither: in text
  bool inRaw;           // in a script or style: only blocks that do not end it pass
  bool script;          // in a script, not a style
  char quote;
};

// Bit k stands for byte k of a block of 64.
struct VisibleBlockMasks {
  std::uint64_t lt, gt, dq, sq, eq, space;
  std::uint64_t blank;       // ' ', '\t', '\n', '\r', '\f'
  std::uint64_t ltNext;      // at least every '<' followed by '!', '?', '%', 's' or 'S'
  std::uint64_t candidates;  // at least every bracket that CandidateLength accepts
};

namespace blocks {

// Bytes read past a block: the masks look one byte ahead, the operator candidates two.
inline constexpr std::size_t kReadAhead = 2;
inline constexpr std::uint64_t kOne = 1;
inline constexpr std::uint64_t kAll = ~std::uint64_t{0};

// Bits [0, k) and [from, to) of a block.
constexpr std::uint64_t Below(unsigned k) { return k >= 64 ? kAll : (kOne << k) - 1; }
constexpr std::uint64_t Range(unsigned from, unsigned to) { return Below(to) & ~Below(from); }
// The lowest and the highest set bit; `bits` must not be 0.
inline unsigned Lowest(std::uint64_t bits) { return static_cast<unsigned>(std::countr_zero(bits)); }
inline unsigned Highest(std::uint64_t bits) {
  return 63 - static_cast<unsigned>(std::countl_zero(bits));
}

inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// The elements whose content is no markup.
inline constexpr std::string_view kScriptName = "script";
inline constexpr std::string_view kStyleName = "style";

// Whether `name` (lower-case letters) stands at `at` in any letter case, followed by a blank,
// '/', '>' or the end of `doc`.
inline bool NameStandsAt(std::string_view doc, std::size_t at, std::string_view name) {
  if (at + name.size() > doc.size()) return false;
  for (std::size_t k = 0; k < name.size(); ++k) {
    if ((doc[at + k] | 0x20) != name[k]) return false;  // only 'A'-'Z' fold onto 'a'-'z'
  }
  const std::size_t after = at + name.size();
  return after == doc.size() || IsBlank(doc[after]) || doc[after] == '/' || doc[after] == '>';
}

// kScriptName or kStyleName when it stands at `at` as NameStandsAt() says; otherwise empty.
inline std::string_view RawNameStandingAt(std::string_view doc, std::size_t at) {
  if (at >= doc.size() || (doc[at] | 0x20) != 's') return {};
  if (NameStandsAt(doc, at, kScriptName)) return kScriptName;
  if (NameStandsAt(doc, at, kStyleName)) return kStyleName;
  return {};
}

}  // namespace blocks
}  // namespace tagfeger
