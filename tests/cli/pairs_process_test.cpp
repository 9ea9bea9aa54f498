// Process tests of tagfeger-cli --pairs: a list of pairs through --diff, --json, --dry-run
// --check, --find and --undo, and the lines and rows it refuses before anything is touched.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cli_tree.h"

namespace tagfeger::cli::testing {
namespace {

namespace fs = std::filesystem;

// One pair per line: search, tab, replacement, and an optional third column "regex"; "#" starts a
// comment, while "\#" stands for a literal "#", so the fourth pair searches "#A0A0A0".
constexpr const char* kPairs =
    "# Umzug der Firma\n"
    "Alpha\tBeta\n"
    "Firma Beta\tBeta AG\n"
    "Tel\\. (\\d+)\tTelefon +49 $1\tregex\n"
    "\\#A0A0A0\t#B0B0B0\n";
constexpr const char* kPage = "<p style=\"color:#A0A0A0\">Firma Alpha, Tel. 0815</p>\n";
// Traced from kPage: "#A0A0A0" becomes "#B0B0B0", "Firma Alpha" becomes "Firma Beta" and then
// "Beta AG", since a later pair sees the result of an earlier one, and "Tel. 0815" becomes
// "Telefon +49 0815" through $1.
constexpr const char* kPageAfter = "<p style=\"color:#B0B0B0\">Beta AG, Telefon +49 0815</p>\n";

using PairsProcessTest = CliTreeTest;

// The steps share one tree; diff, check and dry runs leave it as written, so each later step
// starts from the original pages.
TEST_F(PairsProcessTest, AListRunsThroughDiffJsonCheckFindAndUndo) {
  Write({{"site/a.htm", kPage}, {"site/b.htm", "<p>nur Alpha</p>"}, {"pairs.txt", kPairs}});

  const ChildResult diffed = Run({"--pairs", "pairs.txt", "--diff", "site"});
  EXPECT_EQ(diffed.exitCode, 0) << diffed.err;
  // The old line is printed after "-" and the new one after "+".
  EXPECT_NE(diffed.out.find(std::string("-") + kPage + "+" + kPageAfter), std::string::npos)
      << diffed.out;
  EXPECT_EQ(ReadBytes(At("site/a.htm")), kPage);

  const ChildResult checked = Run({"--pairs", "pairs.txt", "--dry-run", "--check", "site"});
  // With changes pending, --dry-run --check exits 3 and writes nothing.
  EXPECT_EQ(checked.exitCode, 3) << checked.err;
  EXPECT_EQ(ReadBytes(At("site/a.htm")), kPage);

  const ChildResult listed = Run({"--pairs", "pairs.txt", "--json", "--dry-run", "site"});
  EXPECT_EQ(listed.exitCode, 0) << listed.err;
  EXPECT_NE(listed.out.find("\"replacements\":5,"), std::string::npos) << listed.out;
  // Per pair, in list order: Alpha 2 (one in each page), Firma Beta 1, the pattern 1, the colour
  // 1, adding up to the 5 above.
  EXPECT_NE(listed.out.find("\"perPair\":[2,1,1,1]"), std::string::npos) << listed.out;

  // A find finds each pair's search text in the files as they are.
  const ChildResult found = Run({"--pairs", "pairs.txt", "--find", "--count", "site"});
  EXPECT_EQ(found.exitCode, 0) << found.err;
  // In the unchanged a.htm, "Alpha", "Tel. 0815" and "#A0A0A0" match; "Firma Beta" does not exist
  // yet, so the count is 3, not 4.
  EXPECT_NE(found.out.find("site/a.htm:3\n"), std::string::npos) << found.out;
  EXPECT_NE(found.out.find("site/b.htm:1\n"), std::string::npos) << found.out;

  const ChildResult replaced = Run({"--pairs", "pairs.txt", "site"});
  EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
  EXPECT_EQ(ReadBytes(At("site/a.htm")), kPageAfter);
  EXPECT_EQ(ReadBytes(At("site/b.htm")), "<p>nur Beta</p>");
  // Pairs are numbered from 1, so this is the colour pair.
  EXPECT_NE(replaced.err.find("Paar 4: Ersetzungen 1"), std::string::npos) << replaced.err;

  // One run to undo, naming the list.
  const ChildResult runs = Run({"--runs"});
  // The run that was just made is listed with the list's four pairs.
  EXPECT_NE(runs.out.find("Ersetzungsliste: 4 Paare"), std::string::npos) << runs.out;
  // The undo restores both pages to their content before the replacing run.
  const ChildResult undone = Run({"--undo"});
  EXPECT_EQ(undone.exitCode, 0) << undone.err;
  EXPECT_EQ(ReadBytes(At("site/a.htm")), kPage);
  EXPECT_EQ(ReadBytes(At("site/b.htm")), "<p>nur Alpha</p>");
}

TEST_F(PairsProcessTest, TheListComesFromStandardInput) {
  Write({{"site/a.htm", kPage}, {"in.txt", kPairs}});
  const int input = ::open(At("in.txt").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(input, 0);
  // "-" reads the list from standard input, which here is the opened list file.
  const ChildResult result = Run({"--pairs", "-", "site"}, {input, -1});
  ::close(input);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(ReadBytes(At("site/a.htm")), kPageAfter);
}

TEST_F(PairsProcessTest, AMalformedLineOrAnUnusableRowIsAUsageErrorAndNothingIsTouched) {
  struct Case {
    const char* name;
    std::string pairs;
    std::vector<std::string> args;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"no tab",
       "Alpha\tBeta\n# gut\nnur Text\n",
       {},
       "--pairs 'pairs.txt', line 3: kein Tabulator zwischen Suchtext und Ersetzung"},
      {"unknown third column",
       "a\tb\tRegex\n",
       {},
       "--pairs 'pairs.txt', line 1: die dritte Spalte darf nur ''regex'' sein"},
      {"empty search", "\n\n\tleer\n", {}, "--pairs 'pairs.txt', line 3: der Suchtext ist leer"},
      {"no pair at all", "# nur Kommentar\n", {}, "--pairs 'pairs.txt' holds no pair"},
      {"invalid pattern row",
       "a\tb\n(x\ty\tregex\n",
       {},
       "--pairs 'pairs.txt': Ersetzungsliste, Zeile 2: Das Suchmuster ist ungültig: missing "
       "closing parenthesis (bei Zeichen 3)"},
      {"with --search", "a\tb\n", {"--search", "a"}, "--pairs does not go with --search"},
      {"with --regex", "a\tb\n", {"-E"}, "--pairs does not go with --regex"},
  };
  Write({{"site/a.htm", kPage}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write({{"pairs.txt", c.pairs}});
    // The arguments are always --pairs pairs.txt, then the row's extra options, then site.
    std::vector<std::string> args = {"--pairs", "pairs.txt"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.emplace_back("site");
    const ChildResult result = Run(args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("tagfeger-cli: " + c.expected), std::string::npos) << result.err;
    EXPECT_EQ(ReadBytes(At("site/a.htm")), kPage);
  }
  // A list file that is not there is a usage error too.
  const ChildResult missing = Run({"--pairs", "fehlt.txt", "site"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("cannot read --pairs 'fehlt.txt': "), std::string::npos)
      << missing.err;
  // None of these refused runs creates the default log.
  EXPECT_FALSE(fs::exists(programFolder_.Path() / "Tagfeger.txt"));
}

}  // namespace
}  // namespace tagfeger::cli::testing
