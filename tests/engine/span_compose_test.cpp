// Two passes' replacements composed into one list: checked against documents rebuilt from it.
#include "engine/span_compose.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tagfeger {
namespace {

// Replaces random pieces of `doc` (empty ones too, so insertions and deletions occur) and
// records the spans as the engine would.
std::string RandomPass(const std::string& doc, std::mt19937& random,
                       std::vector<ReplacedSpan>& spans) {
  spans.clear();
  std::string out;
  std::size_t at = 0;
  while (at <= doc.size()) {
    const std::size_t skip = random() % 6;
    if (at + skip > doc.size()) break;
    out.append(doc, at, skip);
    at += skip;
    const std::size_t length = std::min<std::size_t>(random() % 4, doc.size() - at);
    const std::string written(random() % 4, static_cast<char>('A' + random() % 26));
    if (length == 0 && written.empty()) continue;
    spans.push_back({at, length, out.size(), written.size()});
    out += written;
    at += length;
    if (length == 0) {
      // Nothing joins an insertion at the same place in one pass.
      if (at == doc.size()) break;
      out.push_back(doc[at++]);
    }
  }
  if (at < doc.size()) out.append(doc, at);
  return out;
}

TEST(SpanComposeTest, ComposedSpansTakeTheFirstDocumentToTheLast) {
  std::mt19937 random(11);
  for (int round = 0; round < 3000; ++round) {
    SCOPED_TRACE(round);
    std::string a;
    for (int k = static_cast<int>(random() % 30); k > 0; --k) {
      a.push_back(static_cast<char>('a' + random() % 26));
    }
    std::vector<ReplacedSpan> first, second;
    const std::string b = RandomPass(a, random, first);
    const std::string c = RandomPass(b, random, second);
    const std::vector<ReplacedSpan> composed = ComposeReplacements(first, second);
    // Rebuild C from A and the composed spans' new bytes, and check the spans' order.
    std::string rebuilt;
    std::size_t oldAt = 0, newAt = 0;
    for (const ReplacedSpan& span : composed) {
      ASSERT_GE(span.oldOffset, oldAt);
      ASSERT_GE(span.newOffset, newAt);
      ASSERT_EQ(span.oldOffset - oldAt, span.newOffset - newAt) << "the gaps keep their length";
      ASSERT_EQ(a.substr(oldAt, span.oldOffset - oldAt), c.substr(newAt, span.newOffset - newAt))
          << "the bytes between the spans stay";
      rebuilt += a.substr(oldAt, span.oldOffset - oldAt);
      rebuilt += c.substr(span.newOffset, span.newLength);
      oldAt = span.oldOffset + span.oldLength;
      newAt = span.newOffset + span.newLength;
      ASSERT_LE(oldAt, a.size());
      ASSERT_LE(newAt, c.size());
    }
    rebuilt += a.substr(oldAt);
    EXPECT_EQ(rebuilt, c);
    EXPECT_EQ(a.size() - oldAt, c.size() - newAt);
  }
}

TEST(SpanComposeTest, SeparateChangesStaySeparateAndTouchingOnesJoin) {
  // "alpha beta" -> "ALPHA beta" (0,5 -> 0,5) -> "ALPHA BETA" (6,4 -> 6,4): two changes.
  const std::vector<ReplacedSpan> apart = ComposeReplacements({{0, 5, 0, 5}}, {{6, 4, 6, 4}});
  EXPECT_EQ(apart, (std::vector<ReplacedSpan>{{0, 5, 0, 5}, {6, 4, 6, 4}}));
  // "Firma Alpha" -> "Firma Beta" (6,5 -> 6,4) -> "Company Beta" (0,5 -> 0,7): apart too.
  EXPECT_EQ(ComposeReplacements({{6, 5, 6, 4}}, {{0, 5, 0, 7}}),
            (std::vector<ReplacedSpan>{{0, 5, 0, 7}, {6, 5, 8, 4}}));
  // The second pass rewrites what the first wrote: one change from the original's bytes.
  EXPECT_EQ(ComposeReplacements({{6, 5, 6, 4}}, {{4, 4, 4, 2}}),
            (std::vector<ReplacedSpan>{{4, 7, 4, 4}}));
  EXPECT_TRUE(ComposeReplacements({}, {}).empty());
}

}  // namespace
}  // namespace tagfeger
