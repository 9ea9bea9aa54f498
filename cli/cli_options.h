// The options of tagfeger-cli and their parser. Parsing reads no file: files named by the
// options are read by the command that runs.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_status.h"
#include "engine/replace.h"

namespace tagfeger::cli {

// What the command line asks for. --help wins over --version, which wins over the filter.
enum class CliAction : std::uint8_t { Filter = 0, Help = 1, Version = 2 };

// Whether --find and --diff colour what they print: Auto colours only a terminal, and not when
// the environment variable NO_COLOR is set and not empty.
enum class ColourChoice : std::uint8_t { Auto = 0, Always = 1, Never = 2 };

// What --find prints for each file with occurrences: every occurrence on a line of its own
// (PATH:LINE:COLUMN:TEXT), the file's number of occurrences (--count), or its name alone
// (--files-with-matches).
enum class FindForm : std::uint8_t { Occurrences = 0, Count = 1, FileNames = 2 };

// A term given either on the command line (--search TEXT) or as the bytes of a file
// (--search-file FILE). The parser rejects a term given both ways.
struct TermArgument {
  std::optional<std::string> text;
  std::optional<std::string> file;

  [[nodiscard]] bool Given() const { return text.has_value() || file.has_value(); }
};

struct CliOptions {
  CliAction action = CliAction::Filter;
  TermArgument search;
  TermArgument replace;  // absent: empty replacement
  TermArgument near;     // absent: empty proximity term
  ReplaceMode mode = ReplaceMode::ModeTextHtml;
  bool matchCase = false;
  std::int32_t radius = 0;  // 0: no proximity condition
  TextEncoding encoding = TextEncoding::Utf8;
  bool encodingGiven = false;      // --encoding applies to standard input only
  std::vector<std::string> paths;  // operands; the filter runs only without them and filesFrom
  // --files-from: a file naming more paths ("-": standard input), read by the file mode.
  std::optional<std::string> filesFrom;
  // -0/--null: the paths of filesFrom, and the names --list and --dry-run print, end with NUL
  // bytes instead of newlines, so that any name survives.
  bool nullSeparated = false;
  // File mode only (with paths):
  bool list = false;    // print the files taken in, change nothing
  bool dryRun = false;  // read and transform every file, write nothing
  bool check = false;   // with dryRun: exit kExitWouldChange when a file would change
  bool quiet = false;   // only errors and the run's status line on standard error
  bool binary = false;  // files with a NUL byte in their first 8 KiB are edited too
  // --ext: the extension list for this command instead of the options file's ("*": every file).
  std::optional<std::string> extensions;
  std::vector<std::string> exclude;  // --exclude: shell patterns of names left out
  bool stopOnError = false;          // end the run at the first file that fails
  bool syncEach = false;             // flush each file to the disk before its rename
  std::optional<std::string> logFile;
  // --diff: a dry run (dryRun is set too) that prints the unified diff of every file that would
  // change, in list order, instead of its name.
  bool diff = false;
  // --word: an occurrence counts only as a whole word (no letter, digit or "_" beside it).
  bool wholeWords = false;
  // --preserve-case: each replacement takes the case of its occurrence (not with matchCase).
  bool keepCase = false;
  // --json: one JSON object per ticked file and a summary object on standard output (JSON
  // Lines) instead of the dry run's list of names.
  bool json = false;
  // The undo journals instead of a run: --undo [ID] undoes a recorded run (undoId empty: the
  // last one), --runs lists them. Neither takes a search text or a path.
  bool undo = false;
  std::string undoId;
  bool runs = false;
  bool keepMtime = false;  // --keep-mtime: a changed file keeps its modification and access time
  // -E/--regex: the search text is a pattern, the replacement may name its groups, and the
  // proximity term is a pattern too.
  bool regex = false;
  // --find (also set by --count and --files-with-matches): report the occurrences instead of
  // replacing them; no file and no log is written.
  bool find = false;
  // --pairs FILE ("-": standard input): a list of pairs replaced in one run instead of one
  // search text and its replacement.
  std::optional<std::string> pairsFile;
  FindForm findForm = FindForm::Occurrences;
  ColourChoice colour = ColourChoice::Auto;  // --color

  // Whether the command works on files and folders rather than as a filter.
  [[nodiscard]] bool FileMode() const { return !paths.empty() || filesFrom.has_value(); }
};

// Parses the arguments after the program name into `options`. Accepts "--name VALUE" and
// "--name=VALUE"; the argument after an option that takes a value is taken as it is, even
// when it starts with "-". "--" ends the options; "-" and anything not starting with "-" is a
// path; -h and -V are --help and --version. An option given twice takes its last value.
// Returns a usage status (exit code 2, with offerHelp set) for an unknown option, a missing or
// malformed value, a term given both as text and as a file, a missing or empty search text
// (except with --list), --list with any option of a run, a proximity term without a radius
// above 0, a radius or proximity term outside --mode all, an option of the file mode without a
// path, --check without --dry-run or --diff, --encoding with a path, --find (or --count,
// --files-with-matches) with an option that replaces or writes (--replace, --dry-run, --diff,
// --check, --log, --sync-each, --keep-mtime), --count with --files-with-matches or either with
// --json, and --color without --find or --diff. `options` is unspecified
// after a failure.
CliStatus ParseCliOptions(std::span<const std::string> args, CliOptions& options);

// Where --help and the man page list an option: with both modes, or under "With PATH only".
enum class OptionGroup : std::uint8_t { Common = 0, FileMode = 1 };

// One option as --help, the man page and the bash completion describe it, from the parser's
// own table: every name of it, short ones first ("-h", "--help"), the placeholder of its value
// ("TEXT", or the choices "text|html|all"; empty: it takes no value), and its help in one
// unwrapped sentence (empty: the option was added without one).
struct OptionDoc {
  std::vector<std::string_view> names;
  std::string_view valueName;
  std::string_view help;
  OptionGroup group = OptionGroup::Common;
};

// Every option once, in the order of the parser's table.
[[nodiscard]] std::vector<OptionDoc> DocumentedOptions();

// Returns text fit for a one-line message: control bytes become \xNN escapes.
[[nodiscard]] std::string Printable(std::string_view text);

}  // namespace tagfeger::cli
