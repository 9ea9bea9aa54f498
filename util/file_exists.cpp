// Whether a path names a plain, visible file (not a folder, not hidden).
#include "util/file_exists.h"

#include <sys/stat.h>

#include <string>

#include "util/path_parts.h"

namespace tagfeger {
namespace {

bool IsPlainFile(const std::string& path) {
  // Linux has no hidden attribute; a leading dot in the entry's own name is its counterpart.
  if (NameOf(path).starts_with('.')) return false;
  struct stat info {};
  // stat follows symbolic links: a link to a regular file counts, a dangling one fails.
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool FileExists(std::string_view path) noexcept {
  // A NUL byte would silently cut the path short and test some other entry.
  if (path.empty() || path.find('\0') != std::string_view::npos) return false;
  try {
    return IsPlainFile(std::string(path));
  } catch (...) {
    return false;  // only a failed allocation can get here; "not found" is the honest answer
  }
}

}  // namespace tagfeger
