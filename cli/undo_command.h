// tagfeger-cli on the undo journals: --runs lists the recorded runs, --undo undoes one.
#pragma once

#include <string>

#include "cli/cli_options.h"
#include "cli/cli_status.h"
#include "cli/run_cli.h"
#include "run/activity_log.h"
#include "run/file_replace.h"

namespace tagfeger::cli {

// What the journal commands work with; the caller owns it for the command's duration.
struct UndoCommandContext {
  ActivityLog& log;        // an undo logs here (named by --log, else its default file)
  FileOperations& files;   // reads and the safe replacement
  std::string runsFolder;  // where the journals are (FilePlaces::RunsFolder)
};

// --runs: one line per recorded run on fds.output, newest first, fields separated by tabs: the
// run's ID, when it started, the number of files it changed, the search text and the
// replacement (control bytes as \xNN), and "undone" when it has been undone. Exit 0.
//
// --undo [ID]: undoes the run (UndoRun) with a progress bar and messages on fds.error; each file
// changed since the run is named there ("tagfeger-cli: Seit dem Lauf geändert, belassen: PATH"),
// each failure as "tagfeger-cli: PATH: error text", and the last line is "Rückgängig beendet: N
// Dateien wiederhergestellt.". Exit 0 when every file is back, 1 when a file was left alone or
// failed, 0 with a message when there is nothing to undo (no journal, or undone already), 2 for
// an ID that names no journal.
CliStatus RunUndoCommand(const CliOptions& options, const UndoCommandContext& context,
                         const StandardFds& fds);

}  // namespace tagfeger::cli
