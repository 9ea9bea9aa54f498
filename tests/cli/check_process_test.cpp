// Process tests of tagfeger-cli's dry run and --check: the end speaks in the conditional, and a
// CI job can fail when a file would change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_tree.h"

namespace tagfeger::cli::testing {
namespace {

class CheckProcessTest : public CliTreeTest {};

// Only site/a.htm holds "alt", so the count is 1 or 0; --check turns a would-be change into exit
// code 3, and no case touches the files or writes the log.
TEST_F(CheckProcessTest, DryRunEndsInTheConditionalAndCheckExitsWithThreeOnAChange) {
  struct Case {
    const char* rule;
    const char* search;
    bool check;
    int exitCode;
    const char* lastLine;
    const char* out;
  };
  const std::vector<Case> cases = {
      {"a file would change", "alt", false, 0, "Probelauf beendet: 1 Dateien würden verändert.",
       "site/a.htm\n"},
      {"a file would change, --check", "alt", true, 3,
       "Probelauf beendet: 1 Dateien würden verändert.", "site/a.htm\n"},
      {"nothing would change, --check", "fehlt", true, 0,
       "Probelauf beendet: 0 Dateien würden verändert.", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // The tree is written afresh per case; b.htm already reads "neu" and never counts.
    Write({{"site/a.htm", "<p>alt</p>"}, {"site/b.htm", "<p>neu</p>"}});
    std::vector<std::string> args = {"--dry-run", "--search", c.search,  "--replace",
                                     "neu",       "--log",    "run.log", "site"};
    if (c.check) args.emplace_back("--check");
    const ChildResult result = Run(args);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_EQ(LastLine(result.err), c.lastLine);
    EXPECT_EQ(result.err.find("Ersetzen beendet"), std::string::npos) << result.err;
    // Standard output lists each file that would change by its full path, one per line, and is
    // empty when none would.
    EXPECT_EQ(result.out, c.out[0] == '\0' ? std::string() : At(c.out));
    EXPECT_EQ(ReadBytes(At("site/a.htm")), "<p>alt</p>");
    // A dry run writes no log even with --log given.
    EXPECT_FALSE(std::filesystem::exists(At("run.log")));
  }
}

// A failing file outweighs a change: the check could not look at everything.
TEST_F(CheckProcessTest, CheckReportsAFailureBeforeAChange) {
  Write({{"site/a.htm", "alt"}});
  // A symlink to a missing target is a file the dry run cannot read; exit code 1 wins over 3 while
  // a.htm is still counted.
  std::filesystem::create_symlink("vanished", At("site/b.htm"));
  const ChildResult result = Run({"--dry-run", "--check", "--search", "alt", "site"});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_EQ(LastLine(result.err), "Probelauf beendet: 1 Dateien würden verändert.");
}

TEST_F(CheckProcessTest, CheckWithoutADryRunIsAUsageError) {
  Write({{"site/a.htm", "alt"}});
  // Without --dry-run, --check is refused with exit code 2 before any file is touched, its message
  // opening standard error.
  const ChildResult result = Run({"--check", "--search", "alt", "--replace", "neu", "site"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err.rfind("tagfeger-cli: --check needs --dry-run\n", 0), 0u) << result.err;
  EXPECT_EQ(ReadBytes(At("site/a.htm")), "alt");
}

}  // namespace
}  // namespace tagfeger::cli::testing
