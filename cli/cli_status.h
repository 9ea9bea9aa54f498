// The outcome of a command-line step: the process exit code and a one-line message.
#pragma once

#include <string>
#include <utility>

namespace tagfeger::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitIoError = 1;        // reading the document or writing the result failed
inline constexpr int kExitUsage = 2;          // bad command line or unreadable option file
inline constexpr int kExitInterrupted = 130;  // stopped by Ctrl-C or SIGTERM after a whole file

// Returned, never thrown. `message` is one line without the program-name prefix; it is empty
// on success.
struct [[nodiscard]] CliStatus {
  int exitCode = kExitSuccess;
  std::string message;

  [[nodiscard]] bool Ok() const { return exitCode == kExitSuccess; }
  static CliStatus Success() { return {}; }
  static CliStatus Usage(std::string text) { return {kExitUsage, std::move(text)}; }
  static CliStatus Io(std::string text) { return {kExitIoError, std::move(text)}; }
};

}  // namespace tagfeger::cli
