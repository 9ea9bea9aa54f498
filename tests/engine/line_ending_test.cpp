// A file's line break style and typed texts written in it.
#include "engine/line_ending.h"

#include <gtest/gtest.h>

#include <string>

namespace tagfeger {
namespace {

// Only the first line break decides the style: "\r\n" first gives CrLf, a "\n" with no CR before
// it gives Lf. A lone CR is no line break, so "a\rb\nc" is judged by its later "\n" and gives Lf.
// A text with no line break, the empty one included, gives Lf.
TEST(LineEndingTest, TheFirstLineBreakDecides) {
  const struct {
    const char* name;
    std::string bytes;
    LineEnding expected;
  } cases[] = {
      {"CR LF", "<p>a</p>\r\n<p>b</p>\n", LineEnding::CrLf},
      {"LF", "<p>a</p>\n<p>b</p>\r\n", LineEnding::Lf},
      {"no line break", "<p>a</p>", LineEnding::Lf},
      {"empty", "", LineEnding::Lf},
      {"LF first of all", "\n\r\n", LineEnding::Lf},
      {"lone CR then LF", "a\rb\nc", LineEnding::Lf},
      {"CR LF at the very start", "\r\nx", LineEnding::CrLf},
  };
  // Each case's name goes with its failure message, so a failing row can be told apart.
  for (const auto& c : cases) {
    EXPECT_EQ(DetectLineEnding(c.bytes), c.expected) << c.name;
  }
}

// Every LF, alone or after a CR, becomes the style's break, and a lone CR is kept. Under Lf,
// "\r\r\n" keeps its first CR as a lone CR and turns the CR LF into "\n", giving "\r\n".
TEST(LineEndingTest, TypedLineBreaksTakeTheStyleWhateverTheyWereTypedWith) {
  const struct {
    std::string typed;
    std::string lf, crlf;
  } cases[] = {
      {"</td>\n<td>", "</td>\n<td>", "</td>\r\n<td>"},
      {"</td>\r\n<td>", "</td>\n<td>", "</td>\r\n<td>"},
      {"a\r\nb\nc\n", "a\nb\nc\n", "a\r\nb\r\nc\r\n"},
      {"\n\n", "\n\n", "\r\n\r\n"},
      {"no break", "no break", "no break"},
      {"lone\rCR", "lone\rCR", "lone\rCR"},
      {"CR before CR LF\r\r\n", "CR before CR LF\r\n", "CR before CR LF\r\r\n"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithLineEnding(c.typed, LineEnding::Lf), c.lf) << c.typed;
    EXPECT_EQ(WithLineEnding(c.typed, LineEnding::CrLf), c.crlf) << c.typed;
  }
  // Only an LF counts as a line break here, as in detection, so a lone CR gives false.
  EXPECT_TRUE(HasLineBreak("a\nb"));
  EXPECT_FALSE(HasLineBreak("a\rb"));
}

}  // namespace
}  // namespace tagfeger
