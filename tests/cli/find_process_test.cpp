// Process tests of tagfeger-cli --find: grep's output forms and exit statuses, JSON, colour on
// a terminal, the options that a find refuses, and that it writes nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli_tree.h"

namespace tagfeger::cli::testing {
namespace {

namespace fs = std::filesystem;

// Sets or unsets an environment variable for the life of the object; the child inherits it.
class ScopedEnvironment {
 public:
  // A variable that is not set leaves old_ empty. One that is set but empty is saved as "" and is
  // restored as set and empty. A null value unsets the variable for the object's lifetime.
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // Restores the state saved at construction, so each case starts from the environment the test
  // process began with.
  ~ScopedEnvironment() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // Not copyable, because two copies would each restore the variable, and the later one would
  // overwrite the earlier.
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  // The pointer is kept, not a copy of the name, so the caller's string must outlive the object;
  // the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

// Fixture with three files: a.htm has "alt" and "ALT" on its second line, b.htm has no occurrence,
// and c.htm has "alt" inside a tag on a line after a CR LF.
class FindProcessTest : public CliTreeTest {
 protected:
  void SetUp() override {
    CliTreeTest::SetUp();
    Write({{"site/a.htm", "eins\nzwei alt ALT\n"},
           {"site/b.htm", "nichts"},
           {"site/c.htm", "<p>x</p>\r\n<b>alt</b>"}});
  }
  // The check is for Tagfeger.txt in programFolder_; a find must leave no such file behind.
  [[nodiscard]] bool LogWritten() const {
    return fs::exists(programFolder_.Path() / "Tagfeger.txt");
  }
  // Runs with standard output on a terminal and returns what reached it.
  std::string RunOnTerminal(const std::vector<std::string>& args) {
    // Opens the master side of a pseudo-terminal. If that fails, the returned text matches no
    // expected output, so the caller's checks fail.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return "no terminal";
    // O_NOCTTY keeps the slave from becoming the test process's controlling terminal. As the
    // child's standard output, it makes the child see a terminal.
    const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    const ChildResult result = Run(args, {.input = -1, .output = terminal});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::string seen;
    std::array<char, 4096> buffer{};
    pollfd ready{master, POLLIN, 0};
    // Reads until no data arrives for 200 ms. Output the child wrote before it exited stays
    // buffered in the master, and reading stops at the first quiet interval.
    while (::poll(&ready, 1, 200) > 0) {
      const ssize_t got = ::read(master, buffer.data(), buffer.size());
      if (got <= 0) break;
      seen.append(buffer.data(), static_cast<std::size_t>(got));
    }
    ::close(terminal);
    ::close(master);
    // The terminal's line discipline may turn each newline into CR LF, so callers search this text
    // rather than compare it whole.
    return seen;
  }
};

// Columns are 1-based byte positions in the line. In "zwei alt ALT", "alt" starts at byte 6 and
// "ALT" at byte 10; "ALT" counts because case is ignored by default. The printed line text leaves
// out its line ending.
TEST_F(FindProcessTest, EachOccurrenceIsALineAsGrepPrintsItAndNothingElseIsSaid) {
  const ChildResult result = Run({"--find", "--search", "alt", "site"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, At("site/a.htm") + ":2:6:zwei alt ALT\n" + At("site/a.htm") +
                            ":2:10:zwei alt ALT\n" + At("site/c.htm") + ":2:4:<b>alt</b>\n");
  EXPECT_EQ(result.err, "");
  EXPECT_FALSE(LogWritten());
  EXPECT_EQ(ReadBytes(At("site/a.htm")), "eins\nzwei alt ALT\n");
}

TEST_F(FindProcessTest, CountNamesAndNulEndedNames) {
  const std::string a = At("site/a.htm");
  const std::string c = At("site/c.htm");
  // Without --match-case, a.htm counts 2 occurrences ("alt" and "ALT"). The last case adds
  // --match-case, so a.htm yields only column 6.
  const struct {
    const char* rule;
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {"the number of occurrences per file", {"--count"}, a + ":2\n" + c + ":1\n"},
      {"names only", {"-l"}, a + "\n" + c + "\n"},
      {"names only, long form, NUL-ended",
       {"--files-with-matches", "-0"},
       a + std::string(1, '\0') + c + std::string(1, '\0')},
      {"a count after a NUL",
       {"--count", "--null"},
       a + std::string(1, '\0') + "2\n" + c + std::string(1, '\0') + "1\n"},
      {"an occurrence after a NUL",
       {"--find", "-0", "--match-case"},
       a + std::string(1, '\0') + "2:6:zwei alt ALT\n" + c + std::string(1, '\0') +
           "2:4:<b>alt</b>\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--search", "alt", "site"});
    const ChildResult result = Run(args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, c.expected);
    EXPECT_EQ(result.err, "");
  }
}

// The offset counts bytes from the file's start: c.htm's first line "<p>x</p>\r\n" is 10 bytes,
// plus "<b>" gives 13 at column 4. b.htm has no match but still counts in "searched":3.
TEST_F(FindProcessTest, JsonHasAnObjectPerOccurrenceWithEscapedBytesAndASummary) {
  // A Windows-1252 line: the 0xE4 of "Bär" is no UTF-8 and is written as \udce4.
  Write({{"site/d.htm", "B\xE4r alt\n"}});
  const ChildResult result =
      Run({"--find", "--json", "--search", "alt", "site/c.htm", "site/d.htm", "site/b.htm"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  const std::string c = At("site/c.htm");
  const std::string d = At("site/d.htm");
  const std::string expected =
      R"({"type":"match","path":")" + c +
      R"(","line":2,"column":4,"offset":13,"match":"alt","lineText":"<b>alt</b>"})" + "\n" +
      R"({"type":"match","path":")" + d +
      R"(","line":1,"column":5,"offset":4,"match":"alt","lineText":"B\udce4r alt"})" + "\n" +
      R"({"type":"summary","searched":3,"filesWithMatches":2,"matches":2,"failed":0,"skipped":0,"seconds":)";
  // The value of "seconds" varies from run to run, so only the text before it and the end of the
  // summary are compared. CountLines gives 3: two match lines and the summary.
  EXPECT_TRUE(result.out.starts_with(expected)) << result.out;
  EXPECT_TRUE(result.out.ends_with(",\"stopped\":false}\n")) << result.out;
  EXPECT_EQ(CountLines(result.out), 3);
}

