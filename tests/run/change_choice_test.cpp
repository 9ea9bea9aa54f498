// A run with the preview's choices: only the replacements left ticked are written, a file saved
// since the preview is done whole and named, and the journal takes back what was written.
#include "run/change_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filelist/replace_command.h"
#include "run/change_preview.h"
#include "run/journal.h"
#include "run/run_messages.h"
#include "run/undo.h"
#include "tests/run/run_fixture.h"

namespace tagfeger {
namespace {

// The fake view with the pattern switch, which the plain fake leaves off.
class PatternView : public FakeMainView {
 public:
  bool pattern = false;
  [[nodiscard]] bool PatternTicked() const override { return pattern; }
};

class ChangeChoiceTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    window_.inputs = view_.inputs;
  }

  // A dry run over `files` as the preview makes it: one entry per file that would change.
  std::vector<PreviewEntry> Preview(const std::vector<fs::path>& files) {
    std::vector<std::string> paths;
    for (const fs::path& file : files) paths.push_back(file.string());
    window_.SetRows(paths);
    PreviewCollector collector(window_);
    ReplaceRunOptions options;
    options.writeFiles = false;
    options.onTransformed = [&collector](const std::string& path, const TransformedFile& file) {
      collector.Add(path, file);
    };
    EXPECT_TRUE(SuchenUndErsetzen(window_, log_, RealFileOperations(), options).started);
    return collector.Take();
  }

  // The run "Er&setzen" of the preview starts, with `leftOut` for the entry's file.
  ReplaceRunResult RunWith(const PreviewEntry& entry, std::vector<std::size_t> leftOut) {
    ReplaceRunOptions options;
    options.journalFolder = (dir_ / "runs").string();
    options.choices[entry.path] = {entry.identity, entry.replacements, std::move(leftOut)};
    options.onNotice = [this](const std::string& line) { notices_.push_back(line); };
    return SuchenUndErsetzen(window_, log_, RealFileOperations(), options);
  }

  PatternView window_;  // stands for the window, in place of the fixture's view_
  std::vector<std::string> notices_;
};

