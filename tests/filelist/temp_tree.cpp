// Temporary folders and an unprivileged child process for the file-list tests.
#include "tests/filelist/temp_tree.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace tagfeger {
namespace fs = std::filesystem;

TempTree::TempTree() {
  std::string pattern = (fs::temp_directory_path() / "tagfeger-filelist-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
}

TempTree::~TempTree() {
  std::error_code error;
  // Folders made unreadable by a test must be opened again before they can be removed.
  for (auto it = fs::recursive_directory_iterator(root_, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_directory(error) && !it->is_symlink(error)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
  }
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, error);
  fs::remove_all(root_, error);
}

std::string TempTree::Path(std::string_view relative) const {
  return root_ + "/" + std::string(relative);
}

void TempTree::AddFile(std::string_view relative, std::string_view content) const {
  const fs::path path = Path(relative);
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

void TempTree::AddFolder(std::string_view relative) const {
  fs::create_directories(Path(relative));
}

void TempTree::AddSymlink(std::string_view relative, std::string_view target) const {
  const fs::path path = Path(relative);
  fs::create_directories(path.parent_path());
  fs::create_symlink(fs::path(std::string(target)), path);
}

void TempTree::SetMode(std::string_view relative, unsigned mode) const {
  fs::permissions(Path(relative), static_cast<fs::perms>(mode));
}

void TempTree::Remove(std::string_view relative) const { fs::remove_all(Path(relative)); }

namespace {

constexpr char kSkipMarker = '\x01';

bool DropToNobody(std::string& reason) {
  constexpr uid_t kNobody = 65534;
  if (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
      setresuid(kNobody, kNobody, kNobody) != 0) {
    reason = std::string("cannot switch to user nobody: ") + std::strerror(errno);
    return false;
  }
  return true;
}

void WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = write(fd, data.data(), data.size());
    if (written <= 0) return;
    data.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

std::optional<std::string> RunUnprivileged(const std::function<std::string()>& body,
                                           std::string& skipReason) {
  std::array<int, 2> channel{};
  if (pipe(channel.data()) != 0) {
    skipReason = "pipe failed";
    return std::nullopt;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    std::string reason;
    if (geteuid() == 0 && !DropToNobody(reason)) {
      WriteAll(channel[1], std::string(1, kSkipMarker) + reason);
    } else {
      WriteAll(channel[1], body());
    }
    // _exit: the child must not run the test framework's or the sanitizers' exit handlers.
    _exit(0);
  }
  close(channel[1]);
  std::string output;
  std::array<char, 4096> buffer{};
  ssize_t got = 0;
  while ((got = read(channel[0], buffer.data(), buffer.size())) > 0) {
    output.append(buffer.data(), static_cast<std::size_t>(got));
  }
  close(channel[0]);
  int status = 0;
  if (child < 0) {
    skipReason = "fork failed";
    return std::nullopt;
  }
  // A crash of the code under test must fail the test, not skip it: report it as the output.
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return "child process ended abnormally, status " + std::to_string(status);
  }
  if (!output.empty() && output.front() == kSkipMarker) {
    skipReason = output.substr(1);
    return std::nullopt;
  }
  return output;
}

}  // namespace tagfeger
