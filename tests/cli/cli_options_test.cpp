// Table tests of the tagfeger-cli command-line parser.
#include "cli/cli_options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tagfeger::cli {
namespace {

// Compares both the text and the file of a term, so a term read from a file and one given inline
// are told apart even when one of the two fields is empty.
void ExpectSameTerm(const TermArgument& actual, const TermArgument& expected) {
  EXPECT_EQ(actual.text, expected.text);
  EXPECT_EQ(actual.file, expected.file);
}

// Compares one field per EXPECT_EQ, so a failure names the field that differs and the remaining
// fields are still checked and reported in the same run.
void ExpectSameOptions(const CliOptions& actual, const CliOptions& expected) {
  EXPECT_EQ(actual.action, expected.action);
  ExpectSameTerm(actual.search, expected.search);
  ExpectSameTerm(actual.replace, expected.replace);
  ExpectSameTerm(actual.near, expected.near);
  EXPECT_EQ(actual.mode, expected.mode);
  EXPECT_EQ(actual.matchCase, expected.matchCase);
  EXPECT_EQ(actual.radius, expected.radius);
  EXPECT_EQ(actual.encoding, expected.encoding);
  EXPECT_EQ(actual.paths, expected.paths);
  EXPECT_EQ(actual.list, expected.list);
  EXPECT_EQ(actual.dryRun, expected.dryRun);
  EXPECT_EQ(actual.check, expected.check);
  EXPECT_EQ(actual.filesFrom, expected.filesFrom);
  EXPECT_EQ(actual.nullSeparated, expected.nullSeparated);
  EXPECT_EQ(actual.extensions, expected.extensions);
  EXPECT_EQ(actual.exclude, expected.exclude);
  EXPECT_EQ(actual.stopOnError, expected.stopOnError);
  EXPECT_EQ(actual.logFile, expected.logFile);
}

// One command line the parser must accept. The rule is shown in the failure trace, and an empty
// expect means the defaults with search text "a" are expected as they are.
struct AcceptedCase {
  const char* rule;
  std::vector<std::string> args;
  std::function<void(CliOptions&)> expect;  // changes from the defaults with search "a"
};

// Each case starts from a default CliOptions whose search text is "a", applies its own edit,
// parses the arguments into a fresh object and compares the two. For example, "--radius=007"
// expects radius 7, and "--search=a=b" splits only at the first equals sign, giving the search
// text "a=b".
TEST(ParseCliOptionsTest, AcceptedCommandLinesGiveTheseOptions) {
  const std::vector<AcceptedCase> cases = {
      {"defaults: mode all, ignore case, no radius, utf-8", {"--search", "a"}, {}},
      {"equals form splits at the first equals sign",
       {"--search=a=b"},
       [](CliOptions& o) { o.search.text = "a=b"; }},
      {"a value starting with dashes is taken as it is",
       {"--search", "--mode"},
       [](CliOptions& o) { o.search.text = "--mode"; }},
      {"empty replacement given explicitly",
       {"--search", "a", "--replace="},
       [](CliOptions& o) { o.replace.text = ""; }},
      {"terms from files keep their paths",
       {"--search-file", "s.txt", "--replace-file=r.txt", "--near-file", "n.txt", "--radius=9"},
       [](CliOptions& o) {
         // The whole term is replaced so that the "a" the loop puts in the text is cleared and
         // only the file is left set.
         o.search = {.text = {}, .file = "s.txt"};
         o.replace.file = "r.txt";
         o.near.file = "n.txt";
         // A near file is accepted here only because a nonzero radius comes with it; the rejected
         // cases show that a near file with radius 0 fails.
         o.radius = 9;
       }},
      {"mode text",
       {"--search", "a", "--mode", "text"},
       [](CliOptions& o) { o.mode = ReplaceMode::ModeText; }},
      {"mode html",
       {"--search", "a", "--mode=html"},
       [](CliOptions& o) { o.mode = ReplaceMode::ModeHtml; }},
      {"mode all", {"--search", "a", "--mode", "all"}, {}},
      {"mode visible",
       {"--search", "a", "--mode=visible"},
       [](CliOptions& o) { o.mode = ReplaceMode::ModeVisible; }},
      {"whole words", {"--word", "--search", "a"}, [](CliOptions& o) { o.wholeWords = true; }},
      {"match case, repeated flag is harmless",
       {"--match-case", "--search", "a", "--match-case"},
       [](CliOptions& o) { o.matchCase = true; }},
      {"radius zero means no condition", {"--search", "a", "--radius", "0"}, {}},
      {"radius with leading zeros",
       {"--search", "a", "--radius=007"},
       [](CliOptions& o) { o.radius = 7; }},
      {"largest radius",
       {"--search", "a", "--radius", "2147483647"},
       [](CliOptions& o) { o.radius = 2147483647; }},
      {"near term and radius",
       {"--search", "a", "--near", "b", "--radius", "20"},
       [](CliOptions& o) {
         o.near.text = "b";
         o.radius = 20;
       }},
      {"windows-1252",
       {"--search", "a", "--encoding", "windows-1252"},
       [](CliOptions& o) { o.encoding = TextEncoding::Windows1252; }},
      {"help needs no search text",
       {"--help"},
       [](CliOptions& o) {
         // Clears the "a" the loop puts in, because --help gives no search text and the parser
         // leaves the term empty.
         o.search = {};
         o.action = CliAction::Help;
       }},
      {"version needs no search text",
       {"--version"},
       [](CliOptions& o) {
         // As with --help, no search text is expected, only the action.
         o.search = {};
         o.action = CliAction::Version;
       }},
      {"short help",
       {"-h"},
       [](CliOptions& o) {
         o.search = {};
         o.action = CliAction::Help;
       }},
      {"short version",
       {"-V"},
       [](CliOptions& o) {
         o.search = {};
         o.action = CliAction::Version;
       }},
      {"the last of a repeated option wins",
       {"--search", "a", "--mode", "text", "--search", "b", "--mode=html", "--radius=5",
        "--radius=0"},
       [](CliOptions& o) {
         // Traced: search "a" then "b" gives "b"; mode text then html gives html; radius 5 then 0
         // gives 0, which is the default, so the radius is not edited here.
         o.search.text = "b";
         o.mode = ReplaceMode::ModeHtml;
       }},
      {"the last log wins",
       {"--search", "a", "--log=x", "--log=y", "site"},
       [](CliOptions& o) {
         // Only the second log name is kept; the operand "site" becomes the one path.
         o.paths = {"site"};
         o.logFile = "y";
       }},
      {"help wins over version",
       {"--version", "--help"},
       [](CliOptions& o) {
         // --version comes first and --help second, yet the action is Help.
         o.search = {};
         o.action = CliAction::Help;
       }},
      {"operands are paths, a lone dash included",
       {"--search", "a", "x.html", "-"},
       [](CliOptions& o) {
         // A lone dash is not read as an option and is kept as the path text "-".
         o.paths = {"x.html", "-"};
       }},
      {"double dash ends the options",
       {"--search", "a", "--", "--mode"},
       [](CliOptions& o) { o.paths = {"--mode"}; }},
      {"file mode options with a path",
       {"--search", "a", "--dry-run", "--stop-on-error", "--log=run.log", "site"},
       [](CliOptions& o) {
         o.paths = {"site"};
         o.dryRun = true;
         o.stopOnError = true;
         o.logFile = "run.log";
       }},
      {"a dry run that checks",
       {"--search", "a", "--dry-run", "--check", "site"},
       [](CliOptions& o) {
         o.paths = {"site"};
         o.dryRun = true;
         o.check = true;
       }},
      {"paths from a file are a file mode without operands",
       {"--search", "a", "--files-from", "-", "-0"},
       [](CliOptions& o) {
         // Paths come from the list named by --files-from, so paths stays empty even though this
         // is a run on files.
         o.filesFrom = "-";
         o.nullSeparated = true;
       }},
      {"the last --ext wins, every --exclude counts",
       {"--search", "a", "--ext=js", "--exclude", "*.min.js", "--ext", "*", "--exclude=vendor",
        "site"},
       [](CliOptions& o) {
         // Only the last --ext value is kept, while --exclude values are collected in the order
         // given, both of them.
         o.paths = {"site"};
         o.extensions = "*";
         o.exclude = {"*.min.js", "vendor"};
       }},
      {"listing needs no search text",
       {"--list", "site"},
       [](CliOptions& o) {
         // Listing clears the search term as well, since --list rejects --search.
         o.search = {};
         o.list = true;
         o.paths = {"site"};
       }},
  };
  // The cases run one after another inside this single test body.
  for (const AcceptedCase& c : cases) {
    SCOPED_TRACE(c.rule);
    CliOptions expected;
    // Set before the case's edit so each lambda needs to describe only what differs from the
    // defaults with search "a".
    expected.search.text = "a";
    // Cases with no changes pass {}, and calling an empty std::function throws, so the call is
    // guarded.
    if (c.expect) c.expect(expected);
    CliOptions actual;
    // A fresh object for each case, so no value from an earlier case can carry over into this one.
    const CliStatus status = ParseCliOptions(c.args, actual);
    // ASSERT returns from the whole test body, so a rejected line here ends the test and the later
    // cases are not run.
    ASSERT_TRUE(status.Ok()) << status.message;
    ExpectSameOptions(actual, expected);
  }
}

// A command line the parser must reject. messagePart need only appear somewhere in the message,
// not match it in full.
struct RejectedCase {
  const char* rule;
  std::vector<std::string> args;
  const char* messagePart;
};

// Every rejection must give the usage exit code, a message that contains the expected part, no
// newline in that message, and an offer of help.
TEST(ParseCliOptionsTest, RejectedCommandLinesAreUsageErrorsOnOneLine) {
  const std::vector<RejectedCase> cases = {
      {"nothing at all", {}, "no search text"},
      {"replacement without search", {"--replace", "b"}, "no search text"},
      {"empty search text", {"--search", ""}, "empty"},
      {"empty search text in equals form", {"--search="}, "empty"},
      {"missing value at the end", {"--search"}, "--search needs a value"},
      {"missing radius value", {"--search", "a", "--radius"}, "--radius needs a value"},
      {"unknown long option", {"--search", "a", "--bogus"}, "unknown option '--bogus'"},
      {"unknown option with a value", {"--bogus=1", "--search", "a"}, "unknown option '--bogus'"},
      {"no abbreviations", {"--sea", "a"}, "unknown option '--sea'"},
      {"no short options but -h and -V", {"-s", "a"}, "unknown option '-s'"},
      {"near term without a radius", {"--search", "a", "--near", "b"}, "--near needs --radius"},
      {"near file with radius 0",
       {"--search", "a", "--near-file", "f", "--radius", "0"},
       "--near-file needs --radius"},
      {"radius outside mode all",
       {"--search", "a", "--mode", "text", "--radius", "5"},
       "--radius applies to --mode all only"},
      {"near term outside mode all",
       {"--search", "a", "--mode", "html", "--near=b"},
       "--near applies to --mode all only"},
      {"listing with a search text",
       {"--list", "--search", "a", "site"},
       "--list does not go with --search"},
      {"listing with a dry run",
       {"--list", "site", "--dry-run"},
       "--list does not go with --dry-run"},
      {"listing with a log", {"--list", "--log=x", "site"}, "--list does not go with --log"},
      {"flag given a value", {"--search", "a", "--match-case=yes"}, "takes no value"},
      {"search as text and file", {"--search", "a", "--search-file", "f"}, "exclude each other"},
      {"replacement as text and file",
       {"--search", "a", "--replace", "b", "--replace-file", "f"},
       "exclude each other"},
      {"near term as text and file",
       {"--search", "a", "--near=b", "--near-file=f"},
       "exclude each other"},
      {"mode names are exact", {"--search", "a", "--mode", "Text"}, "invalid --mode"},
      {"mode by number", {"--search", "a", "--mode", "2"}, "invalid --mode"},
      {"unknown encoding", {"--search", "a", "--encoding", "latin1"}, "invalid --encoding"},
      {"negative radius", {"--search", "a", "--radius", "-1"}, "invalid --radius"},
      {"radius with a plus sign", {"--search", "a", "--radius", "+5"}, "invalid --radius"},
      {"radius not a number", {"--search", "a", "--radius", "abc"}, "invalid --radius"},
      {"radius with trailing text", {"--search", "a", "--radius=5x"}, "invalid --radius"},
      {"radius with a blank", {"--search", "a", "--radius", " 5"}, "invalid --radius"},
      {"empty radius", {"--search", "a", "--radius="}, "invalid --radius"},
      {"radius beyond 32 bits", {"--search", "a", "--radius", "2147483648"}, "too large"},
      {"radius far beyond 64 bits",
       {"--search", "a", "--radius", "99999999999999999999999"},
       "too large"},
      {"syntax errors count even with help", {"--help", "--bogus"}, "unknown option"},
      {"control bytes are escaped", {"--bad\noption"}, "unknown option '--bad\\x0Aoption'"},
      {"listing without a path", {"--list"}, "--list needs a file or folder"},
      {"dry run without a path", {"--search", "a", "--dry-run"}, "--dry-run needs"},
      {"diff without a path", {"--search", "a", "--diff"}, "--diff needs a file"},
      {"listing with a diff", {"--list", "--diff", "site"}, "--list does not go with --diff"},
      {"log without a path", {"--search", "a", "--log", "x"}, "--log needs"},
      {"stop on error without a path", {"--search", "a", "--stop-on-error"}, "--stop-on-error"},
      {"check without a dry run", {"--search", "a", "--check", "site"}, "--check needs --dry-run"},
      {"check without a path", {"--search", "a", "--check"}, "--check needs a file"},
      {"empty list name", {"--search", "a", "--files-from="}, "--files-from is empty"},
      {"NUL separation without files", {"--search", "a", "--null"}, "--null needs a file"},
      {"an empty exclusion", {"--search", "a", "--exclude=", "site"}, "--exclude is empty"},
      {"an extension list without files", {"--search", "a", "--ext", "js"}, "--ext needs a file"},
      {"empty log name", {"--search", "a", "--log=", "site"}, "--log is empty"},
      {"empty path", {"--search", "a", "site", ""}, "empty file or folder"},
      {"files are read in their own encoding",
       {"--search", "a", "--encoding", "utf-8", "site"},
       "--encoding applies to standard input only"},
      {"a run with paths still needs a search text", {"site"}, "no search text"},
  };
  for (const RejectedCase& c : cases) {
    SCOPED_TRACE(c.rule);
    CliOptions options;
    const CliStatus status = ParseCliOptions(c.args, options);
    EXPECT_EQ(status.exitCode, kExitUsage);
    // Matching a part lets a case pin only the key words; "--dry-run needs", for example, leaves
    // the rest of the wording free.
    EXPECT_NE(status.message.find(c.messagePart), std::string::npos) << status.message;
    // Keeps each message to one line even when an argument holds a newline, as in the case
    // "--bad\noption", which expects "\x0A" in its place.
    EXPECT_EQ(status.message.find('\n'), std::string::npos) << status.message;
    EXPECT_TRUE(status.offerHelp);
  }
}

// Accepted cases check the undo and runs flags and the run ID. A non-null messagePart marks a
// rejection, for which only the exit code and the message are checked.
TEST(ParseCliOptionsTest, JournalCommandsTakeAnIdAndOnlyTheWriteAndReportOptions) {
  struct Case {
    const char* rule;
    std::vector<std::string> args;
    bool undo, runs;
    const char* id;
    const char* messagePart;  // null: accepted
  };
  // A run ID may follow --undo as its own argument or after an equals sign. A second operand, or
  // an ID that looks like a path, is refused.
  const std::vector<Case> cases = {
      {"the last run", {"--undo"}, true, false, "", nullptr},
      {"a run named after the option",
       {"--undo", "20261213-190412-123"},
       true,
       false,
       "20261213-190412-123",
       nullptr},
      {"a run in equals form",
       {"--undo=20261213-190412-123"},
       true,
       false,
       "20261213-190412-123",
       nullptr},
      {"quiet, logged and flushed",
       {"--undo", "-q", "--log", "x", "--sync-each"},
       true,
       false,
       "",
       nullptr},
      {"the list", {"--runs"}, false, true, "", nullptr},
      {"both at once", {"--undo", "--runs"}, true, true, "", "--undo does not go with --runs"},
      {"two runs", {"--undo", "a", "b"}, true, false, "", "--undo takes one run ID"},
      {"a run twice", {"--undo=a", "b"}, true, false, "", "--undo takes one run ID"},
      {"an ID is no path", {"--undo", "../x"}, true, false, "", "invalid run ID '../x'"},
      {"with a search",
       {"--undo", "--search", "a"},
       true,
       false,
       "",
       "--undo does not go with --search"},
      {"with a dry run",
       {"--undo", "--dry-run"},
       true,
       false,
       "",
       "--undo does not go with --dry-run"},
      {"the list with a path", {"--runs", "site"}, false, true, "", "--runs takes no file"},
      {"the list with a log", {"--runs", "--log=x"}, false, true, "", "--runs changes nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    CliOptions options;
    const CliStatus status = ParseCliOptions(c.args, options);
    // This branch does not check offerHelp or that the message stays on one line.
    if (c.messagePart != nullptr) {
      EXPECT_EQ(status.exitCode, kExitUsage);
      EXPECT_NE(status.message.find(c.messagePart), std::string::npos) << status.message;
      continue;
    }
    // An accepted --undo without an operand leaves undoId empty, which means the last run.
    ASSERT_TRUE(status.Ok()) << status.message;
    EXPECT_EQ(options.undo, c.undo);
    EXPECT_EQ(options.runs, c.runs);
    EXPECT_EQ(options.undoId, c.id);
    // An ID that follows --undo is taken as the run ID and never as a path, and no journal command
    // counts as a run on files.
    EXPECT_TRUE(options.paths.empty());
    EXPECT_FALSE(options.FileMode());
  }
}

TEST(ParseCliOptionsTest, KeepMtimeBelongsToARunOnFiles) {
  CliOptions options;
  // The double braces make the inner list the vector of arguments passed to the parser.
  ASSERT_TRUE(ParseCliOptions({{"--search", "a", "--keep-mtime", "site"}}, options).Ok());
  EXPECT_TRUE(options.keepMtime);
  // Each pair deduces a vector of arguments and a const char* for the message part, which the
  // structured binding then unpacks.
  for (const auto& [args, messagePart] :
       {std::pair{std::vector<std::string>{"--search", "a", "--keep-mtime"},
                  "--keep-mtime needs a file"},
        std::pair{std::vector<std::string>{"--list", "--keep-mtime", "site"},
                  "--list does not go with --keep-mtime"}}) {
    // Reuses the options object from the accepted parse above; only the returned status is checked
    // here.
    const CliStatus status = ParseCliOptions(args, options);
    EXPECT_EQ(status.exitCode, kExitUsage);
    EXPECT_NE(status.message.find(messagePart), std::string::npos) << status.message;
  }
}

}  // namespace
}  // namespace tagfeger::cli
