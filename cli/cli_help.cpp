// --help and the man page of tagfeger-cli from one text: the options come from the parser's
// table, everything else from the sections below.
#include "cli/cli_help.h"

#include <array>
#include <cstdio>
#include <span>
#include <string_view>

#include "cli/cli_options.h"
#include "cli/run_cli.h"

namespace tagfeger::cli {
namespace {

enum class BlockKind : std::uint8_t {
  Paragraph = 0,  // running text, wrapped
  Item = 1,       // a term and its explanation
  Example = 2     // lines shown as they are
};

// One piece of the text shared by --help and the man page; term is read only for an Item and stays
// empty for the other kinds.
struct Block {
  BlockKind kind;
  std::string_view text;
  std::string_view term = {};
};

// A titled part printed after the option lists, in the order of kSections; --help follows the
// title with a colon, and the man page upper-cases it into a .SH heading.
struct Section {
  std::string_view title;
  std::span<const Block> blocks;
};

// Used only on the man page's NAME line, after the program name and "\-".
constexpr std::string_view kSummary =
    "search and replace in many HTML-like files, between tags, inside tags or everywhere";

// Each entry follows the program name. In --help the first comes after "Usage: " and the rest
// after "  or:  ", both seven columns wide so the forms line up; in the man page each becomes one
// unfilled SYNOPSIS line.
constexpr std::array<std::string_view, 4> kUsages = {
    "--search TEXT [OPTION]... < INPUT > OUTPUT",
    "--search TEXT [OPTION]... PATH...",
    "--find --search TEXT [OPTION]... PATH...",
    "--list PATH...",
};

// Printed right after the usage lines and before the options; in the man page it is the
// DESCRIPTION section.
constexpr std::array kDescription = {
    Block{BlockKind::Paragraph,
          "Without PATH: reads one document from standard input, replaces the search text and "
          "writes the result to standard output, otherwise byte for byte as read."},
    Block{BlockKind::Paragraph,
          "With PATH: takes the files and folders in as a drop on Tagfeger's list (folders with "
          "all subfolders; from folders only the endings listed in options.ini or given with "
          "--ext, by default htm,html,shtml,asp,php,php3, while a file named as PATH is taken "
          "whatever its ending; no _vti_ folders, no names starting with \".\"), then replaces in "
          "place in every file whose content changes, from the last file of the list to the "
          "first, and logs the run."},
    Block{BlockKind::Paragraph,
          "With --find (or --count, --files-with-matches): takes the files in the same way and "
          "prints every occurrence the run would replace, in list order, as grep -n prints a "
          "match (PATH:LINE:COLUMN:TEXT), changing nothing and logging nothing; standard error "
          "holds only failures."},
};

constexpr std::array kNotes = {
    Block{BlockKind::Paragraph,
          "With PATH, TEXT is UTF-8 and is written in each file's own encoding; when any term "
          "comes from a FILE, all terms are used as raw bytes in every file."},
    Block{BlockKind::Paragraph,
          "Messages go to standard error, each starting with \"tagfeger-cli: \", one line per "
          "file that fails (\"tagfeger-cli: PATH: error text [code]\"); after a run come the "
          "report's lines (\"tagfeger-cli: Bericht: ...\" with the totals and the time taken, "
          "then one line per reason files failed or were passed over; --quiet leaves them out), "
          "and the last line, without the program's name, is \"Ersetzen beendet: N Dateien "
          "verändert.\"."},
    Block{BlockKind::Paragraph,
          "An option's value may also be written as --option=VALUE; given twice, the last value "
          "counts. --near and --radius go with --mode all only, --near only with a radius above "
          "0; --list takes no other option."},
    Block{BlockKind::Paragraph,
          "A path that cannot be examined (no permission, gone, too long) is named on one line, "
          "\"tagfeger-cli: PATH: reason\", and the rest is taken in and processed."},
};

// The Item terms are paths, shown in --help on a line of their own and in the man page as italic
// .TP tags.
constexpr std::array kFiles = {
    Block{BlockKind::Paragraph,
          "A copy of the program in a folder its user may write to keeps both files next to "
          "itself. An installed program uses the desktop's places:"},
    Block{BlockKind::Item,
          "The extension list (section [Include], key Extensions; default "
          "htm,html,shtml,asp,php,php3) and Sync=file in section [Write]. $XDG_CONFIG_HOME "
          "defaults to ~/.config.",
          "$XDG_CONFIG_HOME/tagfeger/options.ini"},
    Block{BlockKind::Item, "The system's default, read while the user has no options file.",
          "/etc/xdg/tagfeger/options.ini"},
    Block{BlockKind::Item, "The log. $XDG_STATE_HOME defaults to ~/.local/state.",
          "$XDG_STATE_HOME/tagfeger/Tagfeger.txt"},
    Block{BlockKind::Item, "The undo journals of the last runs, one folder per run.",
          "$XDG_STATE_HOME/tagfeger/runs/"},
};

constexpr std::array kReport = {
    Block{BlockKind::Paragraph,
          "With --json, standard output holds one JSON object per ticked file, in the order the "
          "run took them, then a summary object, one per line. A file's object has type "
          "\"file\", path, status (changed, with --dry-run: would change; unchanged; failed; "
          "skipped), replacements, reason for a failed or skipped file (not-writable, "
          "changed-meanwhile, not-representable, not-found, not-regular-file, unreadable, "
          "disk-full, other, alias, binary, utf-16) and error, the failure's text. The summary "
          "has type \"summary\" and the totals: changed, replacements, unchanged, failed, "
          "skipped, notReached, reasons, seconds, stopped, dryRun."},
    Block{BlockKind::Paragraph,
          "Paths are bytes: valid UTF-8 is written as it is, and each byte that is not part of "
          "valid UTF-8 as the escape \\udc80 to \\udcff (0xDC00 plus the byte, Python's "
          "surrogateescape), so that os.fsencode gives back the exact bytes."},
    Block{BlockKind::Paragraph,
          "With --find --json, each occurrence is an object of type \"match\" with path, line, "
          "column, offset (bytes from the file's start), match and lineText, and the summary has "
          "searched, filesWithMatches, matches, failed, skipped, seconds and stopped."},
};

constexpr std::array kExitStatus = {
    Block{BlockKind::Paragraph,
          "0 success, 1 reading input or writing output failed, or (with PATH) a file failed, a "
          "path could not be examined, or the log lost a line, 2 usage error (bad option, "
          "missing search text, unreadable FILE, or with PATH a run refused by its checks, such "
          "as no file taken in or a journal that cannot be written; with --undo an ID that "
          "names no run), 3 with --check a file would change, 141 standard output was "
          "closed by its reader, 128+N stopped by signal N (SIGINT, SIGTERM, SIGHUP) after a "
          "whole file; the last line then reads \"Ersetzen abgebrochen: N Dateien verändert.\". "
          "--undo exits with 1 when a file was left alone or could not be restored, and with 0 "
          "when every file is back or there is nothing to undo; its last line reads "
          "\"Rückgängig beendet: N Dateien wiederhergestellt.\"."},
    Block{BlockKind::Paragraph,
          "--find exits as grep does: 0 when something was found, 1 when nothing was, 2 on a "
          "usage error or when a file or path could not be searched (named on standard error, "
          "the rest searched), whatever was found."},
};

// AppendHelpBlocks splits this at each newline and indents every line by two blanks; the man page
// keeps the newlines inside .EX/.EE, and RoffText turns each hyphen and backslash, including the
// line-continuation backslashes, into \- and \e.
constexpr std::array kExamples = {
    Block{BlockKind::Example,
          "tagfeger-cli --mode html --match-case --search 'class=\"old\"' \\\n"
          "    --replace 'class=\"new\"' < in.html > out.html\n"
          "tagfeger-cli --dry-run --search 'Copyright 2023' site/\n"
          "tagfeger-cli --find --word --search 'Firma Alpha' site/\n"
          "tagfeger-cli --preserve-case --search alpha --replace beta site/\n"
          "tagfeger-cli --diff --search 2023 --replace 2024 site/ > change.diff\n"
          "tagfeger-cli --json --dry-run --search alt site/ |\n"
          "    jq -r 'select(.status == \"changed\") | .path'\n"
          "tagfeger-cli --search 'Copyright 2023' --replace 'Copyright 2024' site/\n"
          "tagfeger-cli --runs\n"
          "tagfeger-cli --undo"},
};

// Sets the order of the sections after the option lists in both outputs; a new section needs only
// an entry here.
constexpr std::array kSections = {
    Section{"Notes", kNotes},       Section{"Report", kReport},
    Section{"Files", kFiles},       Section{"Exit status", kExitStatus},
    Section{"Examples", kExamples},
};

// Target width of --help lines; AppendWrapped lets a single word wider than this run past it.
constexpr std::size_t kWidth = 80;
constexpr std::size_t kHelpColumn = 25;  // where an option's help starts in --help

// The columns a text takes: UTF-8 continuation bytes take none.
std::size_t Columns(std::string_view text) {
  std::size_t columns = 0;
  // Counts code points, not display width: "verändert" is 10 bytes, one of them the continuation
  // byte 0xA4, so it takes 9 columns.
  for (const char c : text) columns += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
  return columns;
}

// Appends `text` wrapped at word boundaries to `out`, each line after `indent` blanks; the
// first line continues from `column` where the caller has already written.
void AppendWrapped(std::string& out, std::string_view text, std::size_t indent,
                   std::size_t column) {
  // lineEmpty keeps the first word of every line from being wrapped, so the first word lands at
  // the caller's column even when that is already far right, and a word wider than the line stands
  // alone instead of wrapping forever.
  bool lineEmpty = true;
  while (!text.empty()) {
    // Words are split at single blanks: two blanks in a row yield an empty word, which keeps the
    // extra blank in the output.
    const std::size_t end = text.find(' ');
    const std::string_view word = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Wraps before the separating blank would pass kWidth: at column 75 a 6-column word needs 75 +
    // 1 + 6 = 82 > 80, so it starts a new line after indent blanks.
    if (!lineEmpty && column + 1 + Columns(word) > kWidth) {
      out += '\n';
      out.append(indent, ' ');
      column = indent;
      lineEmpty = true;
    }
    if (!lineEmpty) {
      out += ' ';
      ++column;
    }
    out += word;
    column += Columns(word);
    lineEmpty = false;
  }
  // Every call ends with a newline; an empty text adds only that newline.
  out += '\n';
}

// Joins the names in the order DocumentedOptions gave them, short names first, so with ", " the
// result is "-h, --help".
std::string JoinedNames(const OptionDoc& option, std::string_view separator) {
  std::string names;
  for (const std::string_view name : option.names) {
    if (!names.empty()) names += separator;
    names += name;
  }
  return names;
}

void AppendHelpOption(std::string& out, const OptionDoc& option) {
  std::string head = "  " + JoinedNames(option, ", ");
  if (!option.valueName.empty()) head.append(" ").append(option.valueName);
  out += head;
  // The + 2 below keeps at least two blanks between head and help: "  -h, --help" has 12 columns
  // and is padded with 13 blanks to column 25, a 23-column head still gets its 2 blanks, and a
  // 24-column head moves the help to the next line, padded by all 25.
  std::size_t column = Columns(head);
  // A long head gets its help on the next line, in the help column.
  if (column + 2 > kHelpColumn) {
    out += '\n';
    column = 0;
  }
  out.append(kHelpColumn - column, ' ');
  // The help starts at column 25, and its wrapped lines are indented to the same column.
  AppendWrapped(out, option.help, kHelpColumn, kHelpColumn);
}

void AppendHelpBlocks(std::string& out, std::span<const Block> blocks) {
  for (const Block& block : blocks) {
    switch (block.kind) {
      case BlockKind::Paragraph:
        AppendWrapped(out, block.text, 0, 0);
        break;
      case BlockKind::Item:
        // The term is not wrapped; the text starts on the next line after six blanks, and
        // AppendWrapped is told it already stands at column 6.
        out.append("  ").append(block.term).append("\n      ");
        AppendWrapped(out, block.text, 6, 6);
        break;
      case BlockKind::Example:
        // Walks the example line by line; a final newline ends the loop without adding an empty
        // line, as "a\n" gives only "  a\n".
        for (std::string_view rest = block.text; !rest.empty();) {
          const std::size_t end = rest.find('\n');
          out.append("  ").append(rest.substr(0, end)).append("\n");
          rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        }
        break;
    }
  }
}

// Keeps the table's order within a group; HelpText calls it once for Common and once for FileMode.
void AppendHelpOptions(std::string& out, const std::vector<OptionDoc>& options, OptionGroup group) {
  for (const OptionDoc& option : options) {
    if (option.group == group) AppendHelpOption(out, option);
  }
}

// Changes only ASCII a to z; every other byte passes unchanged.
std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// All text goes through RoffText, so a paragraph that starts with "." or "'", or such a line
// inside an example, is never read as a roff request.
void AppendManBlocks(std::string& out, std::span<const Block> blocks) {
  for (const Block& block : blocks) {
    switch (block.kind) {
      case BlockKind::Paragraph:
        out += ".PP\n" + RoffText(block.text) + "\n";
        break;
      case BlockKind::Item:
        out += ".TP\n.I " + RoffText(block.term) + "\n" + RoffText(block.text) + "\n";
        break;
      case BlockKind::Example:
        out += ".PP\n.EX\n" + RoffText(block.text) + "\n.EE\n";
        break;
    }
  }
}

// Each option becomes a .TP entry whose tag line holds its names in bold, comma-separated, and its
// value name in italic, such as "\fB\-h\fR, \fB\-\-help\fR"; the help follows as the body, and
// roff fills it, so it is not wrapped here.
void AppendManOptions(std::string& out, const std::vector<OptionDoc>& options, OptionGroup group) {
  for (const OptionDoc& option : options) {
    if (option.group != group) continue;
    out += ".TP\n";
    std::string head;
    for (const std::string_view name : option.names) {
      if (!head.empty()) head += ", ";
      head += "\\fB" + RoffText(name) + "\\fR";
    }
    if (!option.valueName.empty()) head += " \\fI" + RoffText(option.valueName) + "\\fR";
    out += head + "\n" + RoffText(option.help) + "\n";
  }
}

}  // namespace

std::string RoffText(std::string_view text) {
  std::string out;
  // lineStart is true at the start of the text and after each newline, so only a "." or "'" that
  // begins a line gets the \& guard.
  bool lineStart = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (lineStart && (byte == '.' || byte == '\'')) out += "\\&";
    lineStart = byte == '\n';
    // A backslash is tested before the ASCII branch, so it is written as \e and never starts an
    // escape of its own in roff.
    if (byte == '\\') {
      out += "\\e";
    } else if (byte == '-') {
      out += "\\-";
    } else if (byte < 0x80) {
      out += static_cast<char>(byte);
    } else {
      // The texts here are valid UTF-8 of at most three bytes a character.
      const std::size_t length = byte >= 0xE0 ? 3 : 2;
      std::uint32_t code = byte & (length == 3 ? 0x0FU : 0x1FU);
      // The i + 1 bound keeps the reads inside text when a sequence is cut off at its end; code
      // then holds only the bits read so far.
      for (std::size_t k = 1; k < length && i + 1 < text.size(); ++k) {
        code = (code << 6U) | (static_cast<unsigned char>(text[++i]) & 0x3FU);
      }
      // Twelve chars fit "\[u", the four hex digits of a code from at most three bytes, "]" and
      // the terminator.
      std::array<char, 12> escape{};
      std::snprintf(escape.data(), escape.size(), "\\[u%04X]", static_cast<unsigned>(code));
      out += escape.data();
    }
  }
  return out;
}

