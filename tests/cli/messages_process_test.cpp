// Process tests of what tagfeger-cli says on standard error: every line carries the program's
// name except the status line that ends a run, a failing file is one line, and --quiet leaves
// only the errors and that status line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli_tree.h"

namespace tagfeger::cli::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class MessagesProcessTest : public CliTreeTest {
 protected:
  // Rows run from the last to the first: d.htm (a hard link left with the old content once
  // a.htm is replaced), then the vanished c.htm, then b.htm and a.htm.
  void WriteTreeWithAFailure() const {
    Write({{"site/a.htm", "alt"}, {"site/b.htm", "alt"}, {"other/d.htm", "alt"}});
    fs::remove(At("site/c.htm"));
    fs::create_symlink("vanished", At("site/c.htm"));
    fs::remove(At("other/d.htm"));
    fs::create_hard_link(At("site/a.htm"), At("other/d.htm"));
  }
};

TEST_F(MessagesProcessTest, EveryLineButTheStatusLineCarriesTheProgramNameAndAFailureIsOneLine) {
  WriteTreeWithAFailure();
  const ChildResult result =
      Run({"--search", "alt", "--replace", "neu", "--log", "run.log", "site"});
  EXPECT_EQ(result.exitCode, 1);
  const std::vector<std::string> lines = Lines(result.err);
  ASSERT_FALSE(lines.empty());
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    EXPECT_TRUE(lines[i].starts_with("tagfeger-cli: ")) << lines[i];
  }
  EXPECT_EQ(lines.back(), "Ersetzen beendet: 2 Dateien verändert.");
  const std::string failure =
      "tagfeger-cli: " + At("site/c.htm") + ": No such file or directory [2]";
  EXPECT_EQ(std::count(lines.begin(), lines.end(), failure), 1) << result.err;
  EXPECT_EQ(result.err.find("Folgende Datei"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("tagfeger-cli: Hinweis: " + At("site/a.htm") + " hat weitere harte"),
            std::string::npos)
      << result.err;
}

TEST_F(MessagesProcessTest, QuietLeavesOnlyErrorsAndTheStatusLine) {
  struct Case {
    const char* rule;
    std::vector<std::string> args;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"a run with a failing file",
       {"--quiet", "--search", "alt", "--replace", "neu", "--log", "run.log", "site"},
       "tagfeger-cli: " + At("site/c.htm") +
           ": No such file or directory [2]\nErsetzen beendet: 2 Dateien verändert.\n"},
      {"a dry run",
       {"-q", "--dry-run", "--search", "alt", "site"},
       "tagfeger-cli: " + At("site/c.htm") +
           ": No such file or directory [2]\nProbelauf beendet: 2 Dateien würden verändert.\n"},
      {"a listing", {"--list", "--quiet", "site"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    WriteTreeWithAFailure();
    const ChildResult result = Run(c.args);
    EXPECT_EQ(result.err, c.err);
  }
}

}  // namespace
}  // namespace tagfeger::cli::testing
