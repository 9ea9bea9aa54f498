// Whole-document replacement with the proximity condition.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/replace.h"
#include "reference_replace.h"

namespace tagfeger {
namespace {

// Checks ReplaceNear, which replaces occurrences of ist by soll anywhere in the document, tags
// included, when term lies within radius bytes before or after the occurrence; radius 0 drops that
// condition. Near copies the document, lets ReplaceNear change the copy in place and returns it.
// Table cases pin down the window edges, and random and long documents are compared with
// reference::ReplaceNear. ReplaceNearInto's chunked output must equal the in-place result, and a
// long stretch without a match must not be copied through the buffer.
std::string Near(std::string doc, std::string_view ist, std::string_view soll, int radius,
                 std::string_view term, bool ignoreCase = false) {
  ReplaceNear(doc, ist, soll, ignoreCase, radius, term);
  return doc;
}

TEST(ReplaceNearTest, FollowsTheProximityRules) {
  struct Case {
    const char* rule;
    std::string doc, ist, soll;
    int radius;
    std::string term, expected;
    // Defaults to false, so only rows that test case folding set it.
    bool ignoreCase = false;
  } cases[] = {
      {"radius 0 replaces everywhere, tags included", "<a x>x</a>", "x", "y", 0, "", "<a y>y</a>"},
      {"term within the radius before", "y..x", "x", "Z", 3, "y", "y..Z"},
      {"term one byte too far before", "y...x", "x", "Z", 3, "y", "y...x"},
      {"term within the radius after", "x..y", "x", "Z", 3, "y", "Z..y"},
      {"term one byte too far after", "x...y", "x", "Z", 3, "y", "x...y"},
      {"the window after starts right after the occurrence", "xy", "x", "Z", 1, "y", "Zy"},
      {"a term straddling the window's edge does not count", "yy.x", "x", "Z", 2, "yy", "yy.x"},
      {"a term overlapping the occurrence does not count", "xa", "xa", "Z", 5, "a", "xa"},
      {"overlapping occurrences are each tested", "aaa", "aa", "Z", 5, "q", "aaa"},
      {"an inserted term makes the next occurrence qualify", "ba a", "a", "ab", 2, "b", "bab ab"},
      {"without it nothing qualifies", "a a", "a", "ab", 2, "b", "a a"},
      {"ignoring case covers the term", "neu x", "x", "Z", 5, "NEU", "neu Z", true},
      {"an empty term is found in any non-empty window", "a-a", "a", "Z", 1, "", "Z-Z"},
      {"except when the occurrence is the whole document", "abc", "abc", "Z", 4, "", "abc"},
      {"radius 0 never overlaps", "aaa", "aa", "b", 0, "", "ba"},
      {"inserted text is not searched again", "aaa", "a", "aa", 0, "", "aaaaaa"},
      {"empty search changes nothing", "abc", "", "x", 0, "", "abc"},
      {"empty document", "", "a", "x", 3, "b", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(Near(c.doc, c.ist, c.soll, c.radius, c.term, c.ignoreCase), c.expected);
  }
}

TEST(ReplaceNearTest, AgreesWithTheLiteralRulesOnRandomDocuments) {
  std::mt19937 rng(99);
  const std::string alphabet = "aab b<>xXyY. ";
  const std::string searches[] = {"a", "aa", "ab", "b", "x", "a b", "Xy"};
  const std::string terms[] = {"", "y", "b", "ab", "x.", "bab", "zz", "Y"};
  const std::string replacements[] = {"", "b", "ab", "y", "Q"};
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 40), radius(0, 9);
  // Search, term and replacement cycle with different periods (round, round/7, round/3) so their
  // combinations vary; radius is drawn from 0 to 9 and every other round ignores case.
  for (int round = 0; round < 6000; ++round) {
    std::string doc(static_cast<std::size_t>(length(rng)), ' ');
    for (char& c : doc) c = alphabet[pick(rng)];
    const std::string& ist = searches[round % std::size(searches)];
    const std::string& term = terms[(round / 7) % std::size(terms)];
    const std::string& soll = replacements[(round / 3) % std::size(replacements)];
    const int r = radius(rng);
    const bool ignoreCase = round % 2 == 0;
    const std::string expected =
        reference::ReplaceNear(doc, ist, soll, r, term, ignoreCase ? AsciiFold() : IdentityFold());
    ASSERT_EQ(Near(doc, ist, soll, r, term, ignoreCase), expected)
        << "doc=[" << doc << "] ist=[" << ist << "] soll=[" << soll << "] term=[" << term
        << "] radius=" << r;
  }
}

TEST(ReplaceNearTest, LargeRadiusAndLongDocumentsMatchTheLiteralRules) {
  // Sparse terms far apart: exercises the window bookkeeping beyond the vector block sizes.
  std::mt19937 rng(5);
  std::string doc;
  for (int i = 0; i < 3000; ++i) {
    // About one word in seven is the term "neu", and runs of 45 dashes push terms apart; each
    // replacement of "alt" writes a new term that later windows can see.
    doc += (rng() % 7 == 0) ? "neu " : "alt ";
    if (rng() % 11 == 0) doc += "-------------------------------------------- ";
  }
  for (int r : {1, 5, 40, 200, 2000}) {
    SCOPED_TRACE(r);
    EXPECT_EQ(Near(doc, "alt", "neu", r, "neu"),
              reference::ReplaceNear(doc, "alt", "neu", r, "neu", IdentityFold()));
  }
}

TEST(ReplaceNearTest, StreamedOutputEqualsTheWholeResult) {
  std::string doc;
  for (int i = 0; i < 20000; ++i) doc += "ab<a href=x>a</a> ";
  std::string whole = doc;
  ReplaceNear(whole, "a", "[A]", true, 3, "b");
  std::string streamed, buffer;
  // Comparison{true, Utf8} matches the ignoreCase=true given to ReplaceNear above; streamed
  // collects every chunk the callback receives.
  const std::size_t count =
      ReplaceNearInto(doc, "a", "[A]", Comparison{true, TextEncoding::Utf8}, 3, "b",
                      ByteOutput{buffer, [&](std::string_view chunk) { streamed += chunk; }, 1000});
  EXPECT_EQ(streamed, whole);
  // The document has occurrences with b close by, so the count must be above zero.
  EXPECT_GT(count, 0u);

  // A long stretch without a match is handed over as it stands, between small pieces.
  const std::string sparse = std::string(5000, 'x') + "a" + std::string(3000, 'y') + "a";
  streamed.clear();
  buffer.clear();
  ReplaceNearInto(sparse, "a", "[A]", Comparison{}, 0, "",
                  ByteOutput{buffer, [&](std::string_view chunk) { streamed += chunk; }, 1000});
  EXPECT_EQ(streamed, std::string(5000, 'x') + "[A]" + std::string(3000, 'y') + "[A]");
  // A buffer capacity below 5000 bytes shows the 5000-byte x stretch reached the callback without
  // being copied into the buffer.
  EXPECT_LT(buffer.capacity(), 5000u) << "the stretch must not be copied into the buffer";
}

}  // namespace
}  // namespace tagfeger
