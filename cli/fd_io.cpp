// The whole-stream reads and writes, on POSIX file descriptors.
#include "cli/fd_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>
#include <stdexcept>

#include "util/large_pages.h"
#include "util/write_fully.h"

namespace tagfeger::cli {
namespace {

constexpr std::size_t kInitialCapacity = std::size_t{1} << 16;
// Linux moves at most about 2 GiB in one read; larger buffers are read in chunks of 1 GiB.
constexpr std::size_t kMaxChunk = std::size_t{1} << 30;

// Returns bytes read (0 at end of file) or -1 with errno set.
long long ReadSome(int fd, char* buffer, std::size_t size) {
  const std::size_t chunk = std::min(size, kMaxChunk);
  for (;;) {
    const long long n = ::read(fd, buffer, chunk);
    if (n >= 0 || errno != EINTR) return n;
  }
}

// Bytes between the current offset and the end of a regular file; 0 for anything else.
std::size_t RemainingRegularFileSize(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  const long long offset = ::lseek(fd, 0, SEEK_CUR);
  if (offset < 0 || offset >= info.st_size) return 0;
  return static_cast<std::size_t>(info.st_size - offset);
}

// A document too large for memory is reported like any other read failure.
bool Resize(std::string& data, std::size_t size) {
  try {
    ReserveLarge(data, size);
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

IoStatus WriteAllToFd(int fd, std::string_view data) { return {WriteFully(fd, data)}; }

IoStatus ReadFileBytes(const std::string& path, std::string& data) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {errno};
  const IoStatus status = ReadAllFromFd(fd, data);
  ::close(fd);
  return status;
}

CliStatus StandardOutputFailure(const IoStatus& status) {
  if (status.errorNumber == EPIPE) return CliStatus::BrokenPipe();
  return CliStatus::Io("cannot write standard output: " + status.Description());
}

void PrepareStandardStreams() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace tagfeger::cli
