// The outcome of a command-line step: the process exit code and a one-line message.
#pragma once

#include <string>
#include <utility>

namespace tagfeger::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitIoError = 1;      // reading the document or writing the result failed
inline constexpr int kExitUsage = 2;        // bad command line or unreadable option file
inline constexpr int kExitWouldChange = 3;  // --check: a dry run found a file that would change
// --find, as grep counts: 0 something was found, 1 nothing was, 2 an error (a usage error, or a
// file or path that could not be searched) whatever was found.
inline constexpr int kExitNothingFound = 1;
inline constexpr int kExitFindError = 2;
// Stopped by SIGINT, SIGTERM or SIGHUP after a whole file: 128 plus the signal's number, as a
// shell reports a program the signal ended.
inline constexpr int kExitSignalBase = 128;
// The reader of standard output went away: the status a SIGPIPE would give, and no message.
inline constexpr int kExitBrokenPipe = 128 + 13;

// Returned, never thrown. `message` is one line without the program-name prefix; it is empty
// on success.
struct [[nodiscard]] CliStatus {
  int exitCode = kExitSuccess;
  std::string message;
  // A mistake in the command line itself: "Try 'tagfeger-cli --help' ..." follows the message.
  bool offerHelp = false;

  [[nodiscard]] bool Ok() const { return exitCode == kExitSuccess; }
  static CliStatus Success() { return {}; }
  static CliStatus Usage(std::string text) { return {kExitUsage, std::move(text)}; }
  static CliStatus Io(std::string text) { return {kExitIoError, std::move(text)}; }
  static CliStatus BrokenPipe() { return {kExitBrokenPipe, {}}; }
};

}  // namespace tagfeger::cli
