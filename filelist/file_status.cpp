// Platform error numbers turned into FileStatus values.
#include "filelist/file_status.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

namespace tagfeger {

// Sorts the platform error number into a kind, keeping the number itself so that callers can still
// test it (ResolveLink compares it with ENOENT and ELOOP). Any code not listed here becomes Other.
FileStatus FileStatus::Failure(int code, std::string path) {
  FileErrorKind kind = FileErrorKind::Other;
#ifdef _WIN32
  if (code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION ||
      code == ERROR_LOCK_VIOLATION) {
    kind = FileErrorKind::PathFileAccessError;
  } else if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) {
    kind = FileErrorKind::NotFound;
  }
  // Windows codes are system error codes, so the system category gives their message.
  std::string description = std::system_category().message(code);
#else
  if (code == EACCES || code == EPERM) {
    kind = FileErrorKind::PathFileAccessError;
  } else if (code == ENOENT || code == ENOTDIR) {
    kind = FileErrorKind::NotFound;
  }
  // errno values take their message from the generic category.
  std::string description = std::generic_category().message(code);
#endif
  return FileStatus{kind, code, std::move(description), std::move(path)};
}

}  // namespace tagfeger
