// Platform error numbers turned into FileStatus values.
#include "util/file_status.h"

#include <cerrno>
#include <system_error>

namespace tagfeger {

FileStatus FileStatus::Failure(int code, std::string path) {
  // Unlisted codes, even 0, stay Other, so a Failure is never Ok().
  FileErrorKind kind = FileErrorKind::Other;
  if (code == EACCES || code == EPERM) {
    kind = FileErrorKind::PathFileAccessError;
  } else if (code == ENOENT || code == ENOTDIR) {
    kind = FileErrorKind::NotFound;
  }
  std::string description = std::generic_category().message(code);
  return FileStatus{kind, code, std::move(description), std::move(path)};
}

}  // namespace tagfeger
