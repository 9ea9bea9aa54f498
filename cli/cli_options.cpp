// Parses the command line of tagfeger-cli from a table of options.
#include "cli/cli_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

namespace tagfeger::cli {
namespace {

// The values index SeenOptions, and an alias shares the id of its long option, so -q and --quiet
// count there as the same option.
enum class OptionId : std::uint8_t {
  Search = 0,
  SearchFile = 1,
  Replace = 2,
  ReplaceFile = 3,
  Near = 4,
  NearFile = 5,
  Mode = 6,
  MatchCase = 7,
  Radius = 8,
  Encoding = 9,
  Help = 10,
  Version = 11,
  List = 12,
  DryRun = 13,
  Log = 14,
  StopOnError = 15,
  SyncEach = 16,
  Check = 17,
  Quiet = 18,
  FilesFrom = 19,
  Null = 20,
  Binary = 21,
  Ext = 22,
  Exclude = 23,
  Diff = 24,
  Word = 25,
  Json = 26,
  Undo = 27,
  Runs = 28,
  KeepMtime = 29,
  Regex = 30,
  Find = 31,
  Count = 32,
  FilesWithMatches = 33,
  Color = 34,
  Pairs = 35,
  PreserveCase = 36,
};

// One name of an option. Its row is also all that --help, the man page and the bash
// completion know of it (cli_help.cpp): a new option needs only its row here and its case in
// ApplyOption. An alias (-h) leaves valueName and help empty; its option's row has them.
struct OptionSpec {
  // Matched whole and exactly, dashes included: a prefix such as "--sea" is no option.
  std::string_view name;
  // Aliases share this id with their long option; ApplyOption switches on it and DocumentedOptions
  // merges rows by it.
  OptionId id;
  // A value comes after "=" in the same argument, or else from the next argument, whatever that
  // one starts with.
  bool takesValue;
  std::string_view valueName = {};  // "TEXT", or the choices "text|html|all"
  std::string_view help = {};       // one sentence, unwrapped
  // Decides which list the option appears in: the general one or the one for runs with PATH.
  OptionGroup group = OptionGroup::Common;
  // For these rows takesValue stays false, so a bare --color or --undo applies with an empty value
  // and the next argument stays an operand.
  bool optionalValue = false;  // only as --name=VALUE
};

constexpr OptionGroup kFileMode = OptionGroup::FileMode;

// The order of the rows is the order of the options in --help and the man page, taken from the
// first row of each id; each long name stands before its short aliases, so OptionName and
// CheckJournalOptions name the long form.
constexpr std::array kOptionTable = {
    OptionSpec{"--search", OptionId::Search, true, "TEXT",
               "the text to find (required, not empty)"},
    OptionSpec{"--search-file", OptionId::SearchFile, true, "FILE",
               "the text to find: the bytes of FILE, newlines included"},
    OptionSpec{"--replace", OptionId::Replace, true, "TEXT",
               "the replacement (default: empty, deletes each match)"},
    OptionSpec{"--replace-file", OptionId::ReplaceFile, true, "FILE",
               "the replacement: the bytes of FILE (may be empty)"},
    OptionSpec{"--near", OptionId::Near, true, "TEXT",
               "the proximity term for --radius (default: empty, found in any non-empty window)"},
    OptionSpec{"--near-file", OptionId::NearFile, true, "FILE",
               "the proximity term: the bytes of FILE"},
    OptionSpec{"--mode", OptionId::Mode, true, "text|html|all|visible",
               "replace only between tags, only inside tags, in the whole document (default: "
               "all), or only in the text a browser shows: as text, but never in server code "
               "(<?...?>, <%...%>), comments, <script> or <style> contents, nor in quoted "
               "attribute values"},
    OptionSpec{"--match-case", OptionId::MatchCase, false, "",
               "exact matching (default: letter case is ignored)"},
    OptionSpec{"--radius", OptionId::Radius, true, "N",
               "mode all only: replace an occurrence only when the proximity term stands within N "
               "bytes before or after it (default 0: no condition)"},
    OptionSpec{"--encoding", OptionId::Encoding, true, "windows-1252|utf-8",
               "how standard input is read when case is ignored (default: utf-8; not with PATH: "
               "each file's own encoding is detected)"},
    OptionSpec{"--help", OptionId::Help, false, "", "show this help and exit"},
    OptionSpec{"-h", OptionId::Help, false},
    OptionSpec{"--version", OptionId::Version, false, "", "show the version and exit"},
    OptionSpec{"-V", OptionId::Version, false},
    OptionSpec{"--list", OptionId::List, false, "",
               "print the files taken in, one per line in list order, and change nothing (no "
               "search text needed)",
               kFileMode},
    OptionSpec{"--dry-run", OptionId::DryRun, false, "",
               "read every file and print each one that would change; write no file and no log; "
               "the last line reads \"Probelauf beendet: N Dateien würden verändert.\"",
               kFileMode},
    OptionSpec{"--log", OptionId::Log, true, "FILE",
               "append the log to FILE (default: the program's log, see Files); refused when "
               "FILE cannot be appended to, and a line lost during the run fails it",
               kFileMode},
    OptionSpec{"--stop-on-error", OptionId::StopOnError, false, "",
               "stop at the first file that fails (default: report it and go on)", kFileMode},
    OptionSpec{"--sync-each", OptionId::SyncEach, false, "",
               "flush each file to the disk before it replaces the old one (default: flush once "
               "at the end of the run; also set by Sync=file in section [Write] of options.ini)",
               kFileMode},
    OptionSpec{"--check", OptionId::Check, false, "",
               "with --dry-run: exit with 3 when a file would change", kFileMode},
    OptionSpec{"--quiet", OptionId::Quiet, false, "", "print only errors and the run's last line",
               kFileMode},
    OptionSpec{"-q", OptionId::Quiet, false},
    OptionSpec{"--files-from", OptionId::FilesFrom, true, "FILE",
               "take the paths named in FILE as well, one per line (\"-\": standard input)",
               kFileMode},
    OptionSpec{"--null", OptionId::Null, false, "",
               "paths in --files-from end with NUL bytes, and --list, --dry-run and --find end "
               "each name with a NUL byte",
               kFileMode},
    OptionSpec{"-0", OptionId::Null, false},
    OptionSpec{"--binary", OptionId::Binary, false, "",
               "edit (with --find: search) files with a NUL byte in their first 8 KiB too "
               "(without it they are passed over, as are UTF-16 files)",
               kFileMode},
    OptionSpec{"--ext", OptionId::Ext, true, "LIST",
               "the endings to take from folders, comma-separated as in options.ini, instead of "
               "its list (\"*\": every file)",
               kFileMode},
    OptionSpec{"--exclude", OptionId::Exclude, true, "GLOB",
               "leave out files and folders whose names match GLOB (may be given more than once)",
               kFileMode},
    OptionSpec{"--diff", OptionId::Diff, false, "",
               "like --dry-run, but print a unified diff of every file that would change, in list "
               "order (\"--- a/PATH\", \"+++ b/PATH\", PATH relative to the current folder when "
               "the file lies below it, three lines of context, bytes as they are); `patch -p1` "
               "applied to an untouched copy gives what the run would write; coloured as "
               "--color says",
               kFileMode},
    OptionSpec{"--word", OptionId::Word, false, "",
               "an occurrence counts only as a whole word: no letter, digit or \"_\" just before "
               "or after it (letters of the file's encoding)"},
    OptionSpec{"--preserve-case", OptionId::PreserveCase, false, "",
               "keep the case: an occurrence in capitals gets the replacement in capitals, one in "
               "small letters in small letters, one with a capital first letter and the rest "
               "small with a capital first letter; any other one gets it as given (letters of "
               "the file's encoding, ß stays ß in capitals unless the file holds ẞ; with --regex "
               "the whole match decides); not with --match-case"},
    OptionSpec{"--json", OptionId::Json, false, "",
               "print on standard output one JSON object per ticked file (path, status "
               "changed|unchanged|failed|skipped, replacements, reason, error), then a summary "
               "object, one per line, instead of --dry-run's names; with --find one object per "
               "occurrence, then a summary; a path byte that is not UTF-8 is written as "
               "\\udc80..\\udcff",
               kFileMode},
    OptionSpec{"--undo", OptionId::Undo, false, "",
               "undo the last recorded run, or with --undo ID the run ID (see --runs): each file "
               "still as the run left it gets its old content, mode and times back; a file "
               "changed since is left alone and named (exit status 1)",
               OptionGroup::Common, true},
    OptionSpec{"--runs", OptionId::Runs, false, "",
               "list the recorded runs, newest first: id, time, search and replacement texts, "
               "files changed"},
    OptionSpec{"--keep-mtime", OptionId::KeepMtime, false, "",
               "a changed file keeps its modification time (to the nanosecond) and its access "
               "time",
               kFileMode},
    OptionSpec{"--regex", OptionId::Regex, false, "",
               "the search text is a Perl-compatible regular expression (PCRE2), matched within "
               "the stretches of the mode, each one as a subject of its own; the replacement may "
               "use $0 to $99, ${name}, $$ and the case changes \\U, \\L, \\u, \\l and "
               "\\E; the proximity term is a pattern too; an invalid pattern is a usage error "
               "naming its position"},
    OptionSpec{"-E", OptionId::Regex, false},
    OptionSpec{"--pairs", OptionId::Pairs, true, "FILE",
               "replace a list of pairs in one run, instead of --search and --replace: one pair "
               "a line, SEARCH<TAB>REPLACEMENT, with a third column regex for a pattern row; "
               "\\t, \\n, \\r and \\\\ stand for a tab, a line feed, a carriage return "
               "and a backslash, any other backslash stays as written, \\# starts a search with "
               "#; blank lines and lines starting with # are skipped. In each file the pairs "
               "apply in order, each to what the ones before made; the file is written, "
               "journalled and counted once. FILE - reads the list from standard input; with "
               "--find each pair's search text is found",
               kFileMode},
    OptionSpec{"--find", OptionId::Find, false, "",
               "find without replacing: print each occurrence as PATH:LINE:COLUMN:TEXT (PATH as "
               "--list prints it, LINE and COLUMN from 1, COLUMN in bytes, TEXT the bytes of the "
               "line without its line break); with --json one object per occurrence; write no "
               "file and no log; exit status 0 when something was found, 1 when nothing was, 2 "
               "on an error, such as a file that could not be read",
               kFileMode},
    OptionSpec{"--count", OptionId::Count, false, "",
               "with --find (implied): print PATH:N for each file with N occurrences", kFileMode},
    OptionSpec{"--files-with-matches", OptionId::FilesWithMatches, false, "",
               "with --find (implied): print only the name of each file with an occurrence",
               kFileMode},
    OptionSpec{"-l", OptionId::FilesWithMatches, false},
    OptionSpec{"--color", OptionId::Color, false, "",
               "--color=auto|always|never: colour the output of --find (paths magenta, line and "
               "column numbers green, matches bold red) and of --diff; auto, the default and "
               "--color alone: only when standard output is a terminal and NO_COLOR is unset or "
               "empty",
               kFileMode, true},
};

// A linear scan; nullptr means the name is unknown, which ParseArguments turns into a usage error.
const OptionSpec* FindOption(std::string_view name) {
  for (const OptionSpec& spec : kOptionTable) {
    if (spec.name == name) return &spec;
  }
  return nullptr;
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) about "'" + std::string.
std::string Quoted(std::string_view text) {
  // The value goes through Printable before the quotes are added, so a tab in "--mode a<TAB>b"
  // shows in the message as 'a\x09b'.
  std::string quoted(1, '\'');
  quoted += Printable(text);
  quoted += '\'';
  return quoted;
}

// The options given, to refuse those that do not go together.
struct SeenOptions {
  // One flag per OptionId, set by Mark however often the option is given; the value itself lives
  // in CliOptions.
  std::array<bool, kOptionTable.size()> seen{};

