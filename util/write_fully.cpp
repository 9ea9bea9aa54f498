// A write loop that every writer of whole buffers shares.
#include "util/write_fully.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace tagfeger {

int WriteFully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return errno;
    // A write of a non-empty buffer that moves nothing would repeat for ever.
    if (put == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return 0;
}

}  // namespace tagfeger
