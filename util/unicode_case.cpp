// Builds the folding tables once from Qt's Unicode data.
#include "util/unicode_case.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace tagfeger {
namespace {

// Letters with case stand in the first two planes only (the last are Adlam's, U+1E900 to
// U+1E943); the tables end there, so that building them costs every program start a few
// hundredths of what the whole range would. A test checks the rest against Qt.
constexpr char32_t kLastCased = 0x1FFFF;
constexpr std::size_t kBlockBits = 8;
constexpr std::size_t kBlockSize = std::size_t{1} << kBlockBits;
constexpr std::size_t kBlockCount = (kLastCased + 1) / kBlockSize;

// Two-level table of fold deltas; blocks with identical deltas are shared, so the whole
// table is a few tens of kilobytes instead of four megabytes.
struct FoldTables {
  std::vector<std::uint16_t> blockIndex = std::vector<std::uint16_t>(kBlockCount);
  std::vector<std::array<std::int32_t, kBlockSize>> blocks;
  std::unordered_map<char32_t, std::vector<char32_t>> orbits;  // keyed by folded value

  FoldTables() {
    std::map<std::array<std::int32_t, kBlockSize>, std::uint16_t> seen;
    for (std::size_t b = 0; b < kBlockCount; ++b) {
      std::array<std::int32_t, kBlockSize> deltas{};
      for (std::size_t i = 0; i < kBlockSize; ++i) {
        const auto c = static_cast<char32_t>(b * kBlockSize + i);
        const char32_t f = QChar::toCaseFolded(c);
        deltas[i] = static_cast<std::int32_t>(f) - static_cast<std::int32_t>(c);
        if (f != c) orbits[f].push_back(c);
      }
      auto [it, inserted] = seen.emplace(deltas, static_cast<std::uint16_t>(blocks.size()));
      if (inserted) blocks.push_back(deltas);
      blockIndex[b] = it->second;
    }
    for (auto& [folded, members] : orbits) {
      members.push_back(folded);
      std::sort(members.begin(), members.end());
    }
  }

  char32_t Fold(char32_t c) const {
    if (c > kLastCased) return c;
    const auto& block = blocks[blockIndex[c >> kBlockBits]];
    return static_cast<char32_t>(static_cast<std::int32_t>(c) + block[c & (kBlockSize - 1)]);
  }
};

const FoldTables& Tables() {
  static const FoldTables tables;
  return tables;
}

}  // namespace

char32_t SimpleCaseFold(char32_t c) { return Tables().Fold(c); }

std::vector<char32_t> CaseFoldOrbit(char32_t c) {
  const FoldTables& tables = Tables();
  const char32_t folded = tables.Fold(c);
  if (auto it = tables.orbits.find(folded); it != tables.orbits.end()) return it->second;
  return {c};
}

char32_t SimpleUpperCase(char32_t c) {
  return c > kLastCased ? c : static_cast<char32_t>(QChar::toUpper(static_cast<char32_t>(c)));
}

char32_t SimpleLowerCase(char32_t c) {
  return c > kLastCased ? c : static_cast<char32_t>(QChar::toLower(static_cast<char32_t>(c)));
}

}  // namespace tagfeger
