// The choice of the vector level, and the same finds and divisions from every level on inputs
// whose interesting bytes fall on the edges of the 16-, 32- and 64-byte blocks.
#include "engine/simd_level.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/byte_search.h"
#include "engine/division.h"
#include "engine/pattern.h"
#include "engine/unit_search.h"

namespace tagfeger {
namespace {

TEST(SimdLevelTest, RequestIsFollowedUpToWhatTheCpuHas) {
  struct Case {
    const char* rule;
    const char* requested;
    SimdLevel supported, expected;
  } cases[] = {
      {"no request: the best the CPU has", nullptr, SimdLevel::Avx2, SimdLevel::Avx2},
      {"plain code on request", "scalar", SimdLevel::Avx2, SimdLevel::Scalar},
      {"SSE2 on request", "sse2", SimdLevel::Avx2, SimdLevel::Sse2},
      {"AVX2 on request", "avx2", SimdLevel::Avx2, SimdLevel::Avx2},
      {"AVX2 without it on the CPU: capped", "avx2", SimdLevel::Sse2, SimdLevel::Sse2},
      {"no vector code built: capped", "sse2", SimdLevel::Scalar, SimdLevel::Scalar},
      {"unknown name ignored", "avx512", SimdLevel::Avx2, SimdLevel::Avx2},
      {"names are lower case", "AVX2", SimdLevel::Sse2, SimdLevel::Sse2},
      {"empty value ignored", "", SimdLevel::Sse2, SimdLevel::Sse2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(ChooseSimdLevel(c.requested, c.supported), c.expected);
  }
}

// CTest runs this once per level with TAGFEGER_SIMD_LEVEL set; the level in force must be the
// one asked for, or what the CPU has when it asks for more.
TEST(SimdLevelTest, ActiveLevelIsTheOneTheEnvironmentAsksFor) {
  const char* requested = std::getenv("TAGFEGER_SIMD_LEVEL");
  const SimdLevel supported = SupportedSimdLevel();
  SimdLevel expected = supported;
  if (requested != nullptr && std::string(requested) == "scalar") expected = SimdLevel::Scalar;
  if (requested != nullptr && std::string(requested) == "sse2") {
    expected = supported == SimdLevel::Scalar ? SimdLevel::Scalar : SimdLevel::Sse2;
  }
  EXPECT_EQ(ActiveSimdLevel(), expected) << "TAGFEGER_SIMD_LEVEL=" << (requested ? requested : "")
                                         << ", CPU level " << SimdLevelName(supported);
}

#ifdef __x86_64__
// The kernel's list of CPU flags is a second opinion on what the CPU runs.
TEST(SimdLevelTest, SupportedLevelMatchesTheCpuFlags) {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line) && line.rfind("flags", 0) != 0) {
  }
  if (line.empty()) GTEST_SKIP() << "no flags line in /proc/cpuinfo";
  const bool avx2 = (line + " ").find(" avx2 ") != std::string::npos;
  EXPECT_EQ(SupportedSimdLevel(), avx2 ? SimdLevel::Avx2 : SimdLevel::Sse2);
}
#endif

// What one level makes of a document: every occurrence (start and length) with overlaps, the
// division into pairs, and the pieces of each kind, all reported or skipped as far as allowed.
struct LevelResult {
  std::vector<std::pair<std::size_t, std::size_t>> occurrences;
  std::string pairs;
  std::vector<std::pair<std::size_t, std::size_t>> pieces[2][2];  // [kind][skipping]
};

template <class Finder>
void CollectOccurrences(Finder finder, LevelResult& result) {
  for (std::size_t pos = finder.Next(0); pos != kNotFound; pos = finder.Next(pos + 1)) {
    result.occurrences.emplace_back(pos, finder.MatchLength(pos));
  }
}

LevelResult RunLevel(const std::string& doc, const Pattern& pattern, SimdLevel level) {
  LevelResult result;
  if (pattern.usesUnits) {
    CollectOccurrences(UnitFinder(pattern.units, doc, level), result);
  } else {
    CollectOccurrences(ByteFinder(pattern.bytes, doc, level), result);
  }
  for (const SegmentPair& pair : Divide(doc, level)) {
    result.pairs += "[" + std::string(pair.TagSegment) + "|" + std::string(pair.TextSegment) + "]";
  }
  for (const SegmentKind kind : {SegmentKind::Text, SegmentKind::Tag}) {
    for (const bool skipping : {false, true}) {
      PieceScanner scanner(doc, kind, level);
      std::size_t begin = 0, end = 0;
      // Skipping up to the end passes every block without a candidate in one go.
      while (scanner.Next(begin, end, skipping ? doc.size() : 0)) {
        result.pieces[static_cast<int>(kind)][skipping].emplace_back(begin, end);
      }
    }
  }
  return result;
}

// The piece 65 times, after 0 to 64 filler bytes: it starts at every offset from the edges of
// the blocks, and the last copy ends the document.
std::string AtEveryOffset(const std::string& piece) {
  std::string doc;
  for (std::size_t shift = 0; shift <= 64; ++shift) doc += std::string(shift, '.') + piece;
  return doc;
}

TEST(SimdLevelTest, EveryLevelFindsAndDividesAlike) {
  const Comparison exact{false, TextEncoding::Utf8};
  const Comparison utf8{true, TextEncoding::Utf8};
  const Comparison windows1252{true, TextEncoding::Windows1252};
  struct Case {
    const char* rule;
    std::string piece, ist;
    Comparison comparison;
    std::size_t perPiece;  // occurrences of ist in one piece
  } cases[] = {
      {"two probes far apart", "Firma Alpha", "Firma Alpha", exact, 1},
      {"probes with case partners", "FIRMA alpha", "firma ALPHA", utf8, 1},
      {"a one-byte pattern", "xQq", "q", utf8, 2},
      {"Windows-1252 letters above 0x7F", "\xC4pfel", "\xE4PFEL", windows1252, 1},
      {"a UTF-8 letter split by a block edge", "Geb\xC3\x9Chren", "geb\xC3\xBChren", utf8, 1},
      {"a first letter with a partner of another length",
       "\xE2\x84\xAA"
       "ante Kante",
       "kante", utf8, 2},
      {"operators and joints on block edges", "<b>a < b >= c</b><i> d <= e > f", "b", exact, 3},
      {"an opener without a closer", "x<y ", "y", exact, 1},
      {"NUL, stray and invalid bytes", std::string("\xFF<\0>\xC3(", 6), "\xFF", utf8, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    const std::string doc = AtEveryOffset(c.piece);
    const Pattern pattern = PreparePattern(c.ist, c.comparison);
    const LevelResult plain = RunLevel(doc, pattern, SimdLevel::Scalar);
    EXPECT_EQ(plain.occurrences.size(), 65 * c.perPiece);
    for (const SimdLevel level : kSimdLevels) {
      if (level == SimdLevel::Scalar || level > SupportedSimdLevel()) continue;
      SCOPED_TRACE(SimdLevelName(level));
      const LevelResult vector = RunLevel(doc, pattern, level);
      EXPECT_EQ(vector.occurrences, plain.occurrences);
      EXPECT_EQ(vector.pairs, plain.pairs);
      for (int kind = 0; kind < 2; ++kind) {
        for (int skipping = 0; skipping < 2; ++skipping) {
          EXPECT_EQ(vector.pieces[kind][skipping], plain.pieces[kind][skipping])
              << "kind " << kind << (skipping != 0 ? ", skipping" : "");
        }
      }
    }
  }
}

}  // namespace
}  // namespace tagfeger
