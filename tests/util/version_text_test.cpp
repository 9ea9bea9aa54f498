// Tests of the version text: its decorations and the revision letter.
#include <gtest/gtest.h>

#include <string>

#include "util/text_routines.h"

namespace tagfeger {
namespace {

// The low byte picks the decoration: 0 is a space plus "(V…)", 1 is bare, 2 is a space plus
// "[V…]", and any other value gives empty text. Bit 0x100 picks the short form, and higher bits
// are ignored, so -1 has low byte 0xFF and gives "".
TEST(VersionTextTest, FlagsChooseCoreAndDecoration) {
  const struct {
    const char* rule;
    std::int32_t flags;
    std::string expected;
  } cases[] = {
      {"BareDottedVersion", 1, "4.5.114"},
      {"ShortFormInParentheses", 0x100, " (V4.5a)"},
      {"DottedInParentheses", 0, " (V4.5.114)"},
      {"DottedInBrackets", 2, " [V4.5.114]"},
      {"BareShortForm", 0x101, "4.5a"},
      {"ShortFormInBrackets", 0x102, " [V4.5a]"},
      {"UnknownDecorationIsEmpty", 3, ""},
      {"HighestLowByteIsEmpty", 0xFF, ""},
      {"BitsAboveTheLowByteAreIgnored", 0x201, "4.5.114"},
      {"HighBitsAreIgnored", 0x7FFF0001, "4.5.114"},
      {"AllBitsSetIsEmpty", -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(VersionText(c.flags), c.expected);
  }
}

// From 100 upward the letter is revision/100 rounded half to even. For example, 150 gives 2 ('b'),
// 250 gives 2 ('b'), and 350 gives 4 ('d'). Below 100, or negative, there is no letter, and past
// 'z' (2651 gives 27) it is '?'.
TEST(VersionTextTest, RevisionLetterRoundsHalfToEven) {
  const struct {
    std::int32_t revision;
    std::string expected;
  } cases[] = {
      {0, "1.2"},    {99, "1.2"},    {100, "1.2a"},  {149, "1.2a"}, {150, "1.2b"},
      {250, "1.2b"}, {251, "1.2c"},  {349, "1.2c"},  {350, "1.2d"}, {450, "1.2d"},
      {451, "1.2e"}, {2650, "1.2z"}, {2651, "1.2?"}, {-150, "1.2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.revision);
    // 0x101 asks for the bare short form, so only the letter changes between rows.
    EXPECT_EQ(VersionText(0x101, VersionNumbers{1, 2, c.revision}), c.expected);
  }
}

}  // namespace
}  // namespace tagfeger
