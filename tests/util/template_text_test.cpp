// Tests of backslash escapes and %1 to %10 placeholders in message and address templates.
#include <gtest/gtest.h>

#include <string>

#include "util/text_routines.h"

namespace tagfeger {
namespace {

// Both n and N give a carriage return alone, l gives a line feed, and h gives a double quote. Any
// other escaped character, even a multi-byte one, is kept without its backslash. Pairs are read
// left to right, so in "\\\\\\n" an escaped backslash comes first and then a \n.
TEST(ExpandEscapesTest, TurnsEscapesIntoCharacters) {
  const struct {
    const char* rule;
    std::string text;
    std::string expected;
  } cases[] = {
      {"LowerNIsCarriageReturnAlone", "a\\nb", "a\rb"},
      {"UpperNIsCarriageReturnAlone", "a\\Nb", "a\rb"},
      {"TIsTab", "\\t\\T", "\t\t"},
      {"LIsLineFeed", "\\l\\L", "\n\n"},
      {"HIsDoubleQuote", "\\h\\H", "\"\""},
      {"DoubledBackslashIsOne", "a\\\\b", "a\\b"},
      {"OtherCharacterIsKept", "\\x\\%\\1", "x%1"},
      {"MultiByteCharacterIsKeptWhole", "\\\u00E4\\\u20AC", "\u00E4\u20AC"},
      {"BackslashAtEndIsDropped", "ab\\", "ab"},
      {"EscapedBackslashBeforeNIsLiteral", "\\\\n", "\\n"},
      {"ThirdBackslashStartsNewEscape", "\\\\\\n", "\\\r"},
      {"FolderStartingWithTBecomesTab", "C:\\temp\\x", "C:\tempx"},
      {"DoubledApostrophesStay", "''Datei''", "''Datei''"},
      {"EmptyStaysEmpty", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(ExpandEscapes(c.text), c.expected);
  }
}

// Placeholders are filled from %1 upward, so %10 reads as %1 followed by "0". A value may carry a
// higher placeholder, which a later step fills. Example: "%1" with {"<%2>", "b"} gives "<%2>" and
// then "<b>". A lower placeholder or the value's own stays literal.
TEST(FillPlaceholdersTest, FillsPlaceholdersInNumberOrder) {
  const struct {
    const char* rule;
    std::string templateText;
    PlaceholderValues values;
    std::string expected;
  } cases[] = {
      {"EveryOccurrenceAnyOrder", "%2-%1-%2", {"a", "b"}, "b-a-b"},
      {"MissingValueIsRemoved", "x%3y", {"a"}, "xy"},
      {"PercentTenReadsAsPercentOneThenZero",
       "%10",
       {"a", "", "", "", "", "", "", "", "", "j"},
       "a0"},
      {"NinthValueIsUsed", "%9", {"", "", "", "", "", "", "", "", "i"}, "i"},
      {"HigherPlaceholderInValueIsFilledLater", "%1", {"<%2>", "b"}, "<b>"},
      {"LowerPlaceholderInValueStays", "%2", {"a", "<%1>"}, "<%1>"},
      {"OwnPlaceholderInValueIsNotRepeated", "%1", {"%1%1"}, "%1%1"},
      {"LonePercentStays", "100% %", {"a"}, "100% %"},
      {"DoubledPercentIsNoEscape", "%%1", {"a"}, "%a"},
      {"BackslashesAreLeftForFormatText", "%1", {"\\n"}, "\\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(FillPlaceholders(c.templateText, c.values), c.expected);
  }
}

// Escapes are expanded after the values are filled in, so a backslash inside a value acts as an
// escape. Example: in "C:\temp\web\a.htm", \t becomes a tab while \w and \a lose their backslash.
// A value ending in "\" joins the template's "n" into a carriage return.
TEST(FormatTextTest, ExpandsEscapesInsideValuesToo) {
  const struct {
    const char* rule;
    std::string templateText;
    PlaceholderValues values;
    std::string expected;
  } cases[] = {
      {"WindowsPathLosesBackslashes",
       "Datei %1",
       {"C:\\temp\\web\\a.htm"},
       "Datei C:\tempweba.htm"},
      {"TemplateEscapesExpand", "%1\\n%2", {"a", "b"}, "a\rb"},
      {"EscapeSplitAcrossValueAndTemplate", "%1n", {"x\\"}, "x\r"},
      {"AddressStaysIntact",
       "/?find_update&app=%1&ver=%2&win=%3",
       {"tf", "4.5.114", "6.1"},
       "/?find_update&app=tf&ver=4.5.114&win=6.1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(FormatText(c.templateText, c.values), c.expected);
  }
}

}  // namespace
}  // namespace tagfeger