  // An alias marks its long option's id, so the checks below cannot tell -l from
  // --files-with-matches.
  void Mark(OptionId id) { seen[static_cast<std::size_t>(id)] = true; }
  [[nodiscard]] bool Given(OptionId id) const { return seen[static_cast<std::size_t>(id)]; }
};

// The options of a replace run, which a listing would silently ignore.
constexpr std::array kRunOptions = {
    OptionId::Search,      OptionId::SearchFile,   OptionId::Replace, OptionId::ReplaceFile,
    OptionId::Near,        OptionId::NearFile,     OptionId::Mode,    OptionId::MatchCase,
    OptionId::Radius,      OptionId::Encoding,     OptionId::DryRun,  OptionId::Log,
    OptionId::StopOnError, OptionId::SyncEach,     OptionId::Check,   OptionId::Binary,
    OptionId::Diff,        OptionId::Word,         OptionId::Json,    OptionId::KeepMtime,
    OptionId::Regex,       OptionId::Find,         OptionId::Count,   OptionId::FilesWithMatches,
    OptionId::Pairs,       OptionId::PreserveCase,
};

// Returns the name of the first row with this id, which by the table's order is the long name, so
// messages say --files-with-matches even when -l was typed.
std::string_view OptionName(OptionId id) {
  for (const OptionSpec& spec : kOptionTable) {
    if (spec.id == id) return spec.name;
  }
  return {};
}

// A find reports and writes nothing: an option that replaces or writes would be ignored.
CliStatus CheckFindOptions(const CliOptions& options, const SeenOptions& seen) {
  // Tested before the early return, because --color without --find or --diff is refused even when
  // no find runs.
  if (seen.Given(OptionId::Color) && !options.find && !options.diff) {
    return CliStatus::Usage("--color goes with --find or --diff only");
  }
  if (!options.find) return CliStatus::Success();
  // Named as given: --count and -l stand for a find too.
  std::string name = "--find";
  // Count is tested before FilesWithMatches, so with both given the name is the latter; that pair
  // is refused just below anyway.
  for (const OptionId id : {OptionId::Count, OptionId::FilesWithMatches}) {
    if (seen.Given(id)) name = OptionName(id);
  }
  if (seen.Given(OptionId::Count) && seen.Given(OptionId::FilesWithMatches)) {
    return CliStatus::Usage("--count and --files-with-matches exclude each other");
  }
  // Only the plain occurrence form has JSON output: --count --json gives "--count does not go with
  // --json".
  if (options.json && options.findForm != FindForm::Occurrences) {
    return CliStatus::Usage(name + " does not go with --json");
  }
  // Each of these replaces, writes a file or the log, or shapes a replacement; the first one
  // given, in this order, is named.
  for (const OptionId id :
       {OptionId::Replace, OptionId::ReplaceFile, OptionId::Diff, OptionId::DryRun, OptionId::Check,
        OptionId::Log, OptionId::SyncEach, OptionId::KeepMtime, OptionId::PreserveCase}) {
    if (seen.Given(id)) {
      return CliStatus::Usage(name + " does not go with " + std::string(OptionName(id)) +
                              ": a find changes nothing");
    }
  }
  return CliStatus::Success();
}

// With --list, the first option of kRunOptions that was given is named: "--list --mode text x"
// gives "--list does not go with --mode". --quiet, --null, --ext, --exclude and --files-from are
// not in kRunOptions and stay allowed.
CliStatus CheckListOptions(const CliOptions& options, const SeenOptions& seen) {
  if (!options.list) return CliStatus::Success();
  for (const OptionId id : kRunOptions) {
    if (seen.Given(id)) {
      return CliStatus::Usage("--list does not go with " + std::string(OptionName(id)) +
                              ": it only prints the files taken in");
    }
  }
  return CliStatus::Success();
}

// A proximity condition that the run would ignore is refused rather than silently dropped.
CliStatus CheckProximity(const CliOptions& options) {
  // ModeTextHtml is --mode all. A radius is named before a near term: "--mode text --radius 5"
  // gives "--radius applies to --mode all only".
  if (options.mode != ReplaceMode::ModeTextHtml && (options.radius > 0 || options.near.Given())) {
    return CliStatus::Usage(std::string(options.radius > 0 ? "--radius" : "--near") +
                            " applies to --mode all only");
  }
  // A near term with radius 0 would set no condition, so it is refused; the message names the form
  // given, text or file.
  if (options.near.Given() && options.radius == 0) {
    return CliStatus::Usage(std::string(options.near.file ? "--near-file" : "--near") +
                            " needs --radius with a number above 0");
  }
  return CliStatus::Success();
}

// Overwrites whatever an earlier occurrence stored, so the last value wins; an empty value is
// stored like any other and left to later checks.
CliStatus Store(std::optional<std::string>& slot, std::string_view value) {
  slot = std::string(value);
  return CliStatus::Success();
}

CliStatus ParseMode(std::string_view value, ReplaceMode& mode) {
  if (value == "text") {
    mode = ReplaceMode::ModeText;
  } else if (value == "html") {
    mode = ReplaceMode::ModeHtml;
  } else if (value == "all") {
    mode = ReplaceMode::ModeTextHtml;
  } else if (value == "visible") {
    mode = ReplaceMode::ModeVisible;
  } else {
    return CliStatus::Usage("invalid --mode " + Quoted(value) +
                            " (expected text, html, all or visible)");
  }
  return CliStatus::Success();
}

CliStatus ParseColour(std::string_view value, ColourChoice& colour) {
  // An empty value is what a bare --color passes, so --color alone means auto.
  if (value.empty() || value == "auto") {
    colour = ColourChoice::Auto;
  } else if (value == "always") {
    colour = ColourChoice::Always;
  } else if (value == "never") {
    colour = ColourChoice::Never;
  } else {
    return CliStatus::Usage("invalid --color " + Quoted(value) +
                            " (expected auto, always or never)");
  }
  return CliStatus::Success();
}

CliStatus ParseEncoding(std::string_view value, TextEncoding& encoding) {
  if (value == "utf-8") {
    encoding = TextEncoding::Utf8;
  } else if (value == "windows-1252") {
    encoding = TextEncoding::Windows1252;
  } else {
    return CliStatus::Usage("invalid --encoding " + Quoted(value) +
                            " (expected windows-1252 or utf-8)");
  }
  return CliStatus::Success();
}

// Digits only: no sign, no blanks, no trailing text. The engine counts the radius in a
// signed 32-bit value, so anything larger is refused rather than silently cut.
CliStatus ParseRadius(std::string_view value, std::int32_t& radius) {
  // Rejects signs, blanks and empty text before parsing: "+5", "-1" and " 5" fail here, while
  // "007" passes and parses as 7.
  const bool digitsOnly =
      !value.empty() && value.find_first_not_of("0123456789") == std::string_view::npos;
  if (!digitsOnly) {
    return CliStatus::Usage("invalid --radius " + Quoted(value) +
                            " (expected a whole number from 0 up)");
  }
  std::int32_t parsed = 0;
  // from_chars into the 32-bit type reports an error for "2147483648" and above, which pass the
  // digit test; the end check covers any text left over.
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
  if (error != std::errc{} || end != value.data() + value.size()) {
    return CliStatus::Usage("--radius " + Quoted(value) + " is too large (at most 2147483647)");
  }
  radius = parsed;
  return CliStatus::Success();
}

// Records one option in CliOptions without looking at how it combines with others; ParseArguments
// checks that once the whole line is read. Only the value parsers and the empty-name tests fail
// here.
CliStatus ApplyOption(OptionId id, std::string_view value, CliOptions& options) {
  switch (id) {
    case OptionId::Search:
      return Store(options.search.text, value);
    case OptionId::SearchFile:
      return Store(options.search.file, value);
    case OptionId::Replace:
      return Store(options.replace.text, value);
    case OptionId::ReplaceFile:
      return Store(options.replace.file, value);
    case OptionId::Near:
      return Store(options.near.text, value);
    case OptionId::NearFile:
      return Store(options.near.file, value);
    case OptionId::Mode:
      return ParseMode(value, options.mode);
    case OptionId::MatchCase:
      options.matchCase = true;
      return CliStatus::Success();
    case OptionId::Radius:
      return ParseRadius(value, options.radius);
    case OptionId::Encoding:
      options.encodingGiven = true;
      return ParseEncoding(value, options.encoding);
    case OptionId::Help:
      options.action = CliAction::Help;
      return CliStatus::Success();
    case OptionId::Version:
      // Does not overwrite an earlier --help, and a later --help overwrites Version, so help wins
      // in either order.
      if (options.action != CliAction::Help) options.action = CliAction::Version;
      return CliStatus::Success();
    case OptionId::List:
      options.list = true;
      return CliStatus::Success();
    case OptionId::DryRun:
      options.dryRun = true;
      return CliStatus::Success();
    case OptionId::Log:
      if (value.empty()) return CliStatus::Usage("the file name given with --log is empty");
      return Store(options.logFile, value);
    case OptionId::StopOnError:
      options.stopOnError = true;
      return CliStatus::Success();
    case OptionId::SyncEach:
      options.syncEach = true;
      return CliStatus::Success();
    case OptionId::Check:
      options.check = true;
      return CliStatus::Success();
    case OptionId::Quiet:
      options.quiet = true;
      return CliStatus::Success();
    case OptionId::FilesFrom:
      if (value.empty()) return CliStatus::Usage("the file name given with --files-from is empty");
      return Store(options.filesFrom, value);
    case OptionId::Null:
      options.nullSeparated = true;
      return CliStatus::Success();
    case OptionId::Binary:
      options.binary = true;
      return CliStatus::Success();
    case OptionId::Ext:
      return Store(options.extensions, value);
    case OptionId::Exclude:
      // Each one counts: an exclusion is added, not replaced.
      if (value.empty()) return CliStatus::Usage("the pattern given with --exclude is empty");
      // emplace_back keeps every pattern, in the order given.
      options.exclude.emplace_back(value);
      return CliStatus::Success();
    case OptionId::Diff:
      // A dry run that prints diffs: everything a dry run leaves alone, it leaves alone.
      options.diff = true;
      // As a result --diff also meets --check's need for --dry-run and counts as a dry run
      // wherever dryRun is tested.
      options.dryRun = true;
      return CliStatus::Success();
    case OptionId::Word:
      options.wholeWords = true;
      return CliStatus::Success();
    case OptionId::PreserveCase:
      options.keepCase = true;
      return CliStatus::Success();
    case OptionId::Json:
      options.json = true;
      return CliStatus::Success();
    case OptionId::Undo:
      options.undo = true;
      // A bare --undo leaves undoId empty; an ID given as a separate argument lands in paths and
      // is moved here by CheckJournalOptions.
      options.undoId = std::string(value);
      return CliStatus::Success();
    case OptionId::Runs:
      options.runs = true;
      return CliStatus::Success();
    case OptionId::KeepMtime:
      options.keepMtime = true;
      return CliStatus::Success();
    case OptionId::Regex:
      options.regex = true;
      return CliStatus::Success();
    case OptionId::Find:
      options.find = true;
      return CliStatus::Success();
    case OptionId::Count:
      // --count and -l imply --find and choose its output form; whichever of them comes later sets
      // the form.
      options.find = true;
      options.findForm = FindForm::Count;
      return CliStatus::Success();
    case OptionId::FilesWithMatches:
      options.find = true;
      options.findForm = FindForm::FileNames;
      return CliStatus::Success();
    case OptionId::Color:
      return ParseColour(value, options.colour);
    case OptionId::Pairs:
      if (value.empty()) return CliStatus::Usage("the file name given with --pairs is empty");
      return Store(options.pairsFile, value);
  }
  // Reached only for an id that has no case above.
  return CliStatus::Success();
}

// name comes without dashes: for "near" the message reads "--near and --near-file exclude each
// other".
CliStatus CheckTerm(const TermArgument& term, std::string_view name) {
  if (term.text && term.file) {
    return CliStatus::Usage("--" + std::string(name) + " and --" + std::string(name) +
                            "-file exclude each other");
  }
  return CliStatus::Success();
}

// The options that only the file mode knows, and the one that only the filter knows.
CliStatus CheckModeOptions(const CliOptions& options) {
  // Without file mode each option that only works on files is refused, naming the first of this
  // list that was given: "--dry-run" without a path gives "--dry-run needs a file or folder
  // argument".
  if (!options.FileMode()) {
    for (const auto& [given, name] :
         {std::pair{options.list, "--list"}, std::pair{options.diff, "--diff"},
          std::pair{options.dryRun, "--dry-run"}, std::pair{options.nullSeparated, "--null"},
          std::pair{options.binary, "--binary"}, std::pair{options.extensions.has_value(), "--ext"},
          std::pair{!options.exclude.empty(), "--exclude"},
          std::pair{options.logFile.has_value(), "--log"},
          std::pair{options.stopOnError, "--stop-on-error"}, std::pair{options.check, "--check"},
          std::pair{options.syncEach, "--sync-each"}, std::pair{options.json, "--json"},
          std::pair{options.keepMtime, "--keep-mtime"}, std::pair{options.find, "--find"},
          std::pair{options.pairsFile.has_value(), "--pairs"}}) {
      if (given) return CliStatus::Usage(std::string(name) + " needs a file or folder argument");
    }
  } else if (std::ranges::any_of(options.paths, [](const std::string& p) { return p.empty(); })) {
    // Made absolute, it would name the whole current folder: far more than was meant.
    return CliStatus::Usage("an empty file or folder argument");
  } else if (options.diff && options.json) {
    // Both would be written to standard output.
    return CliStatus::Usage("--diff and --json exclude each other");
  } else if (options.encodingGiven) {
    return CliStatus::Usage(
        "--encoding applies to standard input only; each file is read in its own encoding");
  }
  return CliStatus::Success();
}

// A list of pairs takes the place of the texts, each row with its own pattern flag.
CliStatus CheckPairsOptions(const CliOptions& options) {
  // The first of the search text, the replacement and --regex that was given is named, a file form
  // as --search-file or --replace-file.
  for (const auto& [given, name] :
       {std::pair{options.search.Given(), options.search.file ? "--search-file" : "--search"},
        std::pair{options.replace.Given(), options.replace.file ? "--replace-file" : "--replace"},
        std::pair{options.regex, "--regex"}}) {
    if (given) {
      return CliStatus::Usage(std::string("--pairs does not go with ") + name +
                              ": the list gives the texts, and a pattern row says so in its "
                              "third column");
    }
  }
  // pairsFile is dereferenced without a test because CheckFilterOptions calls this only when it is
  // set.
  if (*options.pairsFile == "-" && options.filesFrom && *options.filesFrom == "-") {
    return CliStatus::Usage("--pairs - and --files-from - cannot both read standard input");
  }
  return CliStatus::Success();
}

// Checks that need the whole command line; --help and --version skip them.
CliStatus CheckFilterOptions(const CliOptions& options) {
  // The order matters: each term's text/file conflict first, then the mode options, the proximity
  // condition and the flag pairs; the first failure is returned.
  for (const auto& [term, name] :
       {std::pair{&options.search, "search"}, std::pair{&options.replace, "replace"},
        std::pair{&options.near, "near"}}) {
    if (CliStatus status = CheckTerm(*term, name); !status.Ok()) return status;
  }
  if (CliStatus status = CheckModeOptions(options); !status.Ok()) return status;
  if (CliStatus status = CheckProximity(options); !status.Ok()) return status;
  // Keep-case reads the case of what was found regardless of case.
  if (options.keepCase && options.matchCase) {
    return CliStatus::Usage("--preserve-case does not go with --match-case");
  }
  // A check that writes would change what it checks.
  if (options.check && !options.dryRun) return CliStatus::Usage("--check needs --dry-run");
  // Listing the files needs no search text.
  if (options.list && options.FileMode()) return CliStatus::Success();
  // A pairs run takes its texts from the list, so the search-text checks below are skipped for it;
  // a listing in file mode has already returned above.
  if (options.pairsFile) return CheckPairsOptions(options);
  if (!options.search.Given()) {
    return CliStatus::Usage("no search text: give --search TEXT or --search-file FILE");
  }
  // Only the text form is tested: --search-file gives a file name, not the text.
  if (options.search.text && options.search.text->empty()) {
    return CliStatus::Usage("the search text given with --search is empty");
  }
  return CliStatus::Success();
}

}  // namespace

// Replaces each control byte (below 0x20, and 0x7F) with \xNN in capitals, so "a<TAB>b" becomes
// "a\x09b"; bytes from 0x80 up pass unchanged, which keeps UTF-8 readable.
std::string Printable(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      // Five chars: backslash, x, two hex digits and the terminator.
      std::array<char, 5> escape{};
      std::snprintf(escape.data(), escape.size(), "\\x%02X", static_cast<unsigned>(byte));
      result += escape.data();
    } else {
      result += c;
    }
  }
  return result;
}

