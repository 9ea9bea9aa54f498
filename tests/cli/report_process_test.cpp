// Process tests of tagfeger-cli's report: the German summary above the last line, and --json
// output that a JSON parser reads back into the tree's outcomes, non-UTF-8 names included.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "cli_tree.h"

namespace tagfeger::cli::testing {
namespace {

class ReportProcessTest : public CliTreeTest {
 protected:
  // A tree with one row of each kind the intake lists: two changed files, one unchanged, one
  // binary, one UTF-16, a pipe with a listed name, and a changed file whose name is Latin-1.
  void WriteMixedTree() {
    // bild.htm needs the explicit length 7, or the string would end at its NUL byte. wide.htm
    // starts with FF FE, the UTF-16 little-endian byte order mark.
    Write({{"site/a.htm", "alt und alt"},
           {"site/b.htm", "<p>nichts</p>"},
           {"site/bild.htm", std::string("alt\0alt", 7)},
           {"site/wide.htm", std::string("\xFF\xFE"
                                         "a\0l\0t\0",
                                         8)},
           {"site/caf\xE9.htm", "ALT"}});
    // The FIFO is not a regular file, and the run must report its row as failed with reason
    // "not-regular-file".
    ASSERT_EQ(::mkfifo(At("site/rohr.htm").c_str(), 0644), 0);
  }

  // Parses every line of `jsonLines` with Python's json module and prints, per object, what a
  // script would read: for a file its status, replacements, reason and error presence, and
  // its path's bytes (os.fsencode) in hex; for the summary its counts. Empty when Python is
  // missing.
  std::string ParsedByPython(const std::string& jsonLines) {
    const std::filesystem::path input = scratch_.Path() / "report.jsonl";
    // The output file collects both what the script prints and Python's own errors, since the
    // command sends stderr there too.
    const std::filesystem::path output = scratch_.Path() / "parsed.txt";
    (void)scratch_.WriteFile("report.jsonl", jsonLines);
    const std::string script =
        "import json, os, sys\n"
        "for line in open(sys.argv[1], encoding='utf-8', errors='strict'):\n"
        "    o = json.loads(line)\n"
        "    if o['type'] == 'file':\n"
        "        print('file', o['status'], o['replacements'], o['reason'],\n"
        "              o['error'] is not None, os.fsencode(o['path']).hex())\n"
        "    else:\n"
        "        print('summary', o['changed'], o['replacements'], o['unchanged'], o['failed'],\n"
        "              o['skipped'], o['notReached'], sorted(o['reasons'].items()),\n"
        "              o['stopped'], o['dryRun'], type(o['seconds']).__name__)\n";
    (void)scratch_.WriteFile("parse.py", script);
    const std::string command = "python3 " + (scratch_.Path() / "parse.py").string() + " " +
                                input.string() + " > " + output.string() + " 2>&1";
    // When the script fails, its error text comes back with a prefix, so the line-count assertion
    // fails and shows it.
    if (std::system(command.c_str()) != 0) return "python failed: " + ReadBytes(output);
    return ReadBytes(output);
  }

  // Each byte becomes two lowercase hex digits, high nibble first, to match Python's bytes.hex();
  // for example, byte 0xE9 becomes "e9".
  static std::string Hex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
      hex += kDigits[static_cast<unsigned char>(c) >> 4];
      hex += kDigits[static_cast<unsigned char>(c) & 0xF];
    }
    return hex;
  }

  // Only text ended by '\n' becomes a line, and a final piece without one is dropped, so "a\nb"
  // gives {"a"}. Two newlines in a row give an empty line.
  static std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         end = text.find('\n', start)) {
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }
};

