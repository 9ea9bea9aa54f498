// The outcome of a platform file operation: success, or an error code with its description.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace tagfeger {

// How a failure is told apart where the logic needs to: a path/file access error (no
// permission, locked) or an entry that is not there (vanished, never existed).
enum class FileErrorKind : std::uint8_t {
  None = 0,
  PathFileAccessError = 1,
  NotFound = 2,
  Other = 3,
  // The file was changed by someone else between its read and its replacement.
  ChangedMeanwhile = 4,
  // A search pattern gave up on the file: too many steps, too deep, or too long for it.
  PatternGaveUp = 5
};

// Returned, never thrown. `code` is the platform's error number (errno on Linux),
// `description` the platform's text for it, `path` the path the failing call was given.
struct [[nodiscard]] FileStatus {
  FileErrorKind kind = FileErrorKind::None;
  int code = 0;
  std::string description;
  std::string path;

  [[nodiscard]] bool Ok() const { return kind == FileErrorKind::None; }
  // "<description> [<code>]", the form in which failures are shown and logged.
  // A failure of the program's own (code 0) shows its description alone.
  [[nodiscard]] std::string ErrorText() const {
    return code == 0 ? description : description + " [" + std::to_string(code) + "]";
  }

  static FileStatus Success() { return {}; }
  // The failure of a call on `path` with the platform error number `code`.
  static FileStatus Failure(int code, std::string path);
};

}  // namespace tagfeger
