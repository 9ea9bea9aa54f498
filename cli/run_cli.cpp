// Dispatch of tagfeger-cli: help, version, the filter, and one-line error reports.
#include "cli/run_cli.h"

#include "cli/cli_options.h"
#include "cli/cli_status.h"
#include "cli/fd_io.h"
#include "cli/filter_command.h"

#define TAGFEGER_STRINGIFY_VALUE(x) #x
#define TAGFEGER_STRINGIFY(x) TAGFEGER_STRINGIFY_VALUE(x)

namespace tagfeger::cli {
namespace {

constexpr std::string_view kHelpText =
    R"(Usage: tagfeger-cli --search TEXT [OPTION]... < INPUT > OUTPUT
Reads one document from standard input, replaces the search text and writes the
result to standard output, otherwise byte for byte as read.

  --search TEXT          the text to find (required, not empty)
  --search-file FILE     the text to find: the bytes of FILE, newlines included
  --replace TEXT         the replacement (default: empty, deletes each match)
  --replace-file FILE    the replacement: the bytes of FILE (may be empty)
  --mode text|html|all   replace only between tags, only inside tags, or in the
                         whole document (default: all)
  --match-case           exact matching (default: letter case is ignored)
  --encoding windows-1252|utf-8
                         how the document is read when case is ignored
                         (default: utf-8)
  --radius N             mode all only: replace an occurrence only when the
                         proximity term stands within N bytes before or after
                         it (default 0: no condition)
  --near TEXT            the proximity term for --radius (default: empty,
                         found in any non-empty window)
  --near-file FILE       the proximity term: the bytes of FILE
  --help                 show this help and exit
  --version              show the version and exit

An option's value may also be written as --option=VALUE.
Exit status: 0 success, 1 reading input or writing output failed,
2 usage error (bad option, missing search text, unreadable FILE).
)";

CliStatus WriteText(int fd, std::string_view text) {
  if (const IoStatus status = WriteAllToFd(fd, text); !status.Ok()) {
    return CliStatus::Io("cannot write standard output: " + status.Description());
  }
  return CliStatus::Success();
}

CliStatus Dispatch(std::span<const std::string> args, const StandardFds& fds) {
  CliOptions options;
  if (CliStatus status = ParseCliOptions(args, options); !status.Ok()) return status;
  switch (options.action) {
    case CliAction::Help:
      return WriteText(fds.output, HelpText());
    case CliAction::Version:
      return WriteText(fds.output, VersionLine() + "\n");
    case CliAction::Filter:
      break;
  }
  if (!options.paths.empty()) {
    return CliStatus::Usage("file mode ('" + Printable(options.paths.front()) +
                            "') is not available in this build; pipe the document through "
                            "standard input");
  }
  return RunFilter(options, fds.input, fds.output);
}

}  // namespace

std::string VersionLine() {
  return std::string(kProgramName) +
         " " TAGFEGER_STRINGIFY(TAGFEGER_VERSION_MAJOR) "." TAGFEGER_STRINGIFY(
             TAGFEGER_VERSION_MINOR) "." TAGFEGER_STRINGIFY(TAGFEGER_VERSION_REVISION);
}

std::string_view HelpText() { return kHelpText; }

int RunCli(std::span<const std::string> args, const StandardFds& fds) {
  const CliStatus status = Dispatch(args, fds);
  if (!status.Ok()) {
    // Nothing sensible is left to do when standard error itself fails.
    (void)WriteAllToFd(fds.error, std::string(kProgramName) + ": " + status.message + "\n");
  }
  return status.exitCode;
}

}  // namespace tagfeger::cli
