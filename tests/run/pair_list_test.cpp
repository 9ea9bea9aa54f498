// The pairs text: what a line means, which lines are refused with their number, and that a
// written list reads back as it was.
#include "run/pair_list.h"

#include <gtest/gtest.h>

#include <random>

namespace tagfeger {
namespace {

// One text covers the rules ParsePairList keeps. Lines starting with '#' and empty lines give no
// pair. A third column "regex" marks a pattern row whose backslashes stay. Escapes are undone
// elsewhere, with an unknown one such as \x kept. A trailing tab gives an empty replacement. A
// leading "\#" yields '#' in the search column only. A CR LF ending and a last line without a
// break are both accepted.
TEST(PairListTest, ReadsPairsEscapesAndThePatternColumn) {
  const std::string text =
      "\xEF\xBB\xBF# Umzug der Firma\n"
      "Alpha GmbH\tBeta AG\n"
      "\n"
      "Tel\\. (\\d+)\t+49 $1\tregex\r\n"
      "a\\tb\\nc\\rd\\\\e\\x\tzwei\\\\tWörter\n"
      "  # kein Kommentar, da nicht am Anfang\t\n"
      "\\#FF0000\t#00FF00\n"
      "\\\\#a\t\\#b\n"
      "ohne Zeilenende\tam Schluss";
  PairListError error;
  const auto pairs = ParsePairList(text, error);
  // Puts the failing line number and reason into the failure message.
  ASSERT_TRUE(pairs) << error.line << ": " << error.reason;
  const std::vector<ReplacePair> expected{
      {"Alpha GmbH", "Beta AG", false},
      {"Tel\\. (\\d+)", "+49 $1", true},
      {"a\tb\nc\rd\\e\\x", "zwei\\tWörter", false},
      {"  # kein Kommentar, da nicht am Anfang", "", false},
      {"#FF0000", "#00FF00", false},
      {"\\#a", "\\#b", false},
      {"ohne Zeilenende", "am Schluss", false},
  };
  EXPECT_EQ(*pairs, expected);
}

// Each text fails at its listed line: a one-column line, four columns, a marker not spelled
// "regex" in lower case, an empty search after two empty lines, and bytes that are not UTF-8 after
// a CR LF line.
TEST(PairListTest, RefusesTheFirstLineThatIsNoPairByItsNumber) {
  struct Case {
    const char* text;
    std::size_t line;
  } cases[] = {
      {"a\tb\n# gut\nnur ein Text\n", 3}, {"a\tb\tregex\tmehr\n", 1},   {"a\tb\tRegEx\n", 1},
      {"\n\n\tleerer Suchtext\n", 3},     {"a\tb\r\n\xFF\xFE\tx\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PairListError error;
    EXPECT_FALSE(ParsePairList(c.text, error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_FALSE(error.reason.empty());
  }
  // A text of only comments and empty lines is accepted and gives an empty list, not an error.
  PairListError error;
  const auto none = ParsePairList("# nur Kommentare\n\n", error);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

TEST(PairListTest, AWrittenListReadsBackAsItWas) {
  std::vector<ReplacePair> pairs{
      {"Tel\\. (\\d+)", "+49 \\1 $1", true},
      {"\\t ist kein Tab, \\\\ zwei", "a\tb\r\nc\\", false},
      {"#Anfang", "", false},
  };
  // And random texts of the characters that matter.
  std::mt19937 random(7);
  // Backslash, the letters t, n and r, a real tab, LF, CR, '#' and a two-byte UTF-8 sequence:
  // random texts made from these meet every escape and the comment marker.
  const std::string alphabet = "\\tnr\t\n\r#a\xC3\xA4";
  pairs.push_back({"\\#", "#", false});
  for (int i = 0; i < 300; ++i) {
    // The search gets one to twelve characters, so it is never empty, which the parser would
    // refuse; the replacement gets zero to eleven.
    std::string search(1, alphabet[random() % alphabet.size()]), replacement;
    for (int k = static_cast<int>(random() % 12); k > 0; --k) {
      search.push_back(alphabet[random() % alphabet.size()]);
      replacement.push_back(alphabet[random() % alphabet.size()]);
    }
    // Keep the UTF-8 whole: a lone lead or continuation byte would be refused.
    for (std::string* text : {&search, &replacement}) {
      std::string whole;
      for (const char c : *text) {
        if (c == '\xC3' || c == '\xA4') {
          whole += "\xC3\xA4";
        } else {
          whole.push_back(c);
        }
      }
      *text = whole;
    }
    // Even indices are marked as patterns, so both kinds of rows go through the round trip.
    pairs.push_back({search, replacement, i % 2 == 0});
  }
  PairListError error;
  // Formatting and then parsing must give back every pair with all fields equal.
  const auto back = ParsePairList(FormatPairList(pairs), error);
  ASSERT_TRUE(back) << error.line << ": " << error.reason;
  EXPECT_EQ(*back, pairs);
  for (const ReplacePair& pair : pairs) {
    // Escaping and unescaping must also undo each other on a replacement taken alone.
    EXPECT_EQ(UnescapePairText(EscapePairText(pair.replacement)), pair.replacement);
  }
}

}  // namespace
}  // namespace tagfeger
