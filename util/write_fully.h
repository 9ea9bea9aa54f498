// Writing a whole buffer to a file descriptor.
#pragma once

#include <string_view>

namespace tagfeger {

// Writes all of `bytes` to `fd`, going on after short writes and interrupted calls. Returns 0,
// or the error number of the failed write (EIO for a write that makes no progress).
[[nodiscard]] int WriteFully(int fd, std::string_view bytes);

}  // namespace tagfeger
