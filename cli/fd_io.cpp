// POSIX (and Windows CRT) implementations of the whole-stream reads and writes.
#include "cli/fd_io.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#endif

namespace tagfeger::cli {
namespace {

constexpr std::size_t kInitialCapacity = std::size_t{1} << 16;
// The CRT's read and write take an unsigned int count; POSIX caps single calls near 2 GiB.
constexpr std::size_t kMaxChunk = std::size_t{1} << 30;

// Returns bytes read (0 at end of file) or -1 with errno set.
long long ReadSome(int fd, char* buffer, std::size_t size) {
  const std::size_t chunk = std::min(size, kMaxChunk);
  for (;;) {
#ifdef _WIN32
    const long long n = _read(fd, buffer, static_cast<unsigned>(chunk));
#else
    const long long n = ::read(fd, buffer, chunk);
#endif
    if (n >= 0 || errno != EINTR) return n;
  }
}

long long WriteSome(int fd, const char* buffer, std::size_t size) {
  const std::size_t chunk = std::min(size, kMaxChunk);
#ifdef _WIN32
  return _write(fd, buffer, static_cast<unsigned>(chunk));
#else
  return ::write(fd, buffer, chunk);
#endif
}

// Bytes between the current offset and the end of a regular file; 0 for anything else.
std::size_t RemainingRegularFileSize(int fd) {
#ifdef _WIN32
  struct _stat64 info {};
  if (_fstat64(fd, &info) != 0 || (info.st_mode & _S_IFREG) == 0) return 0;
  const long long offset = _lseeki64(fd, 0, SEEK_CUR);
#else
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  const long long offset = ::lseek(fd, 0, SEEK_CUR);
#endif
  if (offset < 0 || offset >= info.st_size) return 0;
  return static_cast<std::size_t>(info.st_size - offset);
}

// A document too large for memory is reported like any other read failure.
bool Resize(std::string& data, std::size_t size) {
  try {
    data.resize(size);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
}

}  // namespace

std::string IoStatus::Description() const { return std::strerror(errorNumber); }

IoStatus ReadAllFromFd(int fd, std::string& data) {
  const std::size_t expected = RemainingRegularFileSize(fd);
  data.clear();
  if (!Resize(data, expected > 0 ? expected : kInitialCapacity)) return {ENOMEM};
  std::size_t used = 0;
  for (;;) {
    if (used == data.size()) {
      // Full. Probe into a small buffer first, so that a file of exactly the expected size is
      // never given a second, larger buffer.
      std::array<char, 4096> probe{};
      const long long n = ReadSome(fd, probe.data(), probe.size());
      if (n < 0) return {errno};
      if (n == 0) break;
      // Growing by half keeps the peak while copying at 2.5 times the old size.
      if (!Resize(data, data.size() + data.size() / 2 + probe.size())) return {ENOMEM};
      std::memcpy(data.data() + used, probe.data(), static_cast<std::size_t>(n));
      used += static_cast<std::size_t>(n);
      continue;
    }
    const long long n = ReadSome(fd, data.data() + used, data.size() - used);
    if (n < 0) return {errno};
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  data.resize(used);
  return {};
}

IoStatus WriteAllToFd(int fd, std::string_view data) {
  while (!data.empty()) {
    const long long n = WriteSome(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return {errno};
    }
    // A zero-byte write of a non-empty buffer makes no progress; report it rather than spin.
    if (n == 0) return {EIO};
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

IoStatus ReadFileBytes(const std::string& path, std::string& data) {
#ifdef _WIN32
  const int fd = _open(path.c_str(), _O_RDONLY | _O_BINARY);
#else
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
#endif
  if (fd < 0) return {errno};
  const IoStatus status = ReadAllFromFd(fd, data);
#ifdef _WIN32
  _close(fd);
#else
  ::close(fd);
#endif
  return status;
}

void PrepareStandardStreams() {
#ifdef _WIN32
  _setmode(0, _O_BINARY);
  _setmode(1, _O_BINARY);
#else
  std::signal(SIGPIPE, SIG_IGN);
#endif
}

}  // namespace tagfeger::cli
