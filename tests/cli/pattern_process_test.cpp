// Process tests of tagfeger-cli with -E/--regex: refused patterns, runaway patterns that fail
// only their own file, and patterns through --diff, --undo, --json, --word, --near and the log.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "cli_tree.h"

namespace tagfeger::cli::testing {
namespace {

namespace fs = std::filesystem;

class PatternProcessTest : public CliTreeTest {
 protected:
  void WriteOptions(const std::string& text) const {
    // The ofstream is a temporary, so options.ini is flushed and closed at the end of this
    // statement, before any later Run reads it; binary mode keeps "\r\n" line ends exactly as
    // given.
    std::ofstream(programFolder_.Path() / "options.ini", std::ios::binary) << text;
  }
  [[nodiscard]] std::string Log() const {
    return ReadBytes(programFolder_.Path() / "Tagfeger.txt");
  }
};

// Each row must end the program with exit code 2 and a stderr line "tagfeger-cli: " plus the
// message, leaving the file untouched. Positions count characters from 1: "Firma (\w+" has 10
// characters, so the missing parenthesis is reported at 11, just past its end. "Müller[" has 7
// characters but 8 bytes, so 8 rather than 9 shows characters are counted. In "x$7" the "$" is
// character 2.
TEST_F(PatternProcessTest, AnInvalidPatternOrReplacementIsRefusedWithItsPosition) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"unclosed group",
       {"-E", "--search", "Firma (\\w+", "site"},
       "Das Suchmuster ist ungültig: missing closing parenthesis (bei Zeichen 11)"},
      {"character counted, not byte",
       {"--regex", "--search", "Müller[", "site"},
       "Das Suchmuster ist ungültig: missing terminating ] for character class (bei Zeichen 8)"},
      {"unknown group",
       {"-E", "--search", "(a)", "--replace", "x$7", "site"},
       "Die Ersetzung passt nicht zum Suchmuster: reference to non-existent group $7 (bei "
       "Zeichen 2)"},
      {"unknown name",
       {"-E", "--search", "(?<jahr>\\d+)", "--replace", "${year}", "site"},
       "Die Ersetzung passt nicht zum Suchmuster: reference to non-existent group ${year} (bei "
       "Zeichen 1)"},
      {"invalid proximity pattern",
       {"-E", "--search", "a", "--near", "*b", "--radius", "10", "site"},
       "Der Begriff für ''nach'' ist als Suchmuster ungültig: quantifier does not follow a "
       "repeatable item (bei Zeichen 1)"},
  };
  // The content would match every one of these patterns if they were valid, so an unchanged file
  // shows the refusal comes before any file is touched.
  Write({{"site/a.htm", "Firma Alpha (a) Müller"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChildResult result = Run(c.args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("tagfeger-cli: " + c.expected + "\n"), std::string::npos)
        << result.err;
    EXPECT_EQ(ReadBytes(At("site/a.htm")), "Firma Alpha (a) Müller");
  }
  // A refused pattern leaves no log file behind.
  EXPECT_FALSE(fs::exists(programFolder_.Path() / "Tagfeger.txt"));
}

// No path is given, so the program reads the given input and writes the result to its output.
// "a{2,1}" has a minimum above its maximum and is refused, with exit 2 and nothing written to the
// output.
TEST_F(PatternProcessTest, TheFilterRefusesAnInvalidPatternAndReplacesWithGroups) {
  const ChildResult bad = RunCliOnInput({"-E", "--search", "a{2,1}"}, "aaa", scratch_);
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("Das Suchmuster ist ungültig: "), std::string::npos) << bad.err;
  EXPECT_TRUE(bad.out.empty());

  const ChildResult good = RunCliOnInput(
      {"-E", "--search", "(\\d{4})-(\\d\\d)", "--replace", "$2/$1"}, "<p>2019-05</p>", scratch_);
  EXPECT_EQ(good.exitCode, 0) << good.err;
  EXPECT_EQ(good.out, "<p>05/2019</p>");
}

