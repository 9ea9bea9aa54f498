// Whether a path names a plain, visible file (not a folder, not hidden).
#include "util/file_exists.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include <string>

namespace tagfeger {
namespace {

#ifdef _WIN32
bool IsPlainFile(const std::string& path) {
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                                         static_cast<int>(path.size()), nullptr, 0);
  if (length <= 0) return false;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()),
                      wide.data(), length);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  return (attributes &
          (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) == 0;
}
#else
bool IsPlainFile(const std::string& path) {
  // Linux has no hidden attribute; a leading dot in the entry's own name is its counterpart.
  const std::size_t nameStart = path.find_last_of('/') + 1;  // npos + 1 == 0
  if (path.compare(nameStart, 1, ".") == 0) return false;
  struct stat info {};
  // stat follows symbolic links: a link to a regular file counts, a dangling one fails.
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
#endif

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
