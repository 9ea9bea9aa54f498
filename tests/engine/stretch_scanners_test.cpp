// The stretches each mode gives a pattern as its subjects: the pieces of the text or tag segments
// and the runs of visible text, checked against the literal models on random pages.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/division.h"
#include "engine/simd_level.h"
#include "engine/visible_division.h"
#include "reference_replace.h"
#include "reference_visible.h"

namespace tagfeger {
namespace {

using Stretches = std::vector<std::pair<std::size_t, std::size_t>>;

// Pages made of the pieces that change what is markup, with runs long enough to fill blocks.
std::string RandomPage(std::mt19937& rng, int maxPieces) {
  // Besides the openers and closers of server code, comments, scripts and styles, the pieces hold
  // quotes, "=", and operators with blanks on both sides; the 70-byte run of 'y' is longer than a
  // 64-byte block, so stretches reach across block edges.
  static const std::string pieces[] = {"<",
                                       ">",
                                       "<?",
                                       "?>",
                                       "<%",
                                       "%>",
                                       "<!--",
                                       "-->",
                                       "<script>",
                                       "</script>",
                                       "<style>",
                                       "</STYLE",
                                       "\"",
                                       "'",
                                       "=",
                                       " ",
                                       " < ",
                                       " > ",
                                       " >= ",
                                       " <= ",
                                       "a",
                                       "ab",
                                       "\n",
                                       "<p>",
                                       "</p>",
                                       "<a b=\"",
                                       "<a b='x>'>",
                                       "><",
                                       "<!-->",
                                       "text text ",
                                       std::string(70, 'y')};
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  // The count is drawn once per page and ranges from 0 to maxPieces inclusive, so empty pages
  // occur too.
  std::uniform_int_distribution<int> count(0, maxPieces);
  std::string doc;
  for (int i = count(rng); i > 0; --i) doc += pieces[pick(rng)];
  return doc;
}

// The maximal runs of marked bytes.
Stretches Runs(const std::vector<bool>& marked) {
  // Each run is a half-open pair [start, end): for marks 0,1,1,0,1 the result is (1,3),(4,5), and
  // a vector with no marks gives none.
  Stretches runs;
  for (std::size_t i = 0; i < marked.size();) {
    if (!marked[i]) {
      ++i;
      continue;
    }
    // j moves to the first unmarked byte or to the end, so each run found is as long as it can be.
    std::size_t j = i;
    while (j < marked.size() && marked[j]) ++j;
    runs.emplace_back(i, j);
    // The scan restarts past the whole run, so no run is reported twice.
    i = j;
  }
  return runs;
}

// The pieces of the literal division: the segments of one kind split at protected operators.
Stretches ReferencePieces(std::string_view doc, SegmentKind kind) {
  const std::vector<bool> taken = reference::ProtectedBytes(doc);
  Stretches pieces;
  for (const reference::Segment& segment : reference::Segments(doc, taken)) {
    if (segment.tag != (kind == SegmentKind::Tag)) continue;
    // The mask spans the whole document, so Runs returns absolute offsets; only unprotected bytes
    // inside this segment are marked, so a protected operator splits a segment in two and no piece
    // crosses a segment's edge.
    std::vector<bool> free(doc.size(), false);
    for (std::size_t i = segment.b; i < segment.e; ++i) free[i] = !taken[i];
    for (const auto& run : Runs(free)) pieces.push_back(run);
  }
  return pieces;
}

TEST(StretchScannersTest, VisibleStretchesAreTheRunsOfVisibleBytes) {
  std::mt19937 rng(2718);
  for (int round = 0; round < 2000; ++round) {
    // Every tenth round allows up to 400 pieces, so some pages span many 64-byte blocks; the rest
    // stay short.
    const std::string doc = RandomPage(rng, round % 10 == 0 ? 400 : 30);
    const Stretches expected = Runs(reference::VisibleBytes(doc));
    for (const SimdLevel level : kSimdLevels) {
      // kSimdLevels includes the scalar level, so plain code is held to the model as well as each
      // vector level the CPU runs.
      if (level > SupportedSimdLevel()) continue;
      VisibleScanner scanner(doc, level);
      Stretches actual;
      std::size_t begin = 0, end = 0;
      while (scanner.NextStretch(begin, end)) actual.emplace_back(begin, end);
      // The assertion ends the test at the first level that differs and prints that level and the
      // page.
      ASSERT_EQ(actual, expected) << SimdLevelName(level) << " doc=[" << doc << "]";
    }
  }
}

TEST(StretchScannersTest, VisibleStretchesOfALongPageAreItsRuns) {
  // Longer than the steps the scanner reads ahead, with stretches across their edges.
  std::mt19937 rng(31415);
  std::string doc;
  while (doc.size() < 300'000) doc += RandomPage(rng, 200);
  const Stretches expected = Runs(reference::VisibleBytes(doc));
  VisibleScanner scanner(doc);
  Stretches actual;
  std::size_t begin = 0, end = 0;
  while (scanner.NextStretch(begin, end)) actual.emplace_back(begin, end);
  // The comparison sits inside EXPECT_TRUE, so a failure does not print the two very long vectors.
  EXPECT_TRUE(actual == expected);
}

TEST(StretchScannersTest, PiecesAreTheLiteralSegmentsLessProtectedOperators) {
  std::mt19937 rng(1618);
  for (int round = 0; round < 2000; ++round) {
    const std::string doc = RandomPage(rng, round % 10 == 0 ? 400 : 30);
    for (const SegmentKind kind : {SegmentKind::Text, SegmentKind::Tag}) {
      // The model's pieces are computed once per kind and each level is held to them.
      const Stretches expected = ReferencePieces(doc, kind);
      for (const SimdLevel level : kSimdLevels) {
        if (level > SupportedSimdLevel()) continue;
        PieceScanner scanner(doc, kind, level);
        Stretches actual;
        std::size_t begin = 0, end = 0;
        while (scanner.Next(begin, end)) actual.emplace_back(begin, end);
        ASSERT_EQ(actual, expected)
            << SimdLevelName(level) << " kind " << static_cast<int>(kind) << " doc=[" << doc << "]";
      }
    }
  }
}

}  // namespace
}  // namespace tagfeger