// "(a+)+[bc]" against 100,000 'a's with no b or c can split the run in exponentially many ways
// before failing. Only that file fails: it keeps its bytes, it is named on stderr, it is counted
// under its own reason, and it is logged, while the other two files are replaced.
TEST_F(PatternProcessTest, ARunawayPatternFailsOnlyItsFileAndTheOthersAreReplaced) {
  Write({{"site/a-runaway.htm", std::string(100'000, 'a')},
         {"site/b.htm", "<p>aab</p>"},
         {"site/c.htm", "<p>ac und ab</p>"}});
  // In b.htm the greedy "a+" takes "aa" and "b" ends one match, giving a single X; in c.htm "ac"
  // and "ab" are separate matches.
  const ChildResult result = Run({"-E", "--search", "(a+)+[bc]", "--replace", "X", "site"});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_EQ(ReadBytes(At("site/a-runaway.htm")), std::string(100'000, 'a'));
  EXPECT_EQ(ReadBytes(At("site/b.htm")), "<p>X</p>");
  EXPECT_EQ(ReadBytes(At("site/c.htm")), "<p>X und X</p>");
  EXPECT_NE(result.err.find(At("site/a-runaway.htm") +
                            ": Das Suchmuster braucht in dieser Datei zu viele Schritte"),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("Fehlgeschlagen (Suchmuster zu aufwendig): 1"), std::string::npos);
  // The failed file is not counted, so the last line reports two changed files.
  EXPECT_EQ(LastLine(result.err), "Ersetzen beendet: 2 Dateien verändert.");
  const std::string log = Log();
  EXPECT_NE(log.find("Fehler bei Datei " + At("site/a-runaway.htm") + ": Das Suchmuster"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Suche als Muster (regulärer Ausdruck)"), std::string::npos) << log;
}

TEST_F(PatternProcessTest, ThePerFileBudgetOfOptionsIniEndsAMillionSmallAttempts) {
  // Each attempt takes a step or two but reads on to the end: only the whole file's budget
  // ends the quadratic whole.
  WriteOptions("[Patterns]\r\nSecondsPerFile=1\r\n");
  // 400,000 start positions each scanning to the end add up to about 400,000²/2, or 8·10¹⁰
  // character steps. In b.htm "aa" followed by "d" is one match, so it becomes "X".
  Write({{"site/a-slow.htm", std::string(400'000, 'a')}, {"site/b.htm", "aad"}});
  const ChildResult result = Run({"-E", "--search", "a+[cd]", "--replace", "X", "site"});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_NE(result.err.find("Das Suchmuster braucht für diese Datei zu lange (Grenze "
                            "SecondsPerFile"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(ReadBytes(At("site/a-slow.htm")), std::string(400'000, 'a'));
  EXPECT_EQ(ReadBytes(At("site/b.htm")), "X");
}

TEST_F(PatternProcessTest, DiffJsonAndUndoWorkWithPatterns) {
  Write({{"site/a.htm", "<p>© 2019 Firma</p>\r\n<p>Zeile</p>\r\n"}, {"site/b.htm", "© 2021"}});
  // The same pattern and replacement serve the diff, the JSON dry run and the real run below; the
  // replacement is literal and uses no group.
  const std::vector<std::string> run = {"-E", "--search", "© (\\d{4})", "--replace", "© 2027"};

  std::vector<std::string> diff = run;
  diff.insert(diff.end(), {"--diff", "site/a.htm"});
  const ChildResult diffed = Run(diff);
  EXPECT_EQ(diffed.exitCode, 0) << diffed.err;
  // The expected "-" and "+" lines keep the file's "\r\n" line end.
  EXPECT_NE(diffed.out.find("-<p>© 2019 Firma</p>\r\n+<p>© 2027 Firma</p>\r\n"), std::string::npos)
      << diffed.out;

  std::vector<std::string> json = run;
  json.insert(json.end(), {"--json", "--dry-run", "site"});
  const ChildResult listed = Run(json);
  EXPECT_EQ(listed.exitCode, 0) << listed.err;
  EXPECT_NE(listed.out.find("\"status\":\"changed\",\"replacements\":1"), std::string::npos)
      << listed.out;
  EXPECT_EQ(ReadBytes(At("site/b.htm")), "© 2021");

  std::vector<std::string> replace = run;
  replace.emplace_back("site");
  ASSERT_EQ(Run(replace).exitCode, 0);
  EXPECT_EQ(ReadBytes(At("site/b.htm")), "© 2027");
  // --undo with no id takes back the newest run and restores both files byte for byte, "\r\n"
  // included.
  const ChildResult undone = Run({"--undo"});
  EXPECT_EQ(undone.exitCode, 0) << undone.err;
  EXPECT_EQ(ReadBytes(At("site/a.htm")), "<p>© 2019 Firma</p>\r\n<p>Zeile</p>\r\n");
  EXPECT_EQ(ReadBytes(At("site/b.htm")), "© 2021");
}

TEST_F(PatternProcessTest, JsonNamesAFileThePatternGaveUpOn) {
  Write({{"site/a.htm", std::string(50'000, 'a')}});
  // The alternation "(a|aa)" gives exponentially many ways to split 50,000 'a's. Even in a dry
  // run, the JSON row carries status "failed" with reason "pattern-limit", and the exit code is 1.
  const ChildResult result = Run({"-E", "--search", "(a|aa)+[bc]", "--json", "--dry-run", "site"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.out.find("\"status\":\"failed\""), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("\"reason\":\"pattern-limit\""), std::string::npos) << result.out;
}

TEST_F(PatternProcessTest, WholeWordsProximityAndModesHoldForEachMatch) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string before, after;
  };
  // --word requires word boundaries at both ends of each match, so "Widget" inside "WP_Widget" is
  // left because "_" is a word character, while "\w*" lets "Widgets" match whole. --near takes a
  // pattern too, so only the "Tel." with four digits within the radius changes. Without --replace,
  // matches are replaced with nothing. The "text" mode spares the href, and the "visible" mode
  // spares the title attribute and the script.
  const std::vector<Case> cases = {
      {"whole words: the ends of each match",
       {"--word", "--search", "Widget\\w*", "--replace", "X"},
       "WP_Widget Widgets Widget",
       "WP_Widget X X"},
      {"proximity term is a pattern",
       {"--search", "Tel\\.", "--replace", "Telefon", "--near", "\\d{4}", "--radius", "5"},
       "Tel. 0211 x Tel. aber x Tel. ohne",
       "Telefon 0211 x Tel. aber x Tel. ohne"},
      {"mode text: never inside a tag",
       {"--mode", "text", "--search", "http://(\\S+?)\\.example"},
       "<a href=\"http://alpha.example/\">http://alpha.example/</a>",
       "<a href=\"http://alpha.example/\">/</a>"},
      {"mode visible: not in scripts nor attribute values",
       {"--mode", "visible", "--search", "Firma (\\w+)", "--replace", "Company $1"},
       "<p title=\"Firma A\">Firma B</p><script>Firma C</script>",
       "<p title=\"Firma A\">Company B</p><script>Firma C</script>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case writes a.htm afresh, so no case sees what an earlier one replaced.
    Write({{"site/a.htm", c.before}});
    std::vector<std::string> args = {"-E"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.emplace_back("site");
    const ChildResult result = Run(args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadBytes(At("site/a.htm")), c.after);
  }
}

TEST_F(PatternProcessTest, AWindows1252FileIsMatchedAndWrittenInItsOwnBytes) {
  // "Müller" and "Ärger" in Windows-1252; the typed pattern and replacement are UTF-8.
  Write({{"site/a.htm", "<p>M\xFCller \xC4rger \x8A</p>"}});
  // The lowercase pattern matches "M" and "Ä" in the file, so matching here ignores case. "\U$0"
  // uppercases the whole match, and the expected bytes show each letter written back as one byte
  // of the file's own encoding, not as UTF-8.
  const ChildResult result =
      Run({"-E", "--search", "(m)(ü)ller|ärger|š", "--replace", "\\U$0", "site"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(ReadBytes(At("site/a.htm")), "<p>M\xDCLLER \xC4RGER \x8A</p>");
}

}  // namespace
}  // namespace tagfeger::cli::testing
