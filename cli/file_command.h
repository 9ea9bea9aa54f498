// The file mode of tagfeger-cli: files and folders taken in as a drop on the list, then listed
// or run through the replace run as the window's button does.
#pragma once

#include "cli/cli_options.h"
#include "cli/cli_status.h"

namespace tagfeger::cli {

// Takes options.paths in as one drop (made absolute against the current folder first) with the
// extension list of options.ini in the program folder, ticks every row, then:
// - with options.list, writes the rows' paths to outputFd, one per line in list order, and
//   touches no file;
// - otherwise runs SuchenUndErsetzen over them with the options' texts, mode, case and radius.
//   A dry run writes each file that would change to outputFd and writes no file and no log.
// Messages, panel texts and the progress bar go to errorFd; after a run the last line there is
// the run's status text.
//
// Exit codes: 0 every file succeeded; 1 a file failed, the intake stopped at a path it could not
// examine (nothing is run), a path was refused for holding "?", or outputFd failed; 2 a usage
// error, including a run refused by one of its checks (for instance no file was taken in). A
// status whose message is empty has already told the user on errorFd.
CliStatus RunFileMode(const CliOptions& options, int outputFd, int errorFd);

}  // namespace tagfeger::cli