std::string HelpText() {
  std::string out;
  for (std::size_t i = 0; i < kUsages.size(); ++i) {
    out.append(i == 0 ? "Usage: " : "  or:  ").append(kProgramName).append(" ");
    out.append(kUsages[i]).append("\n");
  }
  AppendHelpBlocks(out, kDescription);
  // Fetched once and filtered twice: first for the options that work everywhere, then for those
  // under "With PATH only:".
  const std::vector<OptionDoc> options = DocumentedOptions();
  // Separates the description from the first option list; each section below writes its own blank
  // line before its title.
  out += "\n";
  AppendHelpOptions(out, options, OptionGroup::Common);
  out += "\nWith PATH only:\n";
  AppendHelpOptions(out, options, OptionGroup::FileMode);
  for (const Section& section : kSections) {
    out.append("\n").append(section.title).append(":\n");
    AppendHelpBlocks(out, section.blocks);
  }
  return out;
}

std::string ManPage() {
  // Drops the first kProgramName.size() + 1 characters, so VersionLine() is expected to start with
  // the program name and one separator; what remains becomes the version in the .TH line.
  const std::string version = VersionLine().substr(kProgramName.size() + 1);
  // .TH takes the title, section 1, an empty date, the source and the manual's name; the title is
  // the escaped program name in capitals.
  std::string out = ".TH " + Upper(RoffText(kProgramName)) + " 1 \"\" \"Tagfeger " + version +
                    "\" \"User Commands\"\n";
  // No hyphenation: an option or a German status line split at a hyphen would not be found
  // again by someone searching the page for it.
  out += ".nh\n";
  out += ".SH NAME\n" + RoffText(kProgramName) + " \\- " + RoffText(kSummary) + "\n";
  // .nf keeps each usage on its own unfilled line until .fi turns filling back on.
  out += ".SH SYNOPSIS\n.nf\n";
  for (const std::string_view usage : kUsages) {
    out += "\\fB" + RoffText(kProgramName) + "\\fR " + RoffText(usage) + "\n";
  }
  out += ".fi\n.SH DESCRIPTION\n";
  AppendManBlocks(out, kDescription);
  const std::vector<OptionDoc> options = DocumentedOptions();
  out += ".SH OPTIONS\n";
  AppendManOptions(out, options, OptionGroup::Common);
  // .SS makes the file-mode options a subsection of OPTIONS, matching the "With PATH only:"
  // heading of --help.
  out += ".SS \"With PATH only\"\n";
  AppendManOptions(out, options, OptionGroup::FileMode);
  for (const Section& section : kSections) {
    // Titles are quoted because some hold blanks, such as "Exit status", which .SH would otherwise
    // take as several arguments.
    out += ".SH \"" + Upper(section.title) + "\"\n";
    AppendManBlocks(out, section.blocks);
  }
  // Written directly in roff and found only in the man page; --help has no such section.
  out +=
      ".SH \"SEE ALSO\"\nThe window program \\fBtagfeger\\fR and its German manual, "
      "\\fIhilfe/index.html\\fR in the program's documentation folder (installed: "
      "\\fI/usr/share/doc/tagfeger\\fR).\n";
  return out;
}

}  // namespace tagfeger::cli
