// Process tests of tagfeger-cli's log: a --log that cannot be opened is refused before the run,
// a log that loses lines during the run is named once and fails the command, and a default log
// that cannot be written is one warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_tree.h"

namespace tagfeger::cli::testing {
namespace {

namespace fs = std::filesystem;

class LogProcessTest : public CliTreeTest {};

int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST_F(LogProcessTest, LogThatCannotBeOpenedIsAUsageErrorBeforeTheRun) {
  struct Case {
    const char* rule;
    std::string log;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"a folder", "site", "Is a directory"},
      {"in a folder that is not there", "missing/run.log", "No such file or directory"},
      {"below a file", "site/a.htm/run.log", "Not a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    Write({{"site/a.htm", "alt"}});
    const ChildResult result = Run({"--search", "alt", "--replace", "neu", "--log", c.log, "site"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err,
              "tagfeger-cli: cannot append to --log '" + At(c.log) + "': " + c.reason + "\n");
    EXPECT_EQ(ReadBytes(At("site/a.htm")), "alt");
  }
}

// The files are still processed; the failure is named once however many lines were lost, and
// the run's status line stays last.
TEST_F(LogProcessTest, LogLosingLinesDuringTheRunIsNamedOnceAndExitsWithOne) {
  struct Case {
    const char* log;
    const char* reason;
  };
  for (const Case& c : {Case{"/dev/full", "No space left on device"},
                        Case{"/proc/version", "Input/output error"}}) {
    SCOPED_TRACE(c.log);
    if (!fs::exists(c.log)) continue;
    Write({{"site/a.htm", "alt"}, {"site/b.htm", "alt"}});
    const ChildResult result = Run({"--search", "alt", "--replace", "neu", "--log", c.log, "site"});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    const std::string line =
        std::string("tagfeger-cli: cannot write the log '") + c.log + "': " + c.reason + "\n";
    EXPECT_EQ(CountOf(result.err, line), 1) << result.err;
    EXPECT_EQ(CountOf(result.err, "cannot write the log"), 1) << result.err;
    EXPECT_EQ(LastLine(result.err), "Ersetzen beendet: 2 Dateien verändert.");
    EXPECT_EQ(ReadBytes(At("site/a.htm")), "neu");
    EXPECT_EQ(ReadBytes(At("site/b.htm")), "neu");
  }
}

TEST_F(LogProcessTest, DefaultLogThatCannotBeWrittenIsOneWarning) {
  Write({{"site/a.htm", "alt"}, {"site/b.htm", "alt"}});
  const fs::path defaultLog = programFolder_.Path() / "Tagfeger.txt";
  fs::create_directory(defaultLog);  // a name that no file can be appended to, even by root
  const ChildResult result = Run({"--search", "alt", "--replace", "neu", "site"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(CountOf(result.err, "tagfeger-cli: warning: cannot write the log '" +
                                    defaultLog.string() + "': Is a directory"),
            1)
      << result.err;
  EXPECT_EQ(CountOf(result.err, "cannot write the log"), 1) << result.err;
  EXPECT_EQ(LastLine(result.err), "Ersetzen beendet: 2 Dateien verändert.");
  EXPECT_EQ(ReadBytes(At("site/a.htm")), "neu");
}

}  // namespace
}  // namespace tagfeger::cli::testing
