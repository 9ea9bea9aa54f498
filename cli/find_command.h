// tagfeger-cli --find: a find over the files taken in, printed as grep and ripgrep print.
#pragma once

#include <functional>
#include <optional>

#include "cli/cli_options.h"
#include "cli/cli_status.h"
#include "cli/console_view.h"
#include "filelist/extension_filter.h"
#include "run/batch_run.h"
#include "run/file_replace.h"

namespace tagfeger::cli {

// What the find works with; the caller owns all of it for the command's duration.
struct FindCommandContext {
  ConsoleView& view;  // the ticked rows, the search settings, errors on standard error
  FileOperations& files;
  const ExtensionFilter& extensions;  // its options file gives the pattern limits
  int outputFd = 1;
  // The signal that asked the command to stop (SIGINT, SIGTERM, SIGHUP), or 0.
  std::function<int()> pendingSignal;
};

// Finds the search text in every ticked row of context.view, in list order, and prints on
// context.outputFd, by options.findForm and options.json, each occurrence
// ("PATH:LINE:COLUMN:TEXT"), each file's count ("PATH:N") or name, or JSON Lines with a summary;
// PATH is the row's path as --list prints it; coloured by options.colour. Nothing else reaches
// standard output, and standard error only the failures: "tagfeger-cli: PATH: error text
// [code]" for a file that could not be searched (the rest is searched; with --stop-on-error the
// find ends there) and the message of a check that refuses the find. Writes no file and no log.
// Exit codes: 0 something was found, kExitNothingFound nothing was, kExitFindError a file
// failed or outputFd could not be written, kExitUsage a find refused by its checks,
// kExitBrokenPipe outputFd's reader went away, 128 plus the signal's number after a stop by
// pendingSignal (after the file in hand). The messages are already written: the status's own is
// empty.
CliStatus RunFindCommand(const CliOptions& options,
                         std::optional<ReplaceRunOptions::RawTexts> rawTexts,
                         const FindCommandContext& context);

}  // namespace tagfeger::cli
