// Process tests of tagfeger-cli --preserve-case: files in either encoding, the filter with a
// pattern, the log, and the options it does not go with.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_tree.h"

namespace tagfeger::cli::testing {
namespace {

// Uses CliTreeTest as it is, with no fixture state of its own.
class KeepCaseProcessTest : public CliTreeTest {};

// The search "šal" matches Šal, ŠAL, šal and šAL alike; the replacement takes each match's case:
// capital first letter gives "Grün weg", all capitals "GRÜN WEG", anything else lower case. The
// final ä is not matched.
TEST_F(KeepCaseProcessTest, EachOccurrenceKeepsItsCaseInTheFileEncoding) {
  // Š, Ü and ä in UTF-8 and as Windows-1252 bytes.
  Write({{"site/utf8.htm",
          "<p>\xC5\xA0"
          "al \xC5\xA0"
          "AL \xC5\xA1"
          "al \xC5\xA1"
          "AL \xC3\xA4</p>"},
         {"site/latin.htm",
          "<p>\x8A"
          "al \x8A"
          "AL \x9A"
          "al \x9A"
          "AL \xE4</p>"}});
  const ChildResult result =
      Run({"--preserve-case", "--search", "šal", "--replace", "grün weg", "site"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // In UTF-8, ü is C3 BC and Ü is C3 9C.
  EXPECT_EQ(ReadBytes(At("site/utf8.htm")),
            "<p>Gr\xC3\xBCn weg GR\xC3\x9CN WEG gr\xC3\xBCn weg gr\xC3\xBCn weg \xC3\xA4</p>");
  // The Windows-1252 file gets ü as FC and Ü as DC, so the replacement is written in the file's
  // own encoding.
  EXPECT_EQ(ReadBytes(At("site/latin.htm")),
            "<p>Gr\xFCn weg GR\xDCN WEG gr\xFCn weg gr\xFCn weg \xE4</p>");
  // The default log in the program folder records the case-keeping mode, with CRLF line ends.
  EXPECT_NE(ReadBytes(programFolder_.Path() / "Tagfeger.txt")
                .find("Mode=2\r\nGroß-/Kleinschreibung erhalten\r\n"),
            std::string::npos);
}

// Without file arguments the input text is filtered to standard output.
TEST_F(KeepCaseProcessTest, TheFilterGivesAPatternsReplacementTheCaseOfTheWholeMatch) {
  // "$2 at $1" is built first, then given the case of the whole match: ANNA@HOME gives "HOME AT
  // ANNA", Anna@home gives "Home at Anna".
  const ChildResult result = RunCliOnInput(
      {"--preserve-case", "--regex", "--search", "(\\w+)@(\\w+)", "--replace", "$2 at $1"},
      "ANNA@HOME anna@home Anna@home", scratch_);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "HOME AT ANNA home at anna Home at Anna");
}

// Every row must exit 2, print nothing on standard output and name the conflict in the first error
// line; the first two rows give the same options in either order.
TEST_F(KeepCaseProcessTest, OptionsItDoesNotGoWithAreUsageErrorsThatTouchNothing) {
  struct Case {
    const char* rule;
    std::vector<std::string> args;
    std::string firstLine;
  };
  const std::vector<Case> cases = {
      {"exact case, with files",
       {"--preserve-case", "--match-case", "--search", "alt", "--replace", "neu", "site"},
       "tagfeger-cli: --preserve-case does not go with --match-case"},
      {"exact case, in the filter",
       {"--match-case", "--preserve-case", "--search", "alt", "--replace", "neu"},
       "tagfeger-cli: --preserve-case does not go with --match-case"},
      {"a find, which replaces nothing",
       {"--find", "--preserve-case", "--search", "alt", "site"},
       "tagfeger-cli: --find does not go with --preserve-case: a find changes nothing"},
      {"a listing",
       {"--list", "--preserve-case", "site"},
       "tagfeger-cli: --list does not go with --preserve-case: it only prints the files taken in"},
  };
  Write({{"site/a.htm", "<p>ALT alt</p>"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // The filter rows name no folder, so a document is fed as standard input to every row.
    const std::string input = scratch_.WriteFile("document", "<p>ALT alt</p>");
    const int inputFd = ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(inputFd, 0);
    const ChildResult result = Run(c.args, {inputFd, -1});
    ::close(inputFd);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.firstLine);
    // A usage error must leave the page untouched.
    EXPECT_EQ(ReadBytes(At("site/a.htm")), "<p>ALT alt</p>");
  }
  // No row gets far enough to create the default log.
  EXPECT_FALSE(std::filesystem::exists(programFolder_.Path() / "Tagfeger.txt"));
}

}  // namespace
}  // namespace tagfeger::cli::testing
