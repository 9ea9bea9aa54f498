// Tests of the path separator, choice and field helpers.
#include "util/text_routines.h"

#include <gtest/gtest.h>

#include <string>

namespace tagfeger {
namespace {

// The cases are built from this one-character separator, so the table reads the same whatever the
// platform separator is.
const std::string kSep(1, kPathSeparator);

// One separator is appended only when the last character is not already one; an empty path becomes
// the separator alone, and nothing is trimmed.
TEST(AddBackslashTest, AppendsExactlyOneSeparator) {
  const struct {
    const char* rule;
    std::string path;
    std::string expected;
  } cases[] = {
      {"EmptyPathGivesSeparator", "", kSep},
      {"RootStaysUnchanged", kSep, kSep},
      {"MissingSeparatorIsAppended", "a" + kSep + "b", "a" + kSep + "b" + kSep},
      {"TrailingSeparatorIsKept", "a" + kSep, "a" + kSep},
      {"DoubledSeparatorIsNotTrimmed", "a" + kSep + kSep, "a" + kSep + kSep},
      {"SeparatorInsideDoesNotCount", kSep + "a", kSep + "a" + kSep},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(AddBackslash(c.path), c.expected);
  }
}

// The separator here is '/', so a trailing backslash is just a character and still gets '/' after
// it.
TEST(AddBackslashTest, BackslashIsAnOrdinaryCharacterOnLinux) {
  EXPECT_EQ(AddBackslash("C:\\"), "C:\\/");
}

// Only zero against non-zero decides: 0x100 and INT16_MIN both choose the first text.
TEST(IIfStrTest, AnyNonZeroFlagChoosesFirstText) {
  const struct {
    std::int16_t flag;
    const char* expected;
  } cases[] = {{0, "no"}, {1, "yes"}, {-1, "yes"}, {0x100, "yes"}, {INT16_MIN, "yes"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    EXPECT_EQ(IIfStr("yes", c.flag, "no"), c.expected);
  }
}

// index counts fields from 1; compare 0 matches exactly and 1 ignores case.
struct TokenCase {
  const char* rule;
  std::string text;
  std::int32_t index;
  std::string separator;
  std::int32_t compare;
  std::string expected;
};

// An empty separator splits at spaces. Matches are whole and do not overlap, read left to right:
// in "xaaay" the first "aa" ends field 1, leaving "ay". Ignoring case compares whole characters:
// the Kelvin sign matches "k", a lone byte never matches part of a multi-byte character, and an
// invalid byte matches only itself.
TEST(GetTokenTest, SplitsAtEverySeparator) {
  const TokenCase cases[] = {
      {"DefaultSeparatorGivesFirstWord", "eins zwei drei", 1, "", 0, "eins"},
      {"DefaultSeparatorGivesLaterWord", "eins zwei drei", 3, "", 0, "drei"},
      {"TextWithoutSeparatorIsOneField", "eins", 1, "", 0, "eins"},
      {"EmptyTextHasNoField", "", 1, "", 0, ""},
      {"FourthOfFourNumbers", "10:20:30:40", 4, ":", 0, "40"},
      {"FieldPastTheLastIsEmpty", "10:20:30:40", 5, ":", 0, ""},
      {"AdjacentSeparatorsGiveEmptyField", "1::3", 2, ":", 0, ""},
      {"FieldAfterAdjacentSeparatorsHasNextIndex", "1::3", 3, ":", 0, "3"},
      {"LeadingSeparatorGivesEmptyFirstField", ":a", 1, ":", 0, ""},
      {"TrailingSeparatorGivesEmptyLastField", "a:", 2, ":", 0, ""},
      {"FieldNeverHoldsLaterSeparators", "a:b:c", 2, ":", 0, "b"},
      {"SeparatorIsMatchedWhole", "a<>b<c>d", 2, "<>", 0, "b<c>d"},
      {"SeparatorMatchesDoNotOverlap", "xaaay", 2, "aa", 0, "ay"},
      {"ExactCompareKeepsCaseApart", "aXbxc", 2, "x", 0, "c"},
      {"IgnoreCaseMatchesUpperCase", "aXbxc", 2, "x", 1, "b"},
      {"IgnoreCaseMatchesAccentedLetters", "aÄbäc", 2, "ä", 1, "b"},
      {"IgnoreCaseMatchesLongerEncoding", "a\u212Ab", 2, "k", 1, "b"},
      {"IgnoreCaseKeepsCharactersWhole", "\u00C4\u00C4", 2, "\x84", 1, ""},
      {"InvalidByteMatchesOnlyItself",
       "a\xC4"
       "b\xE4"
       "c",
       2, "\xE4", 1, "c"},
      {"IndexBelowOneGivesEmpty", "a b", 0, "", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(GetToken(c.text, c.index, c.separator, c.compare), c.expected);
  }
}

TEST(GetTokenTest, BinaryTextPassesThrough) {
  // The length constructor keeps the embedded NUL bytes, which a plain literal would cut off; the
  // fields keep them too.
  const std::string text("a\0b:c\0d", 7);
  EXPECT_EQ(GetToken(text, 1, ":", 1), std::string("a\0b", 3));
  EXPECT_EQ(GetToken(text, 2, ":", 0), std::string("c\0d", 3));
}

}  // namespace
}  // namespace tagfeger
