// Process tests of tagfeger-cli --diff: a dry run that prints what it would change, so exactly
// that `patch -p1` on an untouched copy gives the bytes the run writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_tree.h"

namespace tagfeger::cli::testing {
namespace {

namespace fs = std::filesystem;

std::string Spread() {
  std::string text;
  for (int line = 1; line <= 40; ++line) {
    const bool changes = line == 1 || line == 2 || line == 20 || line == 40;
    text += "<p>" + std::to_string(line) + (changes ? " alt" : "") + "</p>";
    if (line < 40) text += '\n';
  }
  return text;
}

// Files with CR LF breaks, with no final newline, in Windows-1252 and in UTF-8, plus the spread
// file; sub/unchanged.htm holds no "alt".
const std::vector<TreeFile> kTree = {
    {"site/crlf.htm", "<p>eins</p>\r\n<p>alt</p>\r\n<p>drei</p>\r\n"},
    {"site/no-final-newline.htm", "<p>a</p>\n<p>alt</p>"},
    {"site/cp1252.htm", "<p>Caf\xE9 alt</p>\n<p>CAF\xC9</p>\n"},
    {"site/utf8.htm",
     "<p>Caf\xC3\xA9 alt</p>\n<p>Stra\xC3\x9F"
     "e</p>\n"},
    {"site/spread.htm", Spread()},
    {"site/sub/unchanged.htm", "<p>neu</p>\n"},
};

class DiffProcessTest : public CliTreeTest {
 protected:
  // The bytes of every file in `folder`, by path relative to it.
  static std::vector<std::pair<std::string, std::string>> Contents(const fs::path& folder) {
    // Sorting the pairs makes the result independent of directory order, so two trees compare
    // equal exactly when their relative paths and bytes match.
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file()) {
        files.emplace_back(fs::relative(entry.path(), folder).string(), ReadBytes(entry.path()));
      }
    }
    std::sort(files.begin(), files.end());
    return files;
  }
};

TEST_F(DiffProcessTest, PatchOnAnUntouchedCopyGivesWhatTheRunWrites) {
  // Skips rather than fails where the patch program is not installed.
  if (std::system("patch --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no patch program";
  const struct {
    const char* rule;
    std::vector<std::string> terms;
  } cases[] = {
      {"lines changed in place, first, adjacent, far apart and last",
       {"--search", "alt", "--replace", "neu"}},
      {"a typed text in each file's encoding", {"--search", "caf\xC3\xA9", "--replace", "Bistro"}},
      {"lines joined, in the file's own line breaks",
       {"--search", "</p>\n<p>", "--replace", "</p><p>"}},
      {"lines split and a final line feed added", {"--search", "</p>", "--replace", "</p>\n"}},
      {"whole lines deleted", {"--search", "<p>alt</p>\n", "--match-case"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    // Each case starts from a fresh site and an identical copy; site, copy and run.log are
    // relative to the work folder, which is the child's current folder.
    fs::remove_all(At("site"));
    fs::remove_all(At("copy"));
    fs::remove(At("run.log"));  // the previous case's run wrote it
    Write(kTree);
    fs::create_directories(At("copy"));
    fs::copy(At("site"), At("copy/site"), fs::copy_options::recursive);
    const auto untouched = Contents(At("site"));

    // The dry run gets a log path too, so the test can check that --diff leaves it unwritten.
    std::vector<std::string> args = {"--diff", "--log", "run.log"};
    args.insert(args.end(), c.terms.begin(), c.terms.end());
    args.emplace_back("site");
    const ChildResult diff = Run(args);
    ASSERT_EQ(diff.exitCode, 0) << diff.err;
    EXPECT_FALSE(diff.out.empty());
    // Run captures standard output, so it is no terminal and no escape byte may appear.
    EXPECT_EQ(diff.out.find('\x1b'), std::string::npos) << "coloured although not a terminal";
    EXPECT_EQ(Contents(At("site")), untouched) << "--diff wrote a file";
    EXPECT_FALSE(fs::exists(At("run.log"))) << "--diff wrote the log";

    const std::string diffFile = scratch_.WriteFile("change.diff", diff.out);
    // patch -p1 strips the "a/" and "b/" prefixes, so a header "a/site/crlf.htm" lands on
    // copy/site/crlf.htm.
    const std::string command =
        "cd '" + At("copy") + "' && patch -p1 --quiet --batch < '" + diffFile + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << diff.out;

    // Drops "--diff" from the front and runs the same terms for real on site; the patched copy
    // must then hold the same bytes as site.
    args.erase(args.begin());
    const ChildResult run = Run(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Contents(At("copy/site")), Contents(At("site"))) << diff.out;
  }
}

TEST_F(DiffProcessTest, HeadersNameFilesBelowTheCurrentFolderRelativelyAndInListOrder) {
  Write({{"site/a.htm", "alt\n"}, {"site/b.htm", "alt\n"}});
  const TempFolder outside;
  const std::string elsewhere = outside.WriteFile("c.htm", "alt\n");
  const ChildResult result =
      Run({"--diff", "--search", "alt", "--replace", "neu", "site", elsewhere});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The order of the list, as --list prints it, with each name as the header gives it.
  const ChildResult listed = Run({"--list", "site", elsewhere});
  ASSERT_EQ(listed.exitCode, 0) << listed.err;
  // One line replaced by one line: a unified hunk leaves out the count ",1", hence "-1 +1".
  const std::string hunk = "@@ -1 +1 @@\n-alt\n+neu\n";
  const std::string below = work_.Path().string() + "/";
  std::string expected;
  std::size_t start = 0;
  for (std::size_t end = listed.out.find('\n'); end != std::string::npos;
       start = end + 1, end = listed.out.find('\n', start)) {
    std::string name = listed.out.substr(start, end - start);
    if (name.starts_with(below)) name.erase(0, below.size());
    expected += "--- a/" + name + "\n+++ b/" + name + "\n" + hunk;
  }
  EXPECT_NE(expected.find("--- a/site/a.htm\n"), std::string::npos) << expected;
  EXPECT_NE(expected.find("--- a/" + elsewhere + "\n"), std::string::npos) << expected;
  EXPECT_EQ(result.out, expected);
  // All three files count, the one outside the current folder too, yet the dry run leaves that
  // file unchanged.
  EXPECT_EQ(LastLine(result.err), "Probelauf beendet: 3 Dateien würden verändert.");
  EXPECT_EQ(ReadBytes(elsewhere), "alt\n");
}

TEST_F(DiffProcessTest, CheckExitsWithThreeWhenTheDiffIsNotEmpty) {
  Write({{"site/a.htm", "alt\n"}});
  const struct {
    const char* search;
    int exitCode;
  } cases[] = {{"alt", 3}, {"fehlt", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.search);
    const ChildResult result = Run({"--diff", "--check", "--search", c.search, "site"});
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_EQ(result.out.empty(), c.exitCode == 0) << result.out;
  }
}

}  // namespace
}  // namespace tagfeger::cli::testing
