// A run with a list of pairs: in order, one write and one journal entry per file, counted per
// pair, refused before anything is touched when a row cannot be used.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "filelist/replace_command.h"
#include "run/journal.h"
#include "run/undo.h"
#include "tests/run/run_fixture.h"

namespace tagfeger {
namespace {

class PairRunTest : public RunTest {
 protected:
  // Journals go to a runs folder inside the test folder, so each test starts without any and
  // TearDown removes them.
  [[nodiscard]] std::string Runs() const { return (dir_ / "runs").string(); }
  // Lists the files as rows, sends the journal to Runs with up to ten runs kept, and stores the
  // last report in report_ before the run starts.
  ReplaceRunResult Run(const std::vector<fs::path>& files, ReplaceRunOptions options = {}) {
    std::vector<std::string> paths;
    for (const fs::path& file : files) paths.push_back(file.string());
    view_.SetRows(paths);
    options.journalFolder = Runs();
    options.keepRuns = 10;
    options.onReport = [this](const RunReport& report) { report_ = report; };
    return SuchenUndErsetzen(view_, log_, RealFileOperations(), options);
  }
  RunReport report_;
};

TEST_F(PairRunTest, PairsApplyInOrderAndEachFileIsWrittenAndJournalledOnce) {
  const fs::path a = File("a.htm", "<p>Firma Alpha, Tel. 0815, alpha.de</p>");
  const fs::path b = File("b.htm", "<p>nur Alpha</p>");
  const fs::path c = File("c.htm", "<p>nichts</p>");
  // Case is matched exactly, so "alpha.de" is left to the fourth pair and is not taken by the
  // first.
  view_.inputs.sameCaseTicked = true;
  view_.inputs.pairs = {
      {"Alpha", "Beta", false},
      // Sees what the first pair wrote.
      {"Firma Beta", "Beta AG", false},
      {R"(Tel\. (\d+))", "Telefon +49 $1", true},
      {"alpha.de", "beta.de", false},
  };
  struct stat before {};
  ASSERT_EQ(::stat(a.c_str(), &before), 0);

  const ReplaceRunResult result = Run({a, b, c});

  EXPECT_EQ(result.changed, 2);
  EXPECT_EQ(ReadFile(a), "<p>Beta AG, Telefon +49 0815, beta.de</p>");
  EXPECT_EQ(ReadFile(b), "<p>nur Beta</p>");
  EXPECT_EQ(ReadFile(c), "<p>nichts</p>");
  // Five replacements: pair 1 twice (in a and b) and pairs 2, 3 and 4 once each in a. c is read
  // but not changed, so changed is 2.
  EXPECT_EQ(report_.replacements, 5);
  EXPECT_EQ(report_.perPair, (std::vector<std::int64_t>{2, 1, 1, 1}));
  const std::vector<std::string> summary = ReportSummaryLines(report_);
  ASSERT_GE(summary.size(), 5u);
  EXPECT_EQ(summary[1], "Paar 1: Ersetzungen 2");
  EXPECT_EQ(summary[4], "Paar 4: Ersetzungen 1");

  // One journal, one entry per changed file; the undo gives back the originals.
  const std::vector<RunRecord> runs = ListRuns(Runs());
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].entries.size(), 2u);
  // The journal's search text names the pair count and the first pair's search text.
  EXPECT_EQ(runs[0].search, "Ersetzungsliste: 4 Paare: Alpha");
  FakeMainView observer;
  // Undoing the journalled run restores both changed files; c was never written, so the journal
  // holds no entry for it.
  const UndoResult undo = UndoRun(UndoContext{observer, RealFileOperations(), log_}, Runs(), {});
  EXPECT_EQ(undo.restored, 2);
  EXPECT_EQ(ReadFile(a), "<p>Firma Alpha, Tel. 0815, alpha.de</p>");
  EXPECT_EQ(ReadFile(b), "<p>nur Alpha</p>");

  // The log names every pair, in order, and the pattern row as one.
  const std::vector<std::string> log = LogLines();
  const auto has = [&log](const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
  };
  EXPECT_TRUE(has("Ersetzungsliste: 4 Paare"));
  EXPECT_TRUE(has("Paar 1: Suche nach=''Alpha'', Ersetze durch=''Beta''"));
  EXPECT_TRUE(
      has("Paar 3: Suche nach=''Tel\\. (\\d+)'', Ersetze durch=''Telefon +49 $1'' "
          "(Suchmuster)"));
  EXPECT_FALSE(has("Suche nach=''alt''")) << "the text boxes play no part";
}

