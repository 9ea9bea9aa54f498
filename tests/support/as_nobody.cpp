// A child process as the user nobody, and what it reports back through a pipe.
#include "tests/support/as_nobody.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <string_view>
#include <utility>

namespace tagfeger {
namespace {

// The uid and gid that BecomeNobody switches the child to, for the real, effective and saved ids
// alike.
constexpr uid_t kNobody = 65534;

// The first byte the child writes says what the rest is.
constexpr char kResult = 'R';
// Marks the rest of the output as the reason the body was not run; RunInChild turns it into
// skipReason.
constexpr char kSkip = 'S';
// Marks the rest as the text of an exception the body threw, which RunInChild reports as an
// abnormal end.
constexpr char kThrew = 'X';

std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Loops because write may take only part of the data; on EINTR it retries, on any other error or a
// zero write it gives up silently, and the parent then sees only what arrived.
void WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data.remove_prefix(static_cast<std::size_t>(written));
  }
}

// In the child: gives up root for nobody with exactly these supplementary groups.
bool BecomeNobody(const std::vector<gid_t>& groups, std::string& reason) {
  // The supplementary groups go first, while the process is still root: setgroups needs that
  // privilege and would fail after setresuid.
  if (::setgroups(groups.size(), groups.empty() ? nullptr : groups.data()) != 0) {
    reason = ErrnoText("cannot set the groups of user nobody");
    return false;
  }
  // The gid is changed before the uid for the same reason; setting all three ids leaves no saved
  // root id to switch back to.
  if (::setresgid(kNobody, kNobody, kNobody) != 0 || ::setresuid(kNobody, kNobody, kNobody) != 0) {
    reason = ErrnoText("cannot switch to user nobody");
    return false;
  }
  return true;
}

[[noreturn]] void RunChild(int out, const NobodyOptions& options,
                           const std::function<std::string()>& body) {
  std::string reason;
  // Only root switches; a caller that is not root reaches here only with currentUserUnlessRoot,
  // and the body then runs as that user unchanged.
  if (::geteuid() == 0 && !BecomeNobody(options.groups, reason)) {
    WriteAll(out, kSkip + reason);
  } else {
    // An exception must not climb into the test framework, which would go on running the
    // remaining tests in this child.
    try {
      // The tag byte is always written first, so even an empty result sends one byte, which lets
      // the parent tell a result from an exit without output.
      WriteAll(out, kResult + body());
    } catch (const std::exception& error) {
      WriteAll(out, kThrew + std::string(error.what()));
    } catch (...) {
      WriteAll(out, kThrew + std::string("an exception that is no std::exception"));
    }
  }
  ::_exit(0);
}

// Used when the child did not exit 0 after writing; e.g. a body calling exit(3) yields "the child
// exited with status 3 before the body returned", and exit(0) with nothing written gives status 0.
std::string DescribeEnd(int status) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    return "the child was killed by signal " + std::to_string(signal) + " (" + ::strsignal(signal) +
           ")";
  }
  if (WIFEXITED(status)) {
    return "the child exited with status " + std::to_string(WEXITSTATUS(status)) +
           " before the body returned";
  }
  return "the child ended with wait status " + std::to_string(status);
}

NobodyRun<std::string> RunInChild(const NobodyOptions& options,
                                  const std::function<std::string()>& body) {
  NobodyRun<std::string> run;
  // Skips without forking when not root and the caller did not ask for the current user.
  if (::geteuid() != 0 && !options.currentUserUnlessRoot) {
    run.skipReason = WhyNobodyIsOutOfReach();
    return run;
  }
  std::array<int, 2> channel{};
  // O_CLOEXEC keeps both ends out of any program the body executes, so such a program cannot hold
  // the write end open and delay end of file.
  if (::pipe2(channel.data(), O_CLOEXEC) != 0) {
    run.abnormalEnd = ErrnoText("pipe failed");
    return run;
  }
  // The child never returns from RunChild, so only the parent goes on below.
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    RunChild(channel[1], options, body);
  }
  ::close(channel[1]);
  // Reads until end of file before waiting, so a child writing more than the pipe holds does not
  // block; if fork failed, the only write end is already closed, the read ends at once and the
  // failure is reported below.
  std::string output;
  std::array<char, 4096> buffer{};
  for (;;) {
    const ssize_t got = ::read(channel[0], buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    output.append(buffer.data(), static_cast<std::size_t>(got));
  }
  ::close(channel[0]);
  if (child < 0) {
    run.abnormalEnd = ErrnoText("fork failed");
    return run;
  }
  int status = 0;
  pid_t waited = 0;
  // Retries only when a signal interrupted the wait.
  while ((waited = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  if (waited != child) {
    run.abnormalEnd = ErrnoText("waitpid failed");
  } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || output.empty()) {
    run.abnormalEnd = DescribeEnd(status);
  } else if (output.front() == kSkip) {
    run.skipReason = output.substr(1);
  } else if (output.front() == kThrew) {
    run.abnormalEnd = "the body threw: " + output.substr(1);
  } else {
    // Any other first byte is taken as kResult; the tag is stripped.
    run.result = output.substr(1);
  }
  return run;
}

}  // namespace

NobodyRun<std::string> RunAsNobody(const NobodyOptions& options,
                                   const std::function<std::string()>& body) {
  return RunInChild(options, body);
}

NobodyRun<int> RunAsNobody(const NobodyOptions& options, const std::function<int()>& body) {
  // Runs the int body through the string path: e.g. -7 becomes "-7" and is read back as -7; result
  // is set only when the string run produced one.
  NobodyRun<std::string> text = RunInChild(options, [&body] { return std::to_string(body()); });
  NobodyRun<int> run;
  if (text.result) run.result = std::stoi(*text.result);
  run.skipReason = std::move(text.skipReason);
  run.abnormalEnd = std::move(text.abnormalEnd);
  return run;
}

std::string WhyNobodyIsOutOfReach() {
  // Empty exactly when the effective uid is 0, matching the check in RunInChild.
  return ::geteuid() == 0 ? std::string() : "needs root to switch to an unprivileged user";
}

}  // namespace tagfeger
