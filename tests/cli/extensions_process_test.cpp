// Process tests of which files tagfeger-cli takes: a file named on the command line whatever its
// ending, --ext instead of the options file's list ("*": every file), --exclude, and
// options.ini values written with a leading dot or "*".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_tree.h"

namespace tagfeger::cli::testing {
namespace {

class ExtensionsProcessTest : public CliTreeTest {};

TEST_F(ExtensionsProcessTest, NamedFilesExtensionListsAndExclusionsChooseTheFiles) {
  struct Case {
    const char* rule;
    const char* optionsIni;  // empty: none
    std::vector<std::string> args;
    std::vector<std::string> listed;
  };
  const std::vector<Case> cases = {
      {"a file named is taken whatever its ending; a folder gives the list's endings",
       "",
       {"site", "app.js"},
       {"app.js", "site/a.htm", "site/sub/c.php"}},
      {"--ext replaces the list", "", {"--ext", "js,TXT", "site"}, {"site/b.txt", "site/sub/d.js"}},
      {"--ext '*' takes every file",
       "",
       {"--ext=*", "site"},
       {"site/a.htm", "site/b.txt", "site/sub/c.php", "site/sub/d.js"}},
      {"--exclude leaves out files and folders by name, named ones too",
       "",
       {"--exclude", "sub", "--exclude=*.txt", "--ext", "*", "site", "site/b.txt"},
       {"site/a.htm"}},
      {"options.ini: a leading dot or '*.' means the ending",
       "[Include]\nExtensions=.js,*.txt\n",
       {"site"},
       {"site/b.txt", "site/sub/d.js"}},
      {"options.ini: '*' means every file",
       "[Include]\nExtensions=*\n",
       {"site"},
       {"site/a.htm", "site/b.txt", "site/sub/c.php", "site/sub/d.js"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    Write({{"site/a.htm", ""},
           {"site/b.txt", ""},
           {"site/sub/c.php", ""},
           {"site/sub/d.js", ""},
           {"app.js", ""}});
    const std::filesystem::path ini = programFolder_.Path() / "options.ini";
    std::filesystem::remove(ini);
    if (c.optionsIni[0] != '\0') std::ofstream(ini) << c.optionsIni;
    std::vector<std::string> args = {"--list"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ChildResult result = Run(args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::string expected;
    for (const std::string& file : c.listed) expected += At(file) + "\n";
    EXPECT_EQ(result.out, expected);
  }
}

// `tagfeger-cli --search cat x.js` did nothing and then refused for an empty list.
TEST_F(ExtensionsProcessTest, ANamedFileOfAnyEndingIsReplaced) {
  Write({{"x.js", "var cat = 1;"}});
  const ChildResult result =
      Run({"--search", "cat", "--replace", "dog", "--log", "run.log", "x.js"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(ReadBytes(At("x.js")), "var dog = 1;");
  EXPECT_EQ(LastLine(result.err), "Ersetzen beendet: 1 Dateien verändert.");
}

}  // namespace
}  // namespace tagfeger::cli::testing