namespace {

// --undo and --runs work on the journals alone: an ID is the one operand --undo takes, and of
// the other options only those that say how to write and report go with them.
CliStatus CheckJournalOptions(CliOptions& options, const SeenOptions& seen) {
  const std::string_view name = options.undo ? "--undo" : "--runs";
  if (options.undo && options.runs) return CliStatus::Usage("--undo does not go with --runs");
  constexpr std::array kAllowed = {OptionId::Undo, OptionId::Runs, OptionId::Quiet, OptionId::Log,
                                   OptionId::SyncEach};
  // Checked row by row of the table, so an alias counts under its id and the message names the
  // first row with that id, the long name.
  for (const OptionSpec& spec : kOptionTable) {
    if (seen.Given(spec.id) &&
        std::find(kAllowed.begin(), kAllowed.end(), spec.id) == kAllowed.end()) {
      return CliStatus::Usage(std::string(name) + " does not go with " + std::string(spec.name));
    }
  }
  // --undo may log and sync the files it writes back, but --runs only lists, so both are refused
  // for it.
  if (options.runs && (seen.Given(OptionId::Log) || seen.Given(OptionId::SyncEach))) {
    return CliStatus::Usage("--runs changes nothing: it takes no --log or --sync-each");
  }
  if (options.runs && !options.paths.empty()) {
    return CliStatus::Usage("--runs takes no file or folder argument");
  }
  // An ID may come as an operand: "--undo ID" puts ID in paths, and it is moved into undoId here;
  // two operands, or an operand besides --undo=ID, are refused.
  if (options.undo && !options.paths.empty()) {
    if (options.paths.size() > 1 || !options.undoId.empty()) {
      return CliStatus::Usage("--undo takes one run ID (see --runs)");
    }
    options.undoId = options.paths.front();
    options.paths.clear();
  }
  // An ID holding "/" is refused; an empty ID, from a bare --undo, passes.
  if (options.undo && options.undoId.find('/') != std::string::npos) {
    return CliStatus::Usage("invalid run ID " + Quoted(options.undoId) + " (see --runs)");
  }
  return CliStatus::Success();
}

CliStatus ParseArguments(std::span<const std::string> args, CliOptions& options) {
  // Resets everything first, so nothing from an earlier call or from the caller's object survives.
  options = CliOptions{};
  SeenOptions seen;
  // Set by the first "--" and never cleared, so a second "--" becomes an operand.
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // After "--", a lone "-" and any argument not starting with "-" are operands, kept in paths in
    // their order.
    if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
      options.paths.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // Splits at the first "=": "--search=a=b" gives the name --search and the value "a=b"; short
    // aliases split the same way, so "-h=x" is refused as taking no value and "-qh" is an unknown
    // option.
    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    const OptionSpec* spec = FindOption(name);
    // Names only the part before any "=", so "--sarch=x" is reported as '--sarch'.
    if (spec == nullptr) return CliStatus::Usage("unknown option " + Quoted(name));
    if (!spec->takesValue && !spec->optionalValue && equals != std::string_view::npos) {
      return CliStatus::Usage("option " + std::string(name) + " takes no value");
    }
    std::string_view value;
    if ((spec->takesValue || spec->optionalValue) && equals != std::string_view::npos) {
      value = arg.substr(equals + 1);
    } else if (spec->takesValue) {
      if (i + 1 == args.size()) {
        return CliStatus::Usage("option " + std::string(name) + " needs a value");
      }
      value = args[++i];
    }
    seen.Mark(spec->id);  // given again, the last value wins
    // Applied at once, so a bad value stops the parse at that argument, before any later argument
    // is read.
    if (CliStatus status = ApplyOption(spec->id, value, options); !status.Ok()) return status;
  }
  // --help or --version anywhere skips every check of how options combine: "--help --list --mode
  // text" still shows help, while an unknown option has already failed in the loop.
  if (options.action != CliAction::Filter) return CliStatus::Success();
  // --undo and --runs get only CheckJournalOptions; the list, find and filter checks never run for
  // them.
  if (options.undo || options.runs) return CheckJournalOptions(options, seen);
  // The list check runs first, so "--list --find x" is refused as "--list does not go with
  // --find".
  if (CliStatus status = CheckListOptions(options, seen); !status.Ok()) return status;
  if (CliStatus status = CheckFindOptions(options, seen); !status.Ok()) return status;
  return CheckFilterOptions(options);
}

}  // namespace

