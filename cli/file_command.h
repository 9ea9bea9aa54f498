// The file mode of tagfeger-cli: files and folders taken in as a drop on the list, then listed
// or run through the replace run as the window's button does.
#pragma once

#include <string>

#include "cli/cli_options.h"
#include "cli/cli_status.h"
#include "cli/run_cli.h"
#include "filelist/extension_filter.h"
#include "run/activity_log.h"
#include "run/file_replace.h"

namespace tagfeger::cli {

// What the file mode works with. The caller (RunCli) owns all three for the command's duration.
struct FileModeContext {
  ActivityLog& log;  // bare names and the default Tagfeger.txt go into its program folder
  const ExtensionFilter& extensions;  // loaded: the endings the intake takes, the options file
  FileOperations& files;
  // Where a run keeps its undo journal (FilePlaces::RunsFolder); empty: no journal.
  std::string runsFolder;
};

// Takes options.paths, then the paths named by --files-from (read from fds.input for "-"), in as
// one drop (made absolute against the current folder first) with the
// extension list of context.extensions, ticks every row, then:
// - with options.list, writes the rows' paths to outputFd, one per line in list order, and
//   touches no file;
// - with options.find, finds the search text in them and prints the occurrences to outputFd
//   (RunFindCommand), writing no file and no log, standard error holding only failures; a path
//   the intake could not examine makes the status kExitFindError, whatever was found;
// - otherwise runs SuchenUndErsetzen over them with the options' texts, mode, case and radius.
//   It logs to context.log, named by --log or else kLogFileName, and changes files through
//   context.files; [Write] Sync=file in the options file counts as --sync-each. A --log that
//   cannot be appended to is a usage error before the intake; a line it loses during the run
//   is named once on errorFd and makes the status 1; the default log that cannot be written
//   is one warning. A dry run writes each file that would change to outputFd and writes no
//   file and no log.
// Messages, panel texts and the progress bar go to errorFd; after a run the last line there is
// the run's status text.
//
// A path the intake cannot examine is named on errorFd ("tagfeger-cli: PATH: reason") and the
// rest is taken in and processed; "?" is an ordinary character in names.
//
// Exit codes: 0 every file succeeded; 1 a file failed, a path could not be examined, outputFd
// failed, or a --log lost a line; 3 with --check a file would change; 2 a usage error,
// including a run refused by one of its checks (for instance no file was taken in); 141
// outputFd's reader went away (the run ends after the file in hand, quietly); 128 plus the
// signal's number when SIGINT, SIGTERM or SIGHUP stopped the run after the file in hand (a
// signal ignored when the program started stays ignored). A status whose message is empty has
// already told the user on errorFd.
CliStatus RunFileMode(const CliOptions& options, const FileModeContext& context,
                      const StandardFds& fds);

}  // namespace tagfeger::cli
