// Whole reads and writes on file descriptors, for standard input and output and option files.
#pragma once

#include <string>
#include <string_view>

#include "cli/cli_status.h"

namespace tagfeger::cli {

// The result of an I/O call: 0 or the errno value of the call that failed.
struct [[nodiscard]] IoStatus {
  int errorNumber = 0;

  [[nodiscard]] bool Ok() const { return errorNumber == 0; }
  [[nodiscard]] std::string Description() const;
};

// Reads from `fd` until end of file into `data` (replaced). For a regular file the buffer is
// sized once to the bytes left from the current offset, so reading a large file needs no
// spare capacity; reading still goes on to end of file in case the file grew. Other inputs
// (pipes, terminals) grow the buffer geometrically. Interrupted reads are retried.
IoStatus ReadAllFromFd(int fd, std::string& data);

// Writes all of `data` to `fd`, continuing after short writes and retrying interrupted ones.
IoStatus WriteAllToFd(int fd, std::string_view data);

// Reads the whole file at `path` (bytes as they are, no newline translation) into `data`.
IoStatus ReadFileBytes(const std::string& path, std::string& data);

// The status for a failed write to standard output: a reader that went away (EPIPE) ends the
// program quietly with kExitBrokenPipe, as sed or cat end by the signal; anything else is an
// I/O error with its one-line message.
[[nodiscard]] CliStatus StandardOutputFailure(const IoStatus& status);

// Makes a write to a closed pipe fail with EPIPE instead of ending the process.
void PrepareStandardStreams();

}  // namespace tagfeger::cli
