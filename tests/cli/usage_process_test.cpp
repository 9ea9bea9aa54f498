// Process tests of tagfeger-cli's command line: conditions the run would ignore are refused
// before anything is read or written, in the filter as with PATH; -h, -V, the help hint, and
// the last of a repeated option winning.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cli_tree.h"

namespace tagfeger::cli::testing {
namespace {

// Appended to the expected stderr after the error line only for cases whose helpHint is true; the
// bracket case in mode text expects the error line alone.
constexpr const char* kHelpHint = "Try 'tagfeger-cli --help' for more information.\n";

class UsageProcessTest : public CliTreeTest {};

// Each case gets both a site tree and an open input file, so a refusal can only come from the
// arguments: exit code 2, nothing on stdout, exactly the expected stderr, and site/a.htm byte for
// byte as written.
TEST_F(UsageProcessTest, ConditionsTheRunWouldIgnoreAreRefusedBeforeAnythingHappens) {
  struct Case {
    const char* rule;
    std::vector<std::string> args;
    // The whole error line without its line feed; the check appends the line feed and, when
    // helpHint is set, kHelpHint.
    std::string firstLine;
    bool helpHint;
  };
  const std::vector<Case> cases = {
      {"a proximity term without a radius",
       {"--search", "alt", "--replace", "neu", "--near", "zzz", "site"},
       "tagfeger-cli: --near needs --radius with a number above 0",
       true},
      {"a radius in mode text",
       {"--search", "alt", "--replace", "neu", "--mode", "text", "--radius", "5", "site"},
       "tagfeger-cli: --radius applies to --mode all only",
       true},
      {"a proximity term in mode html, in the filter",
       {"--search", "alt", "--mode", "html", "--near", "p"},
       "tagfeger-cli: --near applies to --mode all only",
       true},
      {"--list with the options of a run",
       {"--list", "site", "--search", "alt", "--dry-run"},
       "tagfeger-cli: --list does not go with --search: it only prints the files taken in",
       true},
      {"an unknown short option", {"-x", "site"}, "tagfeger-cli: unknown option '-x'", true},
      {"a tag's bracket in mode text, in the filter as with PATH",
       {"--search", "<p>", "--mode", "text"},
       "tagfeger-cli: '<' and '>' cannot be searched for or put in with --mode text",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // Written afresh each round, so every case starts from the same bytes that the last check
    // compares against.
    Write({{"site/a.htm", "<p>alt</p>"}});
    const std::string input = scratch_.WriteFile("document", "<p>alt</p>");
    // The opened scratch document goes to Run with the arguments, so the cases without PATH, which
    // run as the filter, have input at hand and must still refuse first.
    const int inputFd = ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(inputFd, 0);
    const ChildResult result = Run(c.args, {inputFd, -1});
    ::close(inputFd);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.firstLine + "\n" + (c.helpHint ? kHelpHint : ""));
    // Shows that nothing was written under PATH, also for the filter cases that never name site.
    EXPECT_EQ(ReadBytes(At("site/a.htm")), "<p>alt</p>");
  }
}

// Short options -h and -V exit 0 and print to stdout; the version line is compared in full,
// including its line feed.
TEST_F(UsageProcessTest, ShortHelpAndVersionAndTheLastOfARepeatedOption) {
  const ChildResult help = Run({"-h"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("-h, --help"), std::string::npos) << help.out;
  const ChildResult version = Run({"-V"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "tagfeger-cli 4.5.114\n");

  Write({{"site/a.htm", "<p>alt</p>"}});
  // Both --search/--replace pairs and both --log options are given twice; only the later of each
  // may take effect, so alt becomes neu, zzz is never used and first.log is never created.
  const ChildResult run = Run({"--search", "zzz", "--replace", "x", "--search", "alt", "--replace",
                               "neu", "--log", "first.log", "--log", "last.log", "site"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadBytes(At("site/a.htm")), "<p>neu</p>");
  EXPECT_FALSE(std::filesystem::exists(At("first.log")));
  // The log of the run names the search text in its own quoting, which shows that last.log belongs
  // to the alt search.
  EXPECT_NE(ReadBytes(At("last.log")).find("Suche nach=''alt''"), std::string::npos);
}

}  // namespace
}  // namespace tagfeger::cli::testing