TEST_F(PairRunTest, PairsTakeTheFileSettingsAndTheDiffShowsTheirChangesAsOne) {
  // Case ignored, whole words, mode text, a Windows-1252 file: every pair in those settings.
  const fs::path a = File("a.htm", "<a title=\"ALT\">ALT \xC4rger, alter</a>\n");
  view_.inputs.currentMode = ReplaceMode::ModeText;
  view_.inputs.wholeWords = true;
  view_.inputs.pairs = {{"alt", "neu", false}, {"neu \xC3\xA4rger", "Freude", false}};
  ReplaceRunOptions options;
  // With writeFiles false the file on disk stays as it is, and the transformed text reaches the
  // test through onTransformed.
  options.writeFiles = false;
  std::vector<ReplacedSpan> spans;
  std::string oldText, newText;
  options.onTransformed = [&](const std::string&, const TransformedFile& file) {
    spans.assign(file.spans.begin(), file.spans.end());
    oldText = file.before;
    newText = file.after;
  };
  const ReplaceRunResult result = Run({a}, options);
  EXPECT_EQ(result.changed, 1);
  // In mode text with case ignored and whole words, the first pair takes only the text "ALT": not
  // the attribute and not "alter". The second pair, typed in UTF-8, then finds "neu" plus the next
  // word in the file's own single-byte spelling.
  EXPECT_EQ(newText, "<a title=\"ALT\">Freude, alter</a>\n");
  // The second pair rewrote the first one's text: one change, from the file's own bytes.
  ASSERT_EQ(spans.size(), 1u);
  // The span is measured in the original bytes and covers both pairs' matches as one range.
  EXPECT_EQ(oldText.substr(spans[0].oldOffset, spans[0].oldLength), "ALT \xC4rger");
  EXPECT_EQ(newText.substr(spans[0].newOffset, spans[0].newLength), "Freude");
}

TEST_F(PairRunTest, ARowThatCannotBeUsedRefusesTheRunNamingIt) {
  const fs::path a = File("a.htm", "<p>alt</p>");
  struct Case {
    const char* rule;
    std::vector<ReplacePair> pairs;
    ReplaceMode mode;
    std::string messageStart;
  } cases[] = {
      {"an empty search",
       {{"alt", "neu", false, 1}, {"", "x", false, 3}},
       ReplaceMode::ModeTextHtml,
       "Ersetzungsliste, Zeile 3: In das Feld ''Suche nach''"},
      {"an invalid pattern",
       {{"(alt", "neu", true, 2}},
       ReplaceMode::ModeTextHtml,
       "Ersetzungsliste, Zeile 2: Das Suchmuster ist ungültig: "},
      {"a group the pattern lacks",
       {{"alt", "x", false, 1}, {"(a)lt", "$2", true, 0}},
       ReplaceMode::ModeTextHtml,
       "Ersetzungsliste, Zeile 2: Die Ersetzung passt nicht zum Suchmuster: "},
      {"angle brackets in mode text",
       {{"alt", "<b>", false, 4}},
       ReplaceMode::ModeText,
       "Ersetzungsliste, Zeile 4: Im Modus ''Text ersetzen''"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    view_.inputs.pairs = c.pairs;
    view_.inputs.currentMode = c.mode;
    // Counting the boxes before each case keeps the earlier cases' messages out of the check.
    const std::size_t boxes = view_.MessageBoxes().size();
    const ReplaceRunResult result = Run({a});
    // A refused run does not start and shows exactly one message; the file keeps its content, and
    // no runs folder is made, so no journal is written.
    EXPECT_FALSE(result.started);
    ASSERT_EQ(view_.MessageBoxes().size(), boxes + 1);
    EXPECT_TRUE(view_.MessageBoxes().back().text.starts_with(c.messageStart))
        << view_.MessageBoxes().back().text;
    EXPECT_EQ(ReadFile(a), "<p>alt</p>");
    EXPECT_FALSE(fs::exists(Runs()));
  }
}

}  // namespace
}  // namespace tagfeger