TEST_F(ReportProcessTest, JsonLinesParseBackIntoTheTreesOutcomes) {
  // The test is skipped rather than failed when python3 or its json module is missing.
  if (std::system("python3 -c 'import json' > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "python3 is not available to parse the output";
  }
  struct Case {
    const char* rule;
    std::vector<std::string> options;
    bool written;
    std::string dryRun;
  };
  const std::vector<Case> cases = {
      {"a run", {}, true, "False"},
      {"a dry run writes nothing and reports the same", {"--dry-run"}, false, "True"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // The tree is removed and rebuilt so the second case starts from the same unreplaced files and
    // a fresh FIFO.
    std::filesystem::remove_all(At("site"));
    WriteMixedTree();
    std::vector<std::string> args = {"--json", "--search", "alt",    "--replace",
                                     "neu",    "--log",    "run.log"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.emplace_back("site");
    const ChildResult result = Run(args);
    EXPECT_EQ(result.exitCode, 1) << "the pipe fails its row\n" << result.err;
    EXPECT_EQ(ReadBytes(At("site/a.htm")), c.written ? "neu und neu" : "alt und alt");

    // Each line reads as the script prints it: "None" stands for a JSON null reason, and only the
    // failed row has an error. Paths are compared as hex bytes so the Latin-1 name must round-trip
    // exactly. café.htm's "ALT" counts one replacement because matching ignores case.
    const std::set<std::string> expected = {
        "file changed 2 None False " + Hex(At("site/a.htm")),
        "file unchanged 0 None False " + Hex(At("site/b.htm")),
        "file skipped 0 binary False " + Hex(At("site/bild.htm")),
        "file skipped 0 utf-16 False " + Hex(At("site/wide.htm")),
        "file failed 0 not-regular-file True " + Hex(At("site/rohr.htm")),
        "file changed 1 None False " + Hex(At("site/caf\xE9.htm")),
    };
    const std::vector<std::string> parsed = SplitLines(ParsedByPython(result.out));
    // There is one line per file plus the summary, which must come last.
    ASSERT_EQ(parsed.size(), expected.size() + 1) << result.out;
    // The file rows are compared as a set, so their order is not checked.
    EXPECT_EQ(std::set<std::string>(parsed.begin(), parsed.end() - 1), expected);
    EXPECT_EQ(parsed.back(),
              "summary 2 3 1 1 2 0 [('binary', 1), ('not-regular-file', 1), ('utf-16', 1)] False " +
                  c.dryRun + " float");
    EXPECT_NE(result.out.find("\\udce9.htm\""), std::string::npos)
        << "the Latin-1 byte is written as its documented escape";
  }
}

TEST_F(ReportProcessTest, SummaryStandsAboveTheLastLineUnlessQuiet) {
  struct Case {
    const char* rule;
    std::vector<std::string> options;
    std::vector<std::string> reportLines;  // without the time taken
  };
  const std::string totals =
      "tagfeger-cli: Bericht: 2 Dateien verändert, 3 Ersetzungen, 1 unverändert, "
      "1 fehlgeschlagen, 2 übergangen; Dauer ";
  const std::vector<Case> cases = {
      {"a run",
       {},
       {totals, "tagfeger-cli: Fehlgeschlagen (keine gewöhnliche Datei): 1",
        "tagfeger-cli: Übergangen (Binärdatei): 1", "tagfeger-cli: Übergangen (UTF-16-Datei): 1"}},
      {"quiet", {"--quiet"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    std::filesystem::remove_all(At("site"));
    WriteMixedTree();
    std::vector<std::string> args = {"--search", "alt", "--replace", "neu", "--log", "run.log"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.emplace_back("site");
    const ChildResult result = Run(args);
    const std::vector<std::string> lines = SplitLines(result.err);
    // The assertion keeps "first" below from wrapping around when stderr has fewer lines than
    // expected.
    ASSERT_GT(lines.size(), c.reportLines.size());
    EXPECT_EQ(lines.back(), "Ersetzen beendet: 2 Dateien verändert.");
    // This is the index of the totals line. With four report lines and N lines in all, it is N-5,
    // just above the report and the last line.
    const std::size_t first = lines.size() - 1 - c.reportLines.size();
    for (std::size_t i = 0; i < c.reportLines.size(); ++i) {
      EXPECT_TRUE(lines[first + i].starts_with(c.reportLines[i]))
          << lines[first + i] << "\nexpected: " << c.reportLines[i];
    }
    if (c.reportLines.empty()) {
      EXPECT_EQ(result.err.find("Bericht"), std::string::npos) << result.err;
    } else {
      EXPECT_TRUE(lines[first].ends_with(" s.")) << lines[first];
    }
    EXPECT_TRUE(result.out.empty()) << "the report goes to standard error only";
  }
}

// --json is refused with exit 2 and a message naming it, both with --list and with a search that
// has no path. The file stays as it was.
TEST_F(ReportProcessTest, JsonNeedsARunOverPaths) {
  Write({{"site/a.htm", "alt"}});
  const std::vector<std::vector<std::string>> refused = {
      {"--json", "--list", "site"},
      {"--json", "--search", "alt"},
  };
  for (const std::vector<std::string>& args : refused) {
    SCOPED_TRACE(args[1]);
    const ChildResult result = Run(args);
    EXPECT_EQ(result.exitCode, 2) << result.err;
    EXPECT_NE(result.err.find("--json"), std::string::npos) << result.err;
  }
  EXPECT_EQ(ReadBytes(At("site/a.htm")), "alt");
}

}  // namespace
}  // namespace tagfeger::cli::testing
