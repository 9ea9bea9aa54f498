// --help and the man page, both made from the parser's table: every option documented as the
// parser takes it, lines that fit a terminal, and roff that man renders as written.
#include "cli/cli_help.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_options.h"

namespace tagfeger::cli {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

std::size_t Columns(const std::string& line) {
  std::size_t columns = 0;
  for (const char c : line) columns += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
  return columns;
}

// An option added to the parser's table without its help would show as a bare name.
TEST(CliHelpTest, EveryOptionHasItsHelp) {
  const std::vector<OptionDoc> options = DocumentedOptions();
  ASSERT_FALSE(options.empty());
  for (const OptionDoc& option : options) {
    ASSERT_FALSE(option.names.empty());
    EXPECT_FALSE(option.help.empty()) << option.names.front() << " has no help text";
  }
}

// The placeholder tells the completion that a value follows; it must agree with the parser.
TEST(CliHelpTest, APlaceholderMeansTheParserWantsAValue) {
  for (const OptionDoc& option : DocumentedOptions()) {
    for (const std::string_view name : option.names) {
      SCOPED_TRACE(std::string(name));
      CliOptions parsed;
      const std::vector<std::string> args = {std::string(name)};
      const CliStatus status = ParseCliOptions(args, parsed);
      const bool wantsValue = status.message == "option " + std::string(name) + " needs a value";
      EXPECT_EQ(wantsValue, !option.valueName.empty()) << status.message;
    }
  }
}

// The completion reads "  NAMES PLACEHOLDER  help" lines: each option has exactly one.
TEST(CliHelpTest, EachOptionHasOneHelpLineThatNamesItAndItsValue) {
  const std::vector<std::string> lines = Lines(HelpText());
  for (const OptionDoc& option : DocumentedOptions()) {
    std::string head = "  ";
    for (const std::string_view name : option.names) {
      if (head.size() > 2) head += ", ";
      head += name;
    }
    if (!option.valueName.empty()) head.append(" ").append(option.valueName);
    int found = 0;
    for (const std::string& line : lines) {
      if (line == head || line.starts_with(head + "  ")) ++found;
    }
    EXPECT_EQ(found, 1) << head;
  }
}

TEST(CliHelpTest, AliasesShareTheLineOfTheirOption) {
  const std::string help = HelpText();
  for (const char* head :
       {"  -h, --help ", "  -V, --version ", "  -q, --quiet ", "  -0, --null "}) {
    EXPECT_NE(help.find(head), std::string::npos) << head;
  }
  // An alias has no line of its own.
  for (const std::string& line : Lines(help)) {
    for (const char* alias : {"  -h ", "  -V ", "  -q ", "  -0 "}) {
      EXPECT_FALSE(line.starts_with(alias)) << line;
    }
  }
}

TEST(CliHelpTest, HelpLinesFitEightyColumns) {
  for (const std::string& line : Lines(HelpText())) {
    // A single word longer than a line cannot be broken; none is.
    EXPECT_LE(Columns(line), 80U) << line;
  }
}

TEST(CliHelpTest, RoffTextEscapesWhatRoffWouldReadOtherwise) {
  struct Case {
    const char* rule;
    std::string_view text;
    std::string_view roff;
  };
  const Case cases[] = {
      {"plain words stay", "the text to find", "the text to find"},
      {"a hyphen is a minus, so that options can be copied", "--dry-run", "\\-\\-dry\\-run"},
      {"a backslash is printed, not an escape", "a \\ b", "a \\e b"},
      {"a leading dot is no request", ".htm files", "\\&.htm files"},
      {"a dot after a line break is no request either", "a\n.b", "a\n\\&.b"},
      {"a leading quote is no request", "'x' marks", "\\&'x' marks"},
      {"a dot inside a line stays", "options.ini", "options.ini"},
      {"a two-byte character is named", "verändert", "ver\\[u00E4]ndert"},
      {"a three-byte character is named", "5 €", "5 \\[u20AC]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(RoffText(c.text), c.roff);
  }
}

TEST(CliHelpTest, ManPageIsAsciiAndUsesOnlyKnownRequests) {
  const std::string page = ManPage();
  for (const char c : page) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "non-ASCII byte";
  ASSERT_TRUE(page.starts_with(".TH TAGFEGER\\-CLI 1 "));
  const std::set<std::string> requests = {"TH", "nh", "SH", "SS", "PP", "TP",
                                          "I",  "EX", "EE", "nf", "fi"};
  for (const std::string& line : Lines(page)) {
    if (!line.starts_with(".") && !line.starts_with("'")) continue;
    const std::string request = line.substr(1, line.find(' ') - 1);
    EXPECT_TRUE(requests.contains(request)) << line;
  }
}

TEST(CliHelpTest, ManPageListsEveryOptionWithItsValueAndTheGermanLastLines) {
  const std::string page = ManPage();
  for (const OptionDoc& option : DocumentedOptions()) {
    for (const std::string_view name : option.names) {
      EXPECT_NE(page.find("\\fB" + RoffText(name) + "\\fR"), std::string::npos) << name;
    }
    if (!option.valueName.empty()) {
      EXPECT_NE(page.find("\\fI" + RoffText(option.valueName) + "\\fR"), std::string::npos)
          << option.valueName;
    }
  }
  EXPECT_NE(page.find("Ersetzen beendet: N Dateien ver\\[u00E4]ndert."), std::string::npos);
  EXPECT_NE(page.find(".SS \"With PATH only\""), std::string::npos);
}

}  // namespace
}  // namespace tagfeger::cli
