// Process tests of tagfeger-cli against signals and a reader that goes away: a run stops after
// a whole file with 128 plus the signal's number and says so, a signal the caller ignored stays
// ignored, and a closed pipe on standard output ends the program quietly with 141.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_tree.h"

namespace tagfeger::cli::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 400;

struct SignalledRun {
  int exitCode = -1;   // -1 when the program ended by a signal
  int termSignal = 0;  // the signal that ended it
  std::string err;
};

// Starts the program on `args` with standard error on a pipe and, while `parentIgnores` is set,
// with that signal ignored from the start (as nohup starts it). Once "Ersetzen läuft" shows, the
// run's signal handling is in place and `signal` is sent; then everything is read to the end.
SignalledRun RunAndSignal(const std::string& program, std::vector<std::string> args, int signal,
                          int parentIgnores) {
  std::array<int, 2> errPipe{};
  if (::pipe2(errPipe.data(), O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  args.insert(args.begin(), program);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  struct sigaction ignore {};
  struct sigaction previous {};
  ignore.sa_handler = SIG_IGN;
  if (parentIgnores != 0) ::sigaction(parentIgnores, &ignore, &previous);
  pid_t child = 0;
  const int spawned =
      ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  if (parentIgnores != 0) ::sigaction(parentIgnores, &previous, nullptr);
  posix_spawn_file_actions_destroy(&actions);
  ::close(errPipe[1]);
  SignalledRun run;
  if (spawned != 0) {
    ::close(errPipe[0]);
    return run;
  }
  bool signalled = false;
  std::array<char, 4096> buffer{};
  for (ssize_t got; (got = ::read(errPipe[0], buffer.data(), buffer.size())) > 0;) {
    run.err.append(buffer.data(), static_cast<std::size_t>(got));
    if (!signalled && run.err.find("Ersetzen läuft") != std::string::npos) {
      ::kill(child, signal);
      signalled = true;
    }
  }
  ::close(errPipe[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.termSignal = WTERMSIG(status);
  return run;
}

class SignalProcessTest : public CliTreeTest {
 protected:
  // Many files, each flushed to the disk before its rename, so that the run is still going
  // when the signal comes.
  void WriteManyFiles() const {
    std::vector<TreeFile> files;
    for (int i = 0; i < kFiles; ++i)
      files.push_back({"site/p" + std::to_string(i) + ".htm", "alt"});
    Write(files);
  }

  // Files left as they were and files changed; fails on anything else (a half-written file, a
  // temporary file left behind).
  [[nodiscard]] int ChangedFiles() const {
    int changed = 0;
    for (const auto& entry : fs::directory_iterator(At("site"))) {
      const std::string name = entry.path().filename().string();
      EXPECT_FALSE(name.starts_with('.')) << "temporary file left: " << name;
      const std::string content = ReadBytes(entry.path());
      EXPECT_TRUE(content == "alt" || content == "neu") << name << ": " << content;
      changed += content == "neu" ? 1 : 0;
    }
    return changed;
  }

  [[nodiscard]] std::vector<std::string> RunArgs() const {
    return {"--search",    "alt",   "--replace",   "neu",
            "--sync-each", "--log", At("run.log"), At("site")};
  }
};

TEST_F(SignalProcessTest, SignalStopsTheRunAfterAWholeFileAndTheEndSaysSo) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(::strsignal(signal));
    WriteManyFiles();
    fs::remove(At("run.log"));
    const SignalledRun run = RunAndSignal(program_.string(), RunArgs(), signal, 0);
    EXPECT_EQ(run.termSignal, 0) << "the signal must not end the program mid-file";
    EXPECT_EQ(run.exitCode, 128 + signal) << run.err;
    const int changed = ChangedFiles();
    EXPECT_LT(changed, kFiles);
    const std::string stopped =
        "Ersetzen abgebrochen: " + std::to_string(changed) + " Dateien verändert.";
    EXPECT_EQ(LastLine(run.err), stopped);
    EXPECT_NE(ReadBytes(At("run.log")).find(stopped + "\r\n"), std::string::npos);
  }
}

TEST_F(SignalProcessTest, SignalIgnoredWhenTheProgramStartsStaysIgnored) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(::strsignal(signal));
    WriteManyFiles();
    const SignalledRun run = RunAndSignal(program_.string(), RunArgs(), signal, signal);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ChangedFiles(), kFiles);
    EXPECT_EQ(LastLine(run.err),
              "Ersetzen beendet: " + std::to_string(kFiles) + " Dateien verändert.");
    EXPECT_EQ(run.err.find("abgebrochen"), std::string::npos);
  }
}

// `tagfeger-cli --list site | head -1`: the reader is gone; the program ends as a program that
// the SIGPIPE ended would, but after the file in hand and without a word. (The filter does the
// same: ExitStatusProcessTest.)
TEST_F(SignalProcessTest, ClosedPipeOnStandardOutputEndsQuietlyWith141) {
  Write({{"site/a.htm", "alt"}, {"site/b.htm", "alt"}, {"site/c.htm", "alt"}});
  struct Case {
    const char* rule;
    std::vector<std::string> args;
  };
  const std::vector<Case> cases = {
      {"--list", {"--list", "site"}},
      {"--dry-run", {"--dry-run", "--search", "alt", "site"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    std::array<int, 2> pipeFds = {-1, -1};
    ASSERT_EQ(::pipe2(pipeFds.data(), O_CLOEXEC), 0);
    ::close(pipeFds[0]);
    const ChildResult result = Run(c.args, {-1, pipeFds[1]});
    ::close(pipeFds[1]);
    EXPECT_EQ(result.termSignal, 0) << "the program died by the signal";
    EXPECT_EQ(result.exitCode, 141) << result.err;
    EXPECT_EQ(result.err.find("standard output"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("Broken pipe"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("verändert"), std::string::npos) << result.err;
    EXPECT_EQ(ReadBytes(At("site/a.htm")), "alt");
  }
}

}  // namespace
}  // namespace tagfeger::cli::testing
