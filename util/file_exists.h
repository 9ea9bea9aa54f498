// Whether a path names a plain, visible file (not a folder, not hidden).
#pragma once

#include <string_view>

namespace tagfeger {

// True when path names an existing plain file: a regular file, reached through symbolic links,
// whose own name does not begin with "." (a file inside a hidden folder counts). The empty
// path, a path holding a NUL byte, and any error of the query (missing entry, a file used as a
// folder, a name too long, no permission) give false. No wildcards. Never throws, never
// reports anything.
[[nodiscard]] bool FileExists(std::string_view path) noexcept;

}  // namespace tagfeger
