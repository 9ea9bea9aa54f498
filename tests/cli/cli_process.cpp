// posix_spawn-based runner for process-level tests of tagfeger-cli.
#include "cli_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tagfeger::cli::testing {
namespace {

// Reads in binary mode, so the child's bytes come back unchanged, with no line-ending translation.
std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Creates or truncates a file that only the owner can read or write. O_CLOEXEC keeps the parent's
// descriptor from leaking into the child; the child gets it through dup2, whose new descriptor
// does not carry the flag.
int OpenForCapture(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot create " + path.string());
  return fd;
}

}  // namespace

// mkdtemp overwrites the XXXXXX in the string's own buffer and creates the folder with mode 0700,
// so the path is only stored after it succeeds.
TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tagfeger-cli-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

// The error_code overload keeps the destructor from throwing when removal fails.
TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// The stream is closed before its state is tested, so a write error that only shows when the data
// is flushed at close still throws.
std::string TempFolder::WriteFile(const std::string& name, const std::string& bytes) const {
  const std::filesystem::path path = path_ / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
  return path.string();
}

// An existing file of that name is returned as it is, so later calls with the same folder reuse
// the first link or copy.
std::filesystem::path ProgramIn(const std::filesystem::path& folder) {
  const std::filesystem::path program = folder / "tagfeger-cli";
  if (std::filesystem::exists(program)) return program;
  std::filesystem::create_directories(folder);
  std::error_code error;
  std::filesystem::create_hard_link(TAGFEGER_CLI_PATH, program, error);
  if (error) std::filesystem::copy_file(TAGFEGER_CLI_PATH, program);
  return program;
}

// The static counter gives each run in the process its own capture files, for example run1.out and
// run1.err, then run2.out and run2.err.
ChildResult RunCliProcess(const std::vector<std::string>& args, const ChildFds& fds,
                          const TempFolder& scratch, const ChildPlace& place) {
  static int runNumber = 0;
  const std::string stem = "run" + std::to_string(++runNumber);
  const std::filesystem::path outPath = scratch.Path() / (stem + ".out");
  const std::filesystem::path errPath = scratch.Path() / (stem + ".err");
  // An output of -1 is captured into a file opened here. Any other value, including kClosedFd, is
  // passed through as given.
  const int outFd = fds.output == -1 ? OpenForCapture(outPath) : fds.output;
  const int errFd = OpenForCapture(errPath);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Input of 0 or more is copied onto descriptor 0, -1 opens /dev/null, and kClosedFd closes it.
  // Any other negative value leaves the parent's standard input in place.
  if (fds.input >= 0) posix_spawn_file_actions_adddup2(&actions, fds.input, 0);
  if (fds.input == -1) posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (fds.input == kClosedFd) posix_spawn_file_actions_addclose(&actions, 0);
  if (outFd >= 0) posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  if (outFd == kClosedFd) posix_spawn_file_actions_addclose(&actions, 1);
  posix_spawn_file_actions_adddup2(&actions, errFd, 2);
  if (!place.workingFolder.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, place.workingFolder.c_str());
  }

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The signal set takes effect only together with the POSIX_SPAWN_SETSIGDEF flag that is set
  // below.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv;
  std::string program =
      place.program.empty() ? ProgramIn(scratch.Path() / "program").string() : place.program;
  argv.push_back(program.data());
  // posix_spawn needs mutable char pointers, so the arguments are copied and the pointers taken
  // from that copy.
  std::vector<std::string> argsCopy = args;
  for (std::string& arg : argsCopy) argv.push_back(arg.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int spawnError =
      posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // Only descriptors opened here are closed; the caller's descriptors stay open and remain the
  // caller's to close.
  if (fds.output == -1) ::close(outFd);
  ::close(errFd);
  if (spawnError != 0) throw std::runtime_error("cannot start " + program);

  int status = 0;
  rusage usage{};
  // Retried on EINTR, so a signal arriving in the parent does not lose the child's status.
  while (::wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) throw std::runtime_error("wait4 failed");
  }
  ChildResult result;
  // When the child was killed by a signal, exitCode keeps its default of -1 and termSignal is set
  // instead.
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.termSignal = WTERMSIG(status);
  result.maxRssKb = usage.ru_maxrss;
  if (fds.output == -1) result.out = ReadWholeFile(outPath);
  result.err = ReadWholeFile(errPath);
  return result;
}

ChildResult RunCliOnInput(const std::vector<std::string>& args, const std::string& input,
                          const TempFolder& scratch) {
  static int inputNumber = 0;
  const std::string path = scratch.WriteFile("input" + std::to_string(++inputNumber), input);
  const int inputFd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (inputFd < 0) throw std::runtime_error("cannot open " + path);
  ChildResult result = RunCliProcess(args, {.input = inputFd}, scratch);
  ::close(inputFd);
  return result;
}

// For example, "a\nb" gives 1 + 1 = 2, "a\n" gives 1, and "" gives 0.
int CountLines(const std::string& text) {
  const auto newlines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  return newlines + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

}  // namespace tagfeger::cli::testing
