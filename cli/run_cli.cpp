// Dispatch of tagfeger-cli: help, version, the filter, and one-line error reports.
#include "cli/run_cli.h"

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

constexpr std::string_view kHelpText =
    R"(Usage: tagfeger-cli --search TEXT [OPTION]... < INPUT > OUTPUT
  or:  tagfeger-cli --search TEXT [OPTION]... PATH...
  or:  tagfeger-cli --list PATH...
  or:  tagfeger-cli --undo [ID]
  or:  tagfeger-cli --runs
Without PATH: reads one document from standard input, replaces the search text
and writes the result to standard output, otherwise byte for byte as read.
With PATH: takes the files and folders in as a drop on Tagfeger's list (folders
with all subfolders; from folders only the endings listed in options.ini or
given with --ext, by default htm,html,shtml,asp,php,php3, while a file named as
PATH is taken whatever its ending; no _vti_ folders, no names starting with "."), then replaces in place in every file whose content changes, from the
last file of the list to the first, and logs the run.

  --search TEXT          the text to find (required, not empty)
  --search-file FILE     the text to find: the bytes of FILE, newlines included
  --replace TEXT         the replacement (default: empty, deletes each match)
  --replace-file FILE    the replacement: the bytes of FILE (may be empty)
  --mode text|html|all   replace only between tags, only inside tags, or in the
                         whole document (default: all)
  --match-case           exact matching (default: letter case is ignored)
  --encoding windows-1252|utf-8
                         how standard input is read when case is ignored
                         (default: utf-8; not with PATH: each file's own
                         encoding is detected)
  --radius N             mode all only: replace an occurrence only when the
                         proximity term stands within N bytes before or after
                         it (default 0: no condition)
  --near TEXT            the proximity term for --radius (default: empty,
                         found in any non-empty window)
  --near-file FILE       the proximity term: the bytes of FILE
  -h, --help             show this help and exit
  -V, --version          show the version and exit

With PATH only:
  --list                 print the files taken in, one per line in list order,
                         and change nothing (no search text needed)
  --dry-run              read every file and print each one that would change;
                         write no file and no log; the last line reads
                         "Probelauf beendet: N Dateien würden verändert."
  --check                with --dry-run: exit with 3 when a file would change
  --log FILE             append the log to FILE (default: Tagfeger.txt next to
                         the program); refused when FILE cannot be appended
                         to, and a line lost during the run fails it
  --stop-on-error        stop at the first file that fails (default: report it
                         and go on)
  --ext LIST             the endings to take from folders, comma-separated as in
                         options.ini, instead of its list ("*": every file)
  --exclude GLOB         leave out files and folders whose names match GLOB
                         (may be given more than once)
  --binary               edit files with a NUL byte in their first 8 KiB too
                         (without it they are passed over, as are UTF-16 files)
  -q, --quiet            print only errors and the run's last line
  --files-from FILE      take the paths named in FILE as well, one per line
                         ("-": standard input)
  -0, --null             paths in --files-from end with NUL bytes, and --list
                         and --dry-run end each name with a NUL byte
  --sync-each            flush each file to the disk before it replaces the old
                         one (default: flush once at the end of the run; also
                         set by Sync=file in section [Write] of options.ini)
  --keep-mtime           a changed file keeps its modification and access time

Undo: every run that changes files first records their old contents in a
journal in runs/ beside the log (Runs=N in section [Undo] of options.ini keeps
the last N runs, default 10; Runs=0 records none).
  --runs                 list the recorded runs, newest first: ID, time, files
                         changed, search text and replacement, tab-separated,
                         and "undone" for a run undone already
  --undo [ID]            undo the last run, or the run ID: every file that
                         still holds what the run wrote gets its old content,
                         permissions and times back; a file changed since is
                         named and left as it is (exit status 1)

With PATH, TEXT is UTF-8 and is written in each file's own encoding; when any
term comes from a FILE, all terms are used as raw bytes in every file.
Messages go to standard error, each starting with "tagfeger-cli: ", one line
per file that fails ("tagfeger-cli: PATH: error text [code]"); the last line
after a run, without the program's name, is "Ersetzen beendet: N Dateien
verändert.".

An option's value may also be written as --option=VALUE; given twice, the last
value counts. --near and --radius go with --mode all only, --near only with a
radius above 0; --list takes no other option.
A path that cannot be examined (no permission, gone, too long) is named on one
line, "tagfeger-cli: PATH: reason", and the rest is taken in and processed.

Exit status: 0 success, 1 reading input or writing output failed, or (with
PATH) a file failed, a path could not be examined, or the log lost a line,
2 usage error (bad option, missing search text, unreadable FILE, or with PATH
a run refused by its checks, such as no file taken in or a journal that
cannot be written; with --undo an ID that names no run), 3 with --check a file
would change, 141 standard output was closed by its reader, 128+N stopped by
signal N (SIGINT, SIGTERM, SIGHUP) after a whole file; the last line then
reads "Ersetzen abgebrochen: N Dateien verändert.". --undo exits with 1 when a
file was left alone or could not be restored, and with 0 when every file is
back or there is nothing to undo; its last line reads "Rückgängig beendet: N
Dateien wiederhergestellt.".
)";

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
    if (!options.list && !options.dryRun && !options.logFile) (void)CreateFolderOf(places.logFile);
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

std::string_view HelpText() { return kHelpText; }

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
