// Process-level tests of tagfeger-cli's exit codes, messages, help and version.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_process.h"

namespace tagfeger::cli::testing {
namespace {

// A scratch folder that every run here is given and that holds the input files the tests write.
class ExitStatusProcessTest : public ::testing::Test {
 protected:
  TempFolder scratch_;
};

// Checks a failure the program reports itself: a normal exit with `exitCode`, nothing on standard
// output and exactly one line on standard error, which starts with "tagfeger-cli: " and contains
// `part`; rfind from position 0 matches only at the start.
void ExpectOneLineFailure(const ChildResult& result, int exitCode, const std::string& part) {
  EXPECT_EQ(result.termSignal, 0);
  EXPECT_EQ(result.exitCode, exitCode);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(CountLines(result.err), 1) << result.err;
  EXPECT_EQ(result.err.rfind("tagfeger-cli: ", 0), 0u) << result.err;
  EXPECT_NE(result.err.find(part), std::string::npos) << result.err;
}

// One usage error: its arguments, a part its message must contain, and whether the help hint
// follows.
struct UsageCase {
  const char* rule;
  std::vector<std::string> args;
  const char* messagePart;
  bool inCommandLine;  // a mistake in the command line itself: the help hint follows
};

constexpr const char* kHelpHint = "Try 'tagfeger-cli --help' for more information.\n";

// A usage error is one line; one in the command line itself is followed by the help hint.
TEST_F(ExitStatusProcessTest, UsageErrorsExitWithTwoAndOneLineAndTheHelpHint) {
  // An empty file, a path that does not exist and a folder serve as bad values for the file
  // options.
  const std::string emptyFile = scratch_.WriteFile("empty", "");
  const std::string missing = (scratch_.Path() / "missing").string();
  const std::string folder = scratch_.Path().string();
  // Cases marked true are mistakes in the arguments themselves; the others name a file or text
  // that fails when used and get no help hint.
  const std::vector<UsageCase> cases = {
      {"no arguments", {}, "no search text", true},
      {"unknown option", {"--search", "a", "--frobnicate"}, "unknown option", true},
      {"missing option value", {"--search"}, "needs a value", true},
      {"radius not a number", {"--search", "a", "--radius", "zwei"}, "--radius", true},
      {"search file missing", {"--search-file", missing}, "No such file or directory", false},
      {"search file is a folder", {"--search-file", folder}, "Is a directory", false},
      {"replace file missing",
       {"--search", "a", "--replace-file", missing},
       "--replace-file",
       false},
      {"near file missing",
       {"--search", "a", "--radius", "5", "--near-file", missing},
       "--near-file",
       false},
      {"empty search file", {"--search-file", emptyFile}, "is empty", false},
      {"typed search text for files must be UTF-8", {"--search", "\xFC", "x.htm"}, "UTF-8", false},
      {"empty search file in file mode", {"--search-file", emptyFile, "x.htm"}, "is empty", false},
      {"log in a folder that is not there",
       {"--search", "a", "--log", missing + "/x", "x.htm"},
       "--log",
       false},
      {"file name with a newline stays on one line",
       {"--search-file", missing + "\nx"},
       "\\x0A",
       false},
  };
  for (const UsageCase& c : cases) {
    SCOPED_TRACE(c.rule);
    // Each run gets "document" as its input; for a command-line mistake the hint is checked and
    // cut off first, so every case must come to one line, the file name with a newline too, whose
    // newline must appear as \x0A.
    ChildResult result = RunCliOnInput(c.args, "document", scratch_);
    if (c.inCommandLine) {
      ASSERT_TRUE(result.err.ends_with(kHelpHint)) << result.err;
      result.err.resize(result.err.size() - std::string(kHelpHint).size());
    }
    ExpectOneLineFailure(result, 2, c.messagePart);
  }
}

TEST_F(ExitStatusProcessTest, VersionPrintsProgramNameAndVersion) {
  // The exact text, so a change of name or version must be made here as well.
  const ChildResult result = RunCliProcess({"--version"}, {}, scratch_);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, "tagfeger-cli 4.5.114\n");
  EXPECT_EQ(result.err, "");
}

TEST_F(ExitStatusProcessTest, HelpNamesEveryOptionAndExitCode) {
  const ChildResult result = RunCliProcess({"--help"}, {}, scratch_);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  // The trailing spaces in "--search ", "--replace " and "--near " keep them from being found
  // inside "--search-file" and the like.
  for (const char* option :
       {"--search ", "--search-file", "--replace ", "--replace-file", "--near ", "--near-file",
        "--mode text|html|all", "--match-case", "--radius", "--encoding windows-1252|utf-8",
        "--help", "--version", "--list", "--dry-run", "--check", "--log FILE", "--stop-on-error",
        "PATH...", "Exit status"}) {
    EXPECT_NE(result.out.find(option), std::string::npos) << option;
  }
}

// A reader that went away is no failure to report (`tagfeger-cli ... < in | head -1`): the
// program ends quietly with the status a SIGPIPE gives, but without dying by it.
TEST_F(ExitStatusProcessTest, ClosedPipeOnStandardOutputEndsQuietlyWith141) {
  // The read end is closed before the run, so the program's first write to the pipe meets no
  // reader.
  std::array<int, 2> pipeFds = {-1, -1};
  ASSERT_EQ(::pipe2(pipeFds.data(), O_CLOEXEC), 0);
  ::close(pipeFds[0]);
  // 1 MiB of input in which the search text "y" does not occur.
  const std::string input = scratch_.WriteFile("doc", std::string(1 << 20, 'x'));
  const int inputFd = ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(inputFd, 0);
  const ChildResult result = RunCliProcess({"--search", "y"}, {inputFd, pipeFds[1]}, scratch_);
  ::close(inputFd);
  ::close(pipeFds[1]);
  EXPECT_EQ(result.termSignal, 0) << "the program died by SIGPIPE";
  // 141 is 128 + 13, the number of SIGPIPE, yet termSignal 0 shows the program ended on its own.
  EXPECT_EQ(result.exitCode, 141);
  EXPECT_EQ(result.err, "");
}

TEST_F(ExitStatusProcessTest, FullDeviceOnStandardOutputExitsWithOne) {
  // Every write to /dev/full fails with "No space left on device"; a filter run and --version
  // alike must report it on one line and exit 1.
  const int fullFd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (fullFd < 0) GTEST_SKIP() << "/dev/full is not available on this machine";
  const std::string input = scratch_.WriteFile("doc", "abc");
  const int inputFd = ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(inputFd, 0);
  const ChildResult filter = RunCliProcess({"--search", "b"}, {inputFd, fullFd}, scratch_);
  const ChildResult version = RunCliProcess({"--version"}, {-1, fullFd}, scratch_);
  ::close(inputFd);
  ::close(fullFd);
  ExpectOneLineFailure(filter, 1, "No space left on device");
  ExpectOneLineFailure(version, 1, "No space left on device");
}

TEST_F(ExitStatusProcessTest, UnreadableOrClosedStandardStreamsExitWithOne) {
  // A folder opened read-only serves as standard input; reading from it fails.
  const int folderFd = ::open(scratch_.Path().c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(folderFd, 0);
  const ChildResult folderInput = RunCliProcess({"--search", "a"}, {folderFd, -1}, scratch_);
  ::close(folderFd);
  ExpectOneLineFailure(folderInput, 1, "cannot read standard input");

  // With standard input closed the message is the same as for the folder.
  const ChildResult closedInput = RunCliProcess({"--search", "a"}, {kClosedFd, -1}, scratch_);
  ExpectOneLineFailure(closedInput, 1, "cannot read standard input");

  const std::string input = scratch_.WriteFile("doc", "a document");
  const int inputFd = ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(inputFd, 0);
  // Here the input is readable but standard output is closed, so the failure lies in writing.
  const ChildResult noOutput = RunCliProcess({"--search", "a"}, {inputFd, kClosedFd}, scratch_);
  ::close(inputFd);
  ExpectOneLineFailure(noOutput, 1, "cannot write standard output");
}

}  // namespace
}  // namespace tagfeger::cli::testing
