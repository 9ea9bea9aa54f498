// Whole-file reads and content replacement by write-then-rename.
#include "engine/file_replace.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tagfeger {

#ifdef _WIN32

namespace {
std::wstring Wide(const std::string& utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                    nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}
}  // namespace

FileStatus SystemFileOperations::ReadWholeFile(const std::string& path, std::string& content) {
  content.clear();
  HANDLE h = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return FileStatus::Failure(static_cast<int>(GetLastError()), path);
  LARGE_INTEGER size{};
  GetFileSizeEx(h, &size);
  content.resize(static_cast<std::size_t>(size.QuadPart));
  DWORD got = 0;
  std::size_t total = 0;
  while (total < content.size() &&
         ReadFile(h, content.data() + total, static_cast<DWORD>(content.size() - total), &got,
                  nullptr) &&
         got > 0) {
    total += got;
  }
  content.resize(total);
  CloseHandle(h);
  return FileStatus::Success();
}

FileStatus SystemFileOperations::ReplaceFileContent(const std::string& path,
                                                    std::string_view content) {
  const std::wstring target = Wide(path);
  const std::wstring temp = target + L".tagfeger-new";
  HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return FileStatus::Failure(static_cast<int>(GetLastError()), path);
  DWORD written = 0;
  const BOOL ok = WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &written,
                            nullptr);
  CloseHandle(h);
  if (!ok || written != content.size()) {
    const int code = static_cast<int>(GetLastError());
    DeleteFileW(temp.c_str());
    return FileStatus::Failure(code, path);
  }
  // The old file's read-only, hidden and system attributes would block the replacement.
  SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    const int code = static_cast<int>(GetLastError());
    DeleteFileW(temp.c_str());
    return FileStatus::Failure(code, path);
  }
  return FileStatus::Success();
}

int SystemFileOperations::WriteAll(int, std::string_view) { return 0; }
int SystemFileOperations::CloseFile(int) { return 0; }
int SystemFileOperations::RenameOver(const std::string&, const std::string&) { return 0; }

#else

FileStatus SystemFileOperations::ReadWholeFile(const std::string& path, std::string& content) {
  content.clear();
  // Opened without blocking, so that a pipe or device that carries a listed name cannot hang
  // the run; anything but a regular file is refused before a byte is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return FileStatus::Failure(errno, path);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int code = errno;
    ::close(fd);
    return FileStatus::Failure(code, path);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return FileStatus::Failure(S_ISDIR(info.st_mode) ? EISDIR : EINVAL, path);
  }
  // O_NONBLOCK stays: it does not change reads of regular files.
  // The length is taken when the read starts; a file that grows meanwhile is read on to its end.
  // One byte more than the size lets the read see the end without growing the buffer.
  content.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t total = 0;
  for (;;) {
    if (total == content.size()) content.resize(content.size() + 65536);
    const ssize_t got = ::read(fd, content.data() + total, content.size() - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int code = errno;
      ::close(fd);
      content.clear();
      return FileStatus::Failure(code, path);
    }
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  content.resize(total);
  ::close(fd);
  return FileStatus::Success();
}

int SystemFileOperations::WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return errno;
    if (put == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return 0;
}

int SystemFileOperations::CloseFile(int fd) { return ::close(fd) == 0 ? 0 : errno; }

int SystemFileOperations::RenameOver(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

FileStatus SystemFileOperations::ReplaceFileContent(const std::string& path,
                                                    std::string_view content) {
  // A symbolic link stays a link: the file it points to is the one replaced.
  std::string target = path;
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return FileStatus::Failure(errno, path);
  if (S_ISLNK(info.st_mode)) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return FileStatus::Failure(errno, path);
    target = resolved;
    std::free(resolved);
    if (::stat(target.c_str(), &info) != 0) return FileStatus::Failure(errno, path);
  }
  if (!S_ISREG(info.st_mode)) return FileStatus::Failure(EISDIR, path);

  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  // A dot name keeps the new file out of later drops; the X's make it unique.
  std::string temp = (slash == std::string::npos ? std::string() : folder) + "." + name + ".tagfeger-XXXXXX";
  if (name.size() + 17 > NAME_MAX) temp = folder + ".tagfeger-XXXXXX";
  std::vector<char> pattern(temp.begin(), temp.end());
  pattern.push_back('\0');
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return FileStatus::Failure(errno, path);
  temp.assign(pattern.data());

  auto fail = [&](int code, bool open) {
    if (open) ::close(fd);
    ::unlink(temp.c_str());
    return FileStatus::Failure(code, path);
  };
  if (const int code = WriteAll(fd, content); code != 0) return fail(code, true);
  // Permission bits as before, plus owner write: clearing the read-only attribute.
  if (::fchmod(fd, (info.st_mode & 07777) | S_IWUSR) != 0) return fail(errno, true);
  // Only a privileged process may give the file away; elsewhere the new file keeps ours.
  static const uid_t ownUser = ::geteuid();
  static const gid_t ownGroup = ::getegid();
  if ((info.st_uid != ownUser || info.st_gid != ownGroup) &&
      ::fchown(fd, info.st_uid, info.st_gid) != 0 && errno != EPERM) {
    return fail(errno, true);
  }
  // close reports the write errors that some file systems (NFS) only notice at the end.
  if (const int code = CloseFile(fd); code != 0) return fail(code, false);
  if (const int code = RenameOver(temp, target); code != 0) return fail(code, false);
  return FileStatus::Success();
}

#endif

FileOperations& RealFileOperations() {
  static SystemFileOperations operations;
  return operations;
}

}  // namespace tagfeger