// Builds one entry per id, in the order of its first row, merging aliases: "--help" then "-h"
// gives the names {"-h", "--help"} with the value name, help and group of --help.
std::vector<OptionDoc> DocumentedOptions() {
  std::vector<OptionDoc> docs;
  for (const OptionSpec& spec : kOptionTable) {
    auto same = std::ranges::find_if(
        docs, [&](const OptionDoc& doc) { return FindOption(doc.names.front())->id == spec.id; });
    // A new id gets a fresh entry at the end, which keeps the table's order.
    if (same == docs.end()) same = docs.insert(docs.end(), OptionDoc{});
    // Short names first, as in "-h, --help".
    if (spec.name.starts_with("--")) {
      same->names.push_back(spec.name);
    } else {
      same->names.insert(same->names.begin(), spec.name);
    }
    // Only rows with help text set these, so an alias row, whose help is empty, never clears what
    // its long option gave.
    if (!spec.help.empty()) {
      same->valueName = spec.valueName;
      same->help = spec.help;
      same->group = spec.group;
    }
  }
  return docs;
}

CliStatus ParseCliOptions(std::span<const std::string> args, CliOptions& options) {
  CliStatus status = ParseArguments(args, options);
  // Every failure, from parsing or from a combination check, sets offerHelp; success leaves it
  // false.
  status.offerHelp = !status.Ok();
  return status;
}

}  // namespace tagfeger::cli
