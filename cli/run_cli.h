// The whole command: parse the arguments, then show help or the version, or run the filter or
// the file mode.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tagfeger::cli {

inline constexpr std::string_view kProgramName = "tagfeger-cli";

// The standard descriptors the command uses; tests may pass others.
struct StandardFds {
  int input = 0;
  int output = 1;
  int error = 2;
};

// "tagfeger-cli 4.5.114", from the build's version numbers.
[[nodiscard]] std::string VersionLine();

// Runs the command for `args` (the arguments after the program name) and returns the exit
// code: 0 success, 1 input or output failure (or a failed file), 2 usage error, 141 standard
// output closed by its reader (no message), 128 plus a signal's number for a run stopped by
// it. A failure of the filter or of the command line writes exactly one line, "tagfeger-cli: "
// and the message, to fds.error; the file mode writes its messages as it goes (RunFileMode).
int RunCli(std::span<const std::string> args, const StandardFds& fds = {});

}  // namespace tagfeger::cli
