// Whole-file reads and content replacement by write-then-rename, relative to the folder the
// file was read from.
#include "run/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>

#include "run/attribute_copy.h"
#include "run/run_messages.h"
#include "util/large_pages.h"
#include "util/path_parts.h"
#include "util/write_fully.h"

namespace tagfeger {

FileIdentity FileIdentity::Of(const struct stat& info) {
  return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                      static_cast<std::uint64_t>(info.st_ino),
                      static_cast<std::int64_t>(info.st_size),
                      static_cast<std::int64_t>(info.st_mtim.tv_sec),
                      static_cast<std::int64_t>(info.st_mtim.tv_nsec),
                      static_cast<std::int64_t>(info.st_ctim.tv_sec),
                      static_cast<std::int64_t>(info.st_ctim.tv_nsec)};
}

OpenedFile::~OpenedFile() { Reset(); }

OpenedFile::OpenedFile(OpenedFile&& other) noexcept { *this = std::move(other); }

OpenedFile& OpenedFile::operator=(OpenedFile&& other) noexcept {
  if (this != &other) {
    Reset();
    folderFd = std::exchange(other.folderFd, -1);
    fileFd = std::exchange(other.fileFd, -1);
    path = std::move(other.path);
    folderPath = std::move(other.folderPath);
    name = std::move(other.name);
    info = other.info;
    keep = other.keep;
  }
  return *this;
}

void OpenedFile::Reset() {
  if (fileFd >= 0) ::close(fileFd);
  if (folderFd >= 0) ::close(folderFd);
  fileFd = folderFd = -1;
}

namespace {

// Folder and final name of a path as text; "a" lies in ".", "/a" in "/".
std::pair<std::string, std::string> SplitPath(const std::string& path) {
  return {std::string(FolderOf(path)), std::string(NameOf(path))};
}

// Opens the folder and, in it, the file by its name without following a final link.
int OpenIn(const std::string& folder, const std::string& name, OpenedFile& file) {
  file.Reset();
  file.folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that may be searched but not listed can still be worked in by name.
  if (file.folderFd < 0 && errno == EACCES) {
    file.folderFd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  }
  if (file.folderFd < 0) return errno;
  // Opened without blocking, so that a pipe or device that carries a listed name cannot hang
  // the run; O_NONBLOCK does not change reads of regular files.
  file.fileFd =
      ::openat(file.folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (file.fileFd < 0) return errno;
  file.folderPath = folder;
  file.name = name;
  return 0;
}

FileStatus FolderNotWritable(int code, const OpenedFile& file) {
  FileStatus status = FileStatus::Failure(code, file.path);
  status.description = std::string(messages::kFolderNotWritableBefore) + file.folderPath +
                       std::string(messages::kFolderNotWritableMiddle) + status.description;
  return status;
}

// Failures that lie with the folder rather than with the file.
bool IsFolderRefusal(int code) { return code == EACCES || code == EPERM || code == EROFS; }

FileStatus WriteFailure(int code, const OpenedFile& file) {
  return IsFolderRefusal(code) ? FolderNotWritable(code, file)
                               : FileStatus::Failure(code, file.path);
}

constexpr std::string_view kTemporaryMark = ".tagfeger-";

// A dot name keeps the new file out of later drops. The process number tells a later run
// whether the file was left by a process that has ended; the random part makes it unique.
std::string TemporaryName(const std::string& name) {
  static thread_local std::mt19937_64 random{std::random_device{}() ^
                                             static_cast<std::uint64_t>(::getpid())};
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix(kTemporaryMark);
  suffix += std::to_string(::getpid());
  suffix += '-';
  for (int i = 0; i < 8; ++i) suffix += kLetters[random() % (sizeof kLetters - 1)];
  if (name.size() + suffix.size() + 1 > NAME_MAX) return suffix;
  return "." + name + suffix;
}

// The process that made a temporary name, or 0 when the name is none of ours.
pid_t TemporaryOwner(std::string_view entry) {
  if (!entry.starts_with('.')) return 0;
  const std::size_t mark = entry.rfind(kTemporaryMark);
  if (mark == std::string_view::npos) return 0;
  std::string_view rest = entry.substr(mark + kTemporaryMark.size());
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos || dash == 0 || rest.size() - dash - 1 != 8) return 0;
  pid_t pid = 0;
  for (const char c : rest.substr(0, dash)) {
    if (c < '0' || c > '9' || pid > 100000000) return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

// The new file: anonymous while it is written where the file system allows it, so that an
// interrupted run leaves nothing behind; otherwise under a temporary dot name from the start.
struct NewFile {
  int fd = -1;
  std::string name;  // empty while anonymous
  int folderFd = -1;

  ~NewFile() {
    if (fd >= 0) ::close(fd);
    if (!name.empty()) ::unlinkat(folderFd, name.c_str(), 0);
  }
  int Create(int folder, const std::string& target) {
    folderFd = folder;
    fd = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) return 0;
    // File systems without anonymous files say so in several ways.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT) return errno;
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string candidate = TemporaryName(target);
      fd = ::openat(folder, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0600);
      if (fd >= 0) {
        name = std::move(candidate);
        return 0;
      }
      if (errno != EEXIST) return errno;
    }
    return EEXIST;
  }
  // Gives the anonymous file a temporary name in the folder.
  int Link(const std::string& target) {
    if (!name.empty()) return 0;
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string candidate = TemporaryName(target);
      int result =
          ::linkat(AT_FDCWD, procPath.c_str(), folderFd, candidate.c_str(), AT_SYMLINK_FOLLOW);
      // Without /proc, linking by descriptor needs a privilege that root has.
      if (result != 0 && errno == ENOENT) {
        result = ::linkat(fd, "", folderFd, candidate.c_str(), AT_EMPTY_PATH);
      }
      if (result == 0) {
        name = std::move(candidate);
        return 0;
      }
      if (errno != EEXIST) return errno;
    }
    return EEXIST;
  }
};

