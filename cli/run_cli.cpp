// Dispatch of tagfeger-cli: help, version, the filter, and one-line error reports.
#include "cli/run_cli.h"

#include "cli/cli_help.h"
#include "cli/cli_options.h"
#include "cli/cli_status.h"
#include "cli/fd_io.h"
#include "cli/file_command.h"
#include "cli/filter_command.h"
#include "cli/undo_command.h"
#include "util/app_folder.h"

#define TAGFEGER_STRINGIFY_VALUE(x) #x
#define TAGFEGER_STRINGIFY(x) TAGFEGER_STRINGIFY_VALUE(x)

namespace tagfeger::cli {
namespace {

CliStatus WriteText(int fd, std::string_view text) {
  if (const IoStatus status = WriteAllToFd(fd, text); !status.Ok()) {
    return StandardOutputFailure(status);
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
  if (options.undo || options.runs) {
    const FilePlaces places = FindFilePlaces();
    if (options.undo && !options.logFile) (void)CreateFolderOf(places.logFile);
    ActivityLog log(places.LogFolder());
    SystemFileOperations files;
    return RunUndoCommand(options, UndoCommandContext{log, files, places.RunsFolder()}, fds);
  }
  if (options.FileMode()) {
    // The file mode's surroundings, for this one command: the log and options.ini where
    // FindFilePlaces says (next to a portable copy, else the desktop's places), and the real
    // file system. The desktop's state folder is made only for a run that logs there.
    const FilePlaces places = FindFilePlaces();
    if (!options.list && !options.dryRun && !options.find && !options.logFile) {
      (void)CreateFolderOf(places.logFile);
    }
    ActivityLog log(places.LogFolder());  // the default log's bare name goes there
    ExtensionFilter extensions;
    extensions.Load(places.OptionsFileToRead());
    if (options.extensions) extensions.SetExtensions(*options.extensions);
    SystemFileOperations files;
    return RunFileMode(options, FileModeContext{log, extensions, files, places.RunsFolder()}, fds);
  }
  return RunFilter(options, fds.input, fds.output);
}

}  // namespace

std::string VersionLine() {
  return std::string(kProgramName) +
         " " TAGFEGER_STRINGIFY(TAGFEGER_VERSION_MAJOR) "." TAGFEGER_STRINGIFY(
             TAGFEGER_VERSION_MINOR) "." TAGFEGER_STRINGIFY(TAGFEGER_VERSION_REVISION);
}

int RunCli(std::span<const std::string> args, const StandardFds& fds) {
  const CliStatus status = Dispatch(args, fds);
  // An empty message: the file mode has told the user already.
  if (!status.Ok() && !status.message.empty()) {
    // Nothing sensible is left to do when standard error itself fails.
    std::string text = std::string(kProgramName) + ": " + status.message + "\n";
    if (status.offerHelp) {
      text += "Try '" + std::string(kProgramName) + " --help' for more information.\n";
    }
    (void)WriteAllToFd(fds.error, text);
  }
  return status.exitCode;
}

}  // namespace tagfeger::cli