TEST_F(FindProcessTest, TheExitStatusIsGrepsAndAFileThatCannotBeSearchedIsNamed) {
  // Listed by its name, gone when it is read: a link to nothing.
  fs::create_symlink("nowhere.htm", At("site/gone.htm"));
  Write({{"site/later.htm", "alt"}});
  // 100000 'a's against (a+)+[bc] give the pattern a run it cannot finish on this file; the case
  // expects status 2 and a message that starts with "Das Suchmuster braucht".
  Write({{"site/runaway.htm", std::string(100'000, 'a')}});
  const struct {
    const char* rule;
    std::vector<std::string> args;
    int exitCode;
    std::string out;  // "" for none; otherwise a part of it
    std::string err;  // the same
  } cases[] = {
      {"something found", {"--search", "alt", "site/a.htm"}, 0, ":2:6:", ""},
      {"nothing found", {"--search", "zzz", "site/a.htm", "site/b.htm"}, 1, "", ""},
      {"a file that is gone when it is read; the rest is searched",
       {"--search", "alt", "site/gone.htm", "site/c.htm"},
       2,
       ":2:4:<b>alt</b>",
       "tagfeger-cli: " + At("site/gone.htm") + ": No such file or directory [2]\n"},
      {"a path that cannot be examined, although something was found",
       {"--search", "alt", "site/a.htm", "site/missing.htm"},
       2,
       ":2:6:",
       "tagfeger-cli: " + At("site/missing.htm") + ": "},
      {"a pattern that gives up on its file",
       {"-E", "--search", "(a+)+[bc]", "site/runaway.htm", "site/b.htm"},
       2,
       "",
       "tagfeger-cli: " + At("site/runaway.htm") + ": Das Suchmuster braucht"},
      {"--stop-on-error ends the find at the first file that fails",
       {"--stop-on-error", "--count", "--search", "alt", "site/a.htm", "site/gone.htm",
        "site/later.htm"},
       2,
       At("site/a.htm") + ":2\n",
       "gone.htm: No such file or directory"},
      {"a usage error", {"--search", "alt", "--replace", "neu", "site"}, 2, "", "--replace"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    std::vector<std::string> args = {"--find"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ChildResult result = Run(args);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    if (c.out.empty()) {
      EXPECT_EQ(result.out, "");
    } else {
      EXPECT_NE(result.out.find(c.out), std::string::npos) << result.out;
    }
    // Only the stop's row names site/later.htm, and it stops before it.
    EXPECT_EQ(result.out.find("later.htm"), std::string::npos) << result.out;
    if (c.err.empty()) {
      EXPECT_EQ(result.err, "");
    } else {
      EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
    }
  }
  // No case, failing or not, may leave the program's log behind.
  EXPECT_FALSE(LogWritten());
}

// Expected colours: the path in magenta (35), the line and column numbers in green (32), and each
// match in bold red (1;31), each span reset with 0.
TEST_F(FindProcessTest, ColourAsRipgrepColoursItOnATerminalUnlessNoColorIsSet) {
  const std::string plain = At("site/a.htm") + ":2:6:zwei alt ALT";
  const std::string coloured =
      "\x1b[35m" + At("site/a.htm") +
      "\x1b[0m:\x1b[32m2\x1b[0m:\x1b[32m6\x1b[0m:zwei \x1b[1;31malt\x1b[0m "
      "\x1b[1;31mALT\x1b[0m";
  const std::vector<std::string> find = {"--find", "--search", "alt", "site/a.htm"};
  {
    std::vector<std::string> always = find;
    always.emplace_back("--color=always");
    const ChildResult result = Run(always);
    EXPECT_TRUE(result.out.starts_with(coloured + "\n")) << result.out;
    // Run without a terminal for output, so the default auto setting must print plain text.
    EXPECT_TRUE(Run(find).out.starts_with(plain + "\n")) << "a file is no terminal";
  }
  const struct {
    const char* rule;
    const char* noColor;  // null: unset
    const char* option;   // null: none
    bool colour;
  } cases[] = {
      {"auto on a terminal", nullptr, nullptr, true},
      {"NO_COLOR set", "1", nullptr, false},
      {"NO_COLOR empty counts as unset", "", nullptr, true},
      {"--color alone is auto", nullptr, "--color", true},
      {"never", nullptr, "--color=never", false},
      {"always wins over NO_COLOR", "1", "--color=always", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    // Set for this iteration only; the destructor restores NO_COLOR before the next case.
    const ScopedEnvironment environment("NO_COLOR", c.noColor);
    std::vector<std::string> args = find;
    if (c.option != nullptr) args.emplace_back(c.option);
    const std::string seen = RunOnTerminal(args);
    EXPECT_NE(seen.find(c.colour ? coloured : plain), std::string::npos) << seen;
    // The plain cases must contain no escape byte at all, not just lack the coloured line.
    EXPECT_EQ(seen.find('\x1b') != std::string::npos, c.colour) << seen;
  }
}

// Each option that replaces, previews or writes is rejected with status 2 and nothing on standard
// output, before any file is read.
TEST_F(FindProcessTest, AnOptionThatReplacesOrWritesIsAUsageError) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--find", "--replace", "neu"}, "--find does not go with --replace"},
      {{"--find", "--replace-file", "r.txt"}, "--find does not go with --replace-file"},
      {{"--find", "--dry-run"}, "--find does not go with --dry-run"},
      {{"--find", "--diff"}, "--find does not go with --diff"},
      {{"--count", "--keep-mtime"}, "--count does not go with --keep-mtime"},
      {{"-l", "--sync-each"}, "--files-with-matches does not go with --sync-each"},
      {{"--find", "--log", "run.log"}, "--find does not go with --log"},
      {{"--find", "--check"}, "--find does not go with --check"},
      {{"--count", "-l"}, "--count and --files-with-matches exclude each other"},
      {{"--count", "--json"}, "--count does not go with --json"},
      {{"--list", "--find"}, "--list does not go with --find"},
      {{"--color=always"}, "--color goes with --find or --diff only"},
      {{"--find", "--color=blue"}, "invalid --color 'blue'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> args = c.args;
    // Only the --list case leaves out --search alt, so its command line is "--list --find site".
    if (c.args.front() != "--list") args.insert(args.end(), {"--search", "alt"});
    args.emplace_back("site");
    const ChildResult result = Run(args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("tagfeger-cli: " + c.message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
  // Checked apart from the table because it gets neither --search nor the site operand.
  const ChildResult undo = Run({"--undo", "--find"});
  EXPECT_EQ(undo.exitCode, 2);
  EXPECT_NE(undo.err.find("--undo does not go with --find"), std::string::npos) << undo.err;
  // After all those rejected runs the file is unchanged and no log or run.log exists.
  EXPECT_EQ(ReadBytes(At("site/a.htm")), "eins\nzwei alt ALT\n");
  EXPECT_FALSE(LogWritten());
  EXPECT_FALSE(fs::exists(At("run.log")));
}

TEST_F(FindProcessTest, TheSearchOptionsAndTheFileSelectionApply) {
  // In mode text the ">" of "->" ends the tag "<?php $f->", so its "alt" counts as text there.
  Write({{"page/p.htm",
          "<p title=\"Alt\">Alt <!-- alt --> Altbau</p><?php $f->alt; ?>\n<i>Euro alt</i>\n"},
         {"page/q.php", "alt"},
         {"page/skip.min.htm", "alt"},
         {"page/r.txt", "alt"}});
  const std::string p = At("page/p.htm");
  const std::string q = At("page/q.php");
  // Counts in p.htm, traced: mode all finds 6 ("Alt" in the title, "Alt ", the comment, "Altbau",
  // "->alt", "Euro alt"). Text drops the title and comment, leaving 4. Html keeps only the title
  // and comment, 2. Visible drops the server code too, 3. --word then drops "Altbau", 2. Lower
  // case only gives 3. "[A]lt\b" fails in "Altbau", 1. "Euro alt" is the only "alt" within 6 bytes
  // of "Euro", 1.
  const struct {
    const char* rule;
    std::string search;
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {"mode all, case ignored", "alt", {"--mode", "all"}, p + ":6\n" + q + ":1\n"},
      {"mode text", "alt", {"--mode", "text"}, p + ":4\n" + q + ":1\n"},
      {"mode html", "alt", {"--mode", "html"}, p + ":2\n"},
      {"mode visible", "alt", {"--mode", "visible"}, p + ":3\n" + q + ":1\n"},
      {"whole words", "alt", {"--word", "--mode", "visible"}, p + ":2\n" + q + ":1\n"},
      {"case matched", "alt", {"--match-case"}, p + ":3\n" + q + ":1\n"},
      {"a pattern", "[A]lt\\b", {"-E", "--match-case", "--mode", "visible"}, p + ":1\n"},
      {"near a term", "alt", {"--near", "Euro", "--radius", "6"}, p + ":1\n"},
      {"the extensions asked for", "alt", {"--ext", "php"}, q + ":1\n"},
      {"exclusions", "alt", {"--exclude", "*.php"}, p + ":6\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    // --exclude=*.min.htm is on every run, so skip.min.htm never counts. In the default selection
    // r.txt is not taken either, as the exclusion case shows.
    std::vector<std::string> args = {"--count", "--search", c.search, "--exclude=*.min.htm"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.emplace_back("page");
    const ChildResult result = Run(args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, c.expected);
  }
  // Named in a NUL-separated list, a file is taken whatever its ending; the list is in path
  // order.
  const std::string list = scratch_.WriteFile("list", At("page/r.txt") + '\0' + q + '\0');
  const ChildResult listed = Run({"-l", "-0", "--files-from", list, "--search", "alt"});
  EXPECT_EQ(listed.exitCode, 0) << listed.err;
  // r.txt comes first in the list but second in the output: "page/q.php" sorts before
  // "page/r.txt".
  EXPECT_EQ(listed.out, q + '\0' + At("page/r.txt") + '\0');
}

}  // namespace
}  // namespace tagfeger::cli::testing