// The attributes the caller chose for the new version. Owner first, as changing it clears the
// set-id bits; the times last, after every change to the file.
int ApplyOverride(const OpenedFile& file, int fd, ReplaceOutcome& outcome) {
  const AttributeOverride& keep = file.keep;
  if (keep.exactMode) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return errno;
    if ((now.st_uid != keep.owner || now.st_gid != keep.group) &&
        ::fchown(fd, keep.owner, keep.group) != 0) {
      if (outcome.lost.empty()) outcome.lostReason = std::generic_category().message(errno);
      outcome.lost.emplace_back(now.st_uid != keep.owner ? messages::kLostOwner
                                                         : messages::kLostGroup);
    }
    if (::fchmod(fd, keep.mode & 07777) != 0) return errno;
  }
  if (keep.times) {
    const std::array<timespec, 2> times = {keep.accessed, keep.modified};
    if (::futimens(fd, times.data()) != 0) return errno;
  }
  return 0;
}

bool SameAsRead(const struct stat& now, const OpenedFile& file) {
  return FileIdentity::Of(now) == file.Identity();
}

}  // namespace

FileStatus SystemFileOperations::ReadWholeFile(const std::string& path, std::string& content,
                                               OpenedFile& file) {
  content.clear();
  file.Reset();
  file.path = path;
  auto [folder, name] = SplitPath(path);
  int code = OpenIn(folder, name, file);
  if (code == ELOOP) {
    // The name is a symbolic link: the file it leads to is the one read and replaced, and the
    // link stays. Resolved once here; from now on the run works in the target's folder.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return FileStatus::Failure(errno, path);
    std::tie(folder, name) = SplitPath(resolved);
    std::free(resolved);
    code = OpenIn(folder, name, file);
  }
  if (code != 0) {
    file.Reset();
    return FileStatus::Failure(code, path);
  }
  if (::fstat(file.fileFd, &file.info) != 0) {
    code = errno;
    file.Reset();
    return FileStatus::Failure(code, path);
  }
  if (!S_ISREG(file.info.st_mode)) {
    code = S_ISDIR(file.info.st_mode) ? EISDIR : EINVAL;
    file.Reset();
    return FileStatus::Failure(code, path);
  }
  // The length is taken when the read starts; a file that grows meanwhile is read on to its end.
  // One byte more than the size lets the read see the end without growing the buffer.
  content.clear();
  ReserveLarge(content, static_cast<std::size_t>(file.info.st_size) + 1);
  content.resize(static_cast<std::size_t>(file.info.st_size) + 1);
  std::size_t total = 0;
  for (;;) {
    if (total == content.size()) content.resize(content.size() + 65536);
    std::size_t got = 0;
    code = ReadSome(file.fileFd, content.data() + total, content.size() - total, got);
    // A read that fails part-way fails the file: a shortened content must never be written.
    if (code != 0) {
      content.clear();
      file.Reset();
      return FileStatus::Failure(code, path);
    }
    if (got == 0) break;
    total += got;
  }
  content.resize(total);
  return FileStatus::Success();
}