TEST_F(ChangeChoiceTest, ARunWritesExactlyTheReplacementsLeftTicked) {
  const struct {
    const char* rule;
    std::string search, replacement;
    bool pattern;
    std::string content;
    std::vector<std::size_t> leftOut;
    std::string written;
  } cases[] = {
      {"every other one left out",
       "alt",
       "neu",
       false,
       "alt1 alt2 alt3 alt4 alt5",
       {1, 3},
       "neu1 alt2 neu3 alt4 neu5"},
      {"the first and the last left out, longer and shorter bytes around line breaks",
       "alt",
       "neu und mehr",
       false,
       "alt\r\nALT\r\n<b>Alt</b>\r\nalt",
       {0, 3},
       "alt\r\nneu und mehr\r\n<b>neu und mehr</b>\r\nalt"},
      {"a deletion kept and one left out",
       "alt ",
       "",
       false,
       "alt eins alt zwei",
       {1},
       "eins alt zwei"},
      {"a pattern with a group",
       "a(l+)t",
       "[$1]",
       true,
       "alt allt allltag",
       {1},
       "[l] allt [lll]ag"},
      {"an index past the end is no replacement",
       "alt",
       "neu",
       false,
       "alt alt",
       {1, 7},
       "neu alt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    window_.inputs.searchText = c.search;
    window_.inputs.replaceText = c.replacement;
    window_.pattern = c.pattern;
    const fs::path file = File("a.htm", c.content);
    const std::vector<PreviewEntry> entries = Preview({file});
    ASSERT_EQ(entries.size(), 1u);

    const ReplaceRunResult result = RunWith(entries[0], c.leftOut);

    EXPECT_EQ(ReadFile(file), c.written);
    EXPECT_EQ(result.changed, 1);
    std::size_t kept = entries[0].replacements;
    for (const std::size_t index : c.leftOut) kept -= index < entries[0].replacements ? 1 : 0;
    EXPECT_EQ(result.report.replacements, static_cast<std::int64_t>(kept));
    EXPECT_TRUE(result.choicesDropped.empty());
    EXPECT_TRUE(notices_.empty());
  }
}

// Every change unticked: the file is not rewritten at all, as if its row were unticked.
TEST_F(ChangeChoiceTest, AFileWithEveryReplacementLeftOutIsLeftAlone) {
  const fs::path file = File("a.htm", "<p>alt und Alt</p>");
  const std::vector<PreviewEntry> entries = Preview({file});
  ASSERT_EQ(entries.size(), 1u);
  const auto modified = fs::last_write_time(file);
  const std::size_t logLines = LogLines().size();

  const ReplaceRunResult result = RunWith(entries[0], {0, 1});

  EXPECT_EQ(ReadFile(file), "<p>alt und Alt</p>");
  EXPECT_EQ(fs::last_write_time(file), modified);
  EXPECT_EQ(result.changed, 0);
  EXPECT_EQ(result.report.unchanged, 1);
  const std::vector<std::string> lines = LogLines();
  ASSERT_GT(lines.size(), logLines);
  EXPECT_EQ(lines.back(), "Anzahl veränderter Dateien: 0");
  EXPECT_TRUE(ListRuns((dir_ / "runs").string()).empty() ||
              ListRuns((dir_ / "runs").string()).at(0).entries.empty())
      << "nothing written, nothing to take back";
}

// Another program saved the file between the preview and "Er&setzen": the choice was made on
// content that is gone, so the file is done whole from what it holds now, and the run says so.
TEST_F(ChangeChoiceTest, AFileSavedSinceThePreviewIsDoneWholeAndNamed) {
  const fs::path changed = File("a.htm", "alt alt alt");
  const fs::path kept = File("b.htm", "alt alt");
  std::vector<PreviewEntry> entries = Preview({changed, kept});
  ASSERT_EQ(entries.size(), 2u);
  WriteFile(changed, "alt, gespeichert: alt alt alt");

  ReplaceRunOptions options;
  options.journalFolder = (dir_ / "runs").string();
  for (const PreviewEntry& entry : entries) {
    options.choices[entry.path] = {entry.identity, entry.replacements, {0}};
  }
  options.onNotice = [this](const std::string& line) { notices_.push_back(line); };
  const ReplaceRunResult result = SuchenUndErsetzen(window_, log_, RealFileOperations(), options);

  EXPECT_EQ(ReadFile(changed), "neu, gespeichert: neu neu neu");
  EXPECT_EQ(ReadFile(kept), "alt neu") << "the other file keeps its choice";
  EXPECT_EQ(result.changed, 2);
  EXPECT_EQ(result.choicesDropped, std::vector<std::string>{changed.string()});
  const std::string notice = std::string(messages::kLogChoiceDroppedBefore) + changed.string();
  EXPECT_EQ(notices_, std::vector<std::string>{notice});
  const std::vector<std::string> lines = LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), notice), lines.end());
}

// The journal records the content the choice made, so the undo knows the file as the run left
// it and gives back the original.
TEST_F(ChangeChoiceTest, UndoGivesBackTheOriginalOfARunWithChoices) {
  const fs::path file = File("a.htm", "<p>alt</p>\n<p>alt</p>\n<p>alt</p>\n");
  const std::vector<PreviewEntry> entries = Preview({file});
  ASSERT_EQ(entries.size(), 1u);
  ASSERT_EQ(RunWith(entries[0], {1}).changed, 1);
  ASSERT_EQ(ReadFile(file), "<p>neu</p>\n<p>alt</p>\n<p>neu</p>\n");
  const std::vector<RunRecord> runs = ListRuns((dir_ / "runs").string());
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_EQ(runs[0].entries.size(), 1u);

  FakeMainView observer;
  const UndoResult undo =
      UndoRun(UndoContext{observer, RealFileOperations(), log_}, (dir_ / "runs").string(), {});

  EXPECT_EQ(undo.restored, 1);
  EXPECT_TRUE(undo.leftAlone.empty());
  EXPECT_EQ(ReadFile(file), "<p>alt</p>\n<p>alt</p>\n<p>alt</p>\n");
}

}  // namespace
}  // namespace tagfeger