// One open by the whole path, which follows links as ReadWholeFile resolves them, and no folder
// kept open: four calls for a file that has not grown since its status was taken.
FileStatus SystemFileOperations::ReadToSearch(const std::string& path, std::string& content,
                                              struct stat& info) {
  content.clear();
  // Without blocking, so that a pipe or device under a listed name cannot hang the find.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return FileStatus::Failure(errno, path);
  int code = 0;
  if (::fstat(fd, &info) != 0) {
    code = errno;
  } else if (!S_ISREG(info.st_mode)) {
    code = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  if (code == 0) {
    ReserveLarge(content, size + 1);
    content.resize(size + 1);
  }
  std::size_t total = 0;
  while (code == 0) {
    if (total == content.size()) content.resize(content.size() + 65536);
    std::size_t got = 0;
    const std::size_t wanted = content.size() - total;
    code = ReadSome(fd, content.data() + total, wanted, got);
    total += got;
    // A short read that reaches the size the file had is its end; a file that grew is read
    // on until a read gives nothing.
    if (code != 0 || got == 0 || (got < wanted && size > 0 && total >= size)) break;
  }
  ::close(fd);
  if (code != 0) {
    content.clear();
    return FileStatus::Failure(code, path);
  }
  content.resize(total);
  return FileStatus::Success();
}

int SystemFileOperations::ReadSome(int fd, char* buffer, std::size_t size, std::size_t& got) {
  for (;;) {
    const ssize_t result = ::read(fd, buffer, size);
    if (result >= 0) {
      got = static_cast<std::size_t>(result);
      return 0;
    }
    if (errno != EINTR) return errno;
  }
}

int SystemFileOperations::WriteAll(int fd, std::string_view bytes) { return WriteFully(fd, bytes); }

int SystemFileOperations::SyncData(int fd) { return ::fdatasync(fd) == 0 ? 0 : errno; }

int SystemFileOperations::CloseFile(int fd) { return ::close(fd) == 0 ? 0 : errno; }

int SystemFileOperations::StatName(int folderFd, const std::string& name, struct stat& info) {
  return ::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

int SystemFileOperations::RenameOver(int folderFd, const std::string& from, const std::string& to) {
  return ::renameat(folderFd, from.c_str(), folderFd, to.c_str()) == 0 ? 0 : errno;
}

int SystemFileOperations::SyncAll(int fd) { return ::syncfs(fd) == 0 ? 0 : errno; }

FileStatus SystemFileOperations::ReplaceFileContent(const OpenedFile& file,
                                                    std::string_view content, bool syncFile,
                                                    ReplaceOutcome& outcome) {
  outcome = {};
  NewFile created;
  if (const int code = created.Create(file.folderFd, file.name); code != 0) {
    return WriteFailure(code, file);
  }
  if (const int code = WriteAll(created.fd, content); code != 0) {
    return FileStatus::Failure(code, file.path);
  }
  struct stat written {};
  if (const int code = CopyAttributes(file.info, file.fileFd, created.fd, outcome.lost,
                                      outcome.lostReason, written);
      code != 0) {
    return FileStatus::Failure(code, file.path);
  }
  if (const int code = ApplyOverride(file, created.fd, outcome); code != 0) {
    return FileStatus::Failure(code, file.path);
  }
  if (syncFile) {
    if (const int code = SyncData(created.fd); code != 0) {
      return FileStatus::Failure(code, file.path);
    }
  }

  // Another program may have saved the file since it was read: its edit must not be lost.
  struct stat now {};
  if (const int code = StatName(file.folderFd, file.name, now); code != 0) {
    return FileStatus::Failure(code, file.path);
  }
  if (!SameAsRead(now, file)) {
    FileStatus status = FileStatus::Failure(0, file.path);
    status.kind = FileErrorKind::ChangedMeanwhile;
    status.description = std::string(messages::kChangedMeanwhile);
    return status;
  }
  if (const int code = created.Link(file.name); code != 0) return WriteFailure(code, file);
  // close reports the write errors that some file systems (NFS) only notice at the end.
  const int fd = std::exchange(created.fd, -1);
  if (const int code = CloseFile(fd); code != 0) return FileStatus::Failure(code, file.path);
  if (const int code = RenameOver(file.folderFd, created.name, file.name); code != 0) {
    return WriteFailure(code, file);
  }
  created.name.clear();  // it is the file now
  outcome.written = FileIdentity::Of(written);
  return FileStatus::Success();
}

void SystemFileOperations::RemoveLeftovers(int folderFd) {
  const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return;  // a folder that cannot be listed keeps what it holds
  DIR* dir = ::fdopendir(listFd);
  if (dir == nullptr) {
    ::close(listFd);
    return;
  }
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t owner = TemporaryOwner(entry->d_name);
    // Only what an ended process left; a running one is about to rename its file.
    if (owner > 0 && ::kill(owner, 0) != 0 && errno == ESRCH) stale.emplace_back(entry->d_name);
  }
  for (const std::string& name : stale) {
    struct stat info {};
    if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode)) {
      (void)::unlinkat(folderFd, name.c_str(), 0);
    }
  }
  ::closedir(dir);
}

FileStatus SystemFileOperations::SyncFileSystem(int folderFd, const std::string& folderPath) {
  int code = SyncAll(folderFd);
  // A folder opened only by path cannot be synced through; the whole system can.
  if (code == EBADF) {
    ::sync();
    code = 0;
  }
  return code == 0 ? FileStatus::Success() : FileStatus::Failure(code, folderPath);
}

FileOperations& RealFileOperations() {
  static SystemFileOperations operations;
  return operations;
}

}  // namespace tagfeger
