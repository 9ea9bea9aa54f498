// The run's report on real trees: one outcome per ticked row, totals that add up, and a stop
// that leaves every file old or new.
#include "run/run_report.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <map>
#include <set>

#include "filelist/replace_command.h"
#include "tests/run/run_fixture.h"

namespace tagfeger {
namespace {

enum class Kind : std::uint8_t { Text, Folder, Missing, ReadOnly, LinkTo };

struct Entry {
  std::string name;
  Kind kind = Kind::Text;
  std::string content;  // the text; for LinkTo the name linked to
};

struct TreeCase {
  const char* rule;
  std::vector<Entry> rows;  // position 1 first; the run goes from the last to the first
  std::int64_t changed, replacements, unchanged, failed, skipped;
  std::map<OutcomeReason, std::int64_t> reasons;
};

class RunReportTest : public RunTest {
 protected:
  void TearDown() override {
    // Unmounting comes before the base teardown so that the folder is no longer a mount point by
    // then; MNT_DETACH unmounts lazily, even if something still holds the mount open.
    if (mounted_) ::umount2(ReadOnlyFolder().c_str(), MNT_DETACH);
    RunTest::TearDown();
  }
  // Lies directly under dir_, outside the "site" folder that CheckTree builds its other rows in.
  fs::path ReadOnlyFolder() const { return dir_ / "readonly"; }

  // A folder on a small file system mounted read-only, with `name` in it: even root cannot
  // put a new version there. Empty when the machine does not let the test mount one.
  std::string ReadOnlyFile(const std::string& name, const std::string& content) {
    const fs::path folder = ReadOnlyFolder();
    fs::create_directories(folder);
    if (!mounted_) {
      // A 1 MiB tmpfs is mounted once per test, and mounted_ records it. A failed mount returns an
      // empty path, which CheckTree turns into a skipped test.
      if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") != 0) return {};
      mounted_ = true;
    }
    WriteFile(folder / name, content);
    // The file is written while the mount is still writable, then the whole mount is made
    // read-only, so even writing a new file beside it fails.
    if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return {};
    return (folder / name).string();
  }

  // Builds the rows of `c`, runs, and checks the report against the rows and the files.
  void CheckTree(const TreeCase& c) {
    // One path per row, in row order, including rows whose file does not exist.
    std::vector<std::string> paths;
    std::map<std::string, std::string> before;  // path -> content of text rows
    for (const Entry& entry : c.rows) {
      // Most rows live under dir_/site; a ReadOnly row moves its path into the mounted folder
      // below.
      fs::path path = dir_ / "site" / entry.name;
      switch (entry.kind) {
        case Kind::Text:
          WriteFile(path, entry.content);
          // Only Text and ReadOnly rows record their content, because only for them can "changed"
          // be checked against the bytes on disk later.
          before[path.string()] = entry.content;
          break;
        case Kind::Folder:
          fs::create_directory(path);
          break;
        case Kind::Missing:
          break;
        case Kind::ReadOnly: {
          const std::string file = ReadOnlyFile(entry.name, entry.content);
          // GTEST_SKIP returns from CheckTree and marks the whole test skipped, so no expectation
          // below runs on a half-built tree.
          if (file.empty()) GTEST_SKIP() << "no read-only file system can be mounted here";
          path = file;
          before[file] = entry.content;
          break;
        }
        case Kind::LinkTo:
          // The target is a bare name, so the link resolves within the site folder. In the alias
          // case it points at a.htm in the same folder.
          fs::create_symlink(entry.content, path);
          break;
      }
      // A Missing row still becomes a row, which is how a vanished file gets into the run.
      paths.push_back(path.string());
    }
    view_.SetRows(paths);
    std::vector<FileOutcome> outcomes;
    int reportsTold = 0;
    ReplaceRunOptions options;
    // Every outcome is collected in the order it is told, to be checked against the rows
    // afterwards.
    options.onOutcome = [&](const FileOutcome& outcome) { outcomes.push_back(outcome); };
    options.onReport = [&](const RunReport&) {
      ++reportsTold;
      // rfind with position 0 tests for a prefix: when the report is told, the message panel must
      // not yet start with the end text.
      EXPECT_NE(view_.PanelText(kMessagePanel).rfind("Ersetzen beendet", 0), 0u)
          << "the report comes before the end text";
    };
    const ReplaceRunResult result = SuchenUndErsetzen(view_, log_, RealFileOperations(), options);
    const RunReport& report = result.report;

    EXPECT_EQ(reportsTold, 1);
    EXPECT_EQ(report.changed, c.changed);
    EXPECT_EQ(report.replacements, c.replacements);
    EXPECT_EQ(report.unchanged, c.unchanged);
    EXPECT_EQ(report.failed, c.failed);
    EXPECT_EQ(report.skipped, c.skipped);
    // Nothing asks for a stop here, so every ticked row must be reached.
    EXPECT_EQ(report.notReached, 0);
    EXPECT_EQ(report.changed + report.unchanged + report.failed + report.skipped,
              static_cast<std::int64_t>(c.rows.size()))
        << "the counts add up to the ticked rows";
    // The result's own count and the report's must agree.
    EXPECT_EQ(report.changed, result.changed);
    // Index 0 is left out. Every other reason must match the case's map, and a reason missing from
    // the map is expected to count zero.
    for (std::size_t index = 1; index < kOutcomeReasonCount; ++index) {
      const auto reason = static_cast<OutcomeReason>(index);
      const auto expected = c.reasons.find(reason);
      EXPECT_EQ(report.Count(reason), expected == c.reasons.end() ? 0 : expected->second)
          << ReasonName(reason);
    }

    // One outcome per row, each agreeing with the file as it is now.
    ASSERT_EQ(outcomes.size(), c.rows.size());
    std::set<std::string> told;
    std::int64_t replacements = 0;
    for (const FileOutcome& outcome : outcomes) {
      SCOPED_TRACE(outcome.path);
      told.insert(outcome.path);
      replacements += outcome.replacements;
      // An error text belongs to failures and only to them.
      EXPECT_EQ(outcome.status == OutcomeStatus::Failed, !outcome.error.empty());
      // Only a changed or unchanged file has no reason; every failed or skipped one names one.
      EXPECT_EQ(
          outcome.reason == OutcomeReason::None,
          outcome.status == OutcomeStatus::Changed || outcome.status == OutcomeStatus::Unchanged);
      const auto old = before.find(outcome.path);
      // Folders, missing files and links recorded no content, so only their status and reason are
      // checked.
      if (old == before.end()) continue;
      // The file on disk differs from its old content exactly when the outcome says Changed. This
      // also proves that failed and skipped files were left untouched.
      EXPECT_EQ(ReadFile(outcome.path) != old->second, outcome.status == OutcomeStatus::Changed);
    }
    // With the size check above, equal sets mean each row's path was told exactly once.
    EXPECT_EQ(told, std::set<std::string>(paths.begin(), paths.end()));
    EXPECT_EQ(replacements, report.replacements);
    // Failed and skipped outcomes are the ones kept as problems.
    EXPECT_EQ(report.problems.size(), static_cast<std::size_t>(c.failed + c.skipped));
  }

  // True once the tmpfs is mounted. It keeps a second call from mounting again and tells TearDown
  // to unmount.
  bool mounted_ = false;
};

TEST_F(RunReportTest, CountsAddUpToTheTickedRows) {
  // Worked example for the first case: "alt alt" gives 2 replacements and "ALT" gives 1 (the match
  // ignores case), so 2 files change with 3 replacements and "nichts" stays unchanged. In the
  // folder case, all three "alt" in "<alt>alt</alt>" are replaced, tags included. In the alias
  // case, the run goes from last to first, so a.htm is done before link.htm reaches the same file.
  const TreeCase cases[] = {
      {"changed and unchanged",
       {{"a.htm", Kind::Text, "alt alt"},
        {"b.htm", Kind::Text, "nichts"},
        {"c.htm", Kind::Text, "ALT"}},
       2,
       3,
       1,
       0,
       0,
       {}},
      {"binary and UTF-16 files are passed over",
       {{"bild.htm", Kind::Text, std::string("alt\0alt", 7)},
        {"wide.htm", Kind::Text,
         std::string("\xFF\xFE"
                     "a\0l\0t\0",
                     8)},
        {"a.htm", Kind::Text, "alt"}},
       1,
       1,
       0,
       0,
       2,
       {{OutcomeReason::Binary, 1}, {OutcomeReason::Utf16, 1}}},
      {"a second name of a file already done is an alias",
       {{"link.htm", Kind::LinkTo, "a.htm"}, {"a.htm", Kind::Text, "alt"}},
       1,
       1,
       0,
       0,
       1,
       {{OutcomeReason::Alias, 1}}},
      {"a folder and a vanished file fail, each for its own reason",
       {{"ordner.htm", Kind::Folder, ""},
        {"weg.htm", Kind::Missing, ""},
        {"a.htm", Kind::Text, "<alt>alt</alt>"}},
       1,
       3,
       0,
       2,
       0,
       {{OutcomeReason::NotRegularFile, 1}, {OutcomeReason::NotFound, 1}}},
      {"text the encoding cannot hold",
       {{"latin.htm", Kind::Text, "alt \xE4"}, {"a.htm", Kind::Text, "alt"}},
       1,
       1,
       0,
       1,
       0,
       {{OutcomeReason::NotRepresentable, 1}}},
  };
  for (const TreeCase& c : cases) {
    SCOPED_TRACE(c.rule);
    // Each case starts from an empty site folder and a fresh view, so no file or row carries over.
    fs::remove_all(dir_ / "site");
    fs::create_directories(dir_ / "site");
    view_ = FakeMainView();
    view_.inputs.searchText = "alt";
    // "ł" has no byte in Windows-1252: only the Latin-1 file fails for it.
    view_.inputs.replaceText =
        std::string(c.rule) == "text the encoding cannot hold" ? "\xC5\x82" : "neu";
    CheckTree(c);
  }
}

TEST_F(RunReportTest, AFileOnAReadOnlyFileSystemFailsAsNotWritable) {
  // Rows run last to first, so a.htm changes before the read-only file fails. The counts still
  // must add up to 2 rows.
  const TreeCase c{"read-only beside changed",
                   {{"fest.htm", Kind::ReadOnly, "alt"}, {"a.htm", Kind::Text, "alt"}},
                   1,
                   1,
                   0,
                   1,
                   0,
                   {{OutcomeReason::NotWritable, 1}}};
  CheckTree(c);
}

TEST_F(RunReportTest, SummaryNamesEveryReasonThatOccurred) {
  RunReport report;
  // Each Add counts one outcome. The changed file brings its 4 replacements into the total.
  report.Add({"/a", OutcomeStatus::Changed, 4, OutcomeReason::None, {}});
  report.Add({"/b", OutcomeStatus::Unchanged, 0, OutcomeReason::None, {}});
  report.Add({"/c", OutcomeStatus::Skipped, 0, OutcomeReason::Binary, {}});
  report.Add({"/d", OutcomeStatus::Failed, 0, OutcomeReason::NotWritable, "Permission denied"});
  report.Add({"/e", OutcomeStatus::Failed, 0, OutcomeReason::NotWritable, "Permission denied"});
  // notReached is set directly: no outcome stands behind it, so it adds no problem and shows only
  // as its own line.
  report.notReached = 3;
  // 1249 ms appears as "1,2 s": one decimal, with a comma as separator.
  report.elapsed = std::chrono::milliseconds(1249);
  EXPECT_EQ(ReportSummaryLines(report),
            (std::vector<std::string>{"Bericht: 1 Dateien verändert, 4 Ersetzungen, 1 unverändert, "
                                      "2 fehlgeschlagen, 1 übergangen; Dauer 1,2 s.",
                                      "Fehlgeschlagen (nicht beschreibbar): 2",
                                      "Übergangen (Binärdatei): 1",
                                      "Nicht mehr bearbeitet (Lauf beendet): 3"}));
  // Three problems: the skipped file and the two failed ones. Changed, unchanged and not-reached
  // files are not problems.
  EXPECT_EQ(report.problems.size(), 3u);
}

TEST_F(RunReportTest, StopInARunOfThousandsLeavesEachFileOldOrNew) {
  // Thousands of files make a stop in the middle of a long run likely to hit a file while it is
  // being replaced.
  constexpr int kFiles = 3000;
  constexpr int kStopAfter = 1234;  // rows done when the stop is asked for
  // Both texts have the same length, so a file cut off halfway would be neither of them.
  const std::string oldText = "<p>alt " + std::string(200, 'x') + " alt</p>";
  const std::string newText = "<p>neu " + std::string(200, 'x') + " neu</p>";
  std::vector<std::string> paths;
  for (int i = 0; i < kFiles; ++i) {
    paths.push_back(File("f" + std::to_string(i) + ".htm", oldText).string());
  }
  view_.SetRows(paths);
  int rowsDone = 0;
  ReplaceRunOptions options;
  // Reported as a stop by the user, which the end text below reflects as "gestoppt".
  options.stoppedByUser = [] { return true; };
  // Counts each time the run asks whether to stop; from the 1234th question on the answer is yes.
  // Exactly 1234 new files are expected, so the run asks once per finished file before the next.
  options.shouldStop = [&rowsDone] { return ++rowsDone >= kStopAfter; };
  const ReplaceRunResult result = SuchenUndErsetzen(view_, log_, RealFileOperations(), options);

  int changed = 0;
  for (const std::string& path : paths) {
    const std::string content = ReadFile(path);
    // Every file must hold either the complete old text or the complete new one, never a mix.
    ASSERT_TRUE(content == oldText || content == newText) << path << " is neither old nor new";
    changed += content == newText ? 1 : 0;
  }
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(changed, kStopAfter);
  EXPECT_EQ(result.changed, changed);
  EXPECT_EQ(result.report.changed, changed);
  // 3000 - 1234 = 1766 rows never reached.
  EXPECT_EQ(result.report.notReached, kFiles - kStopAfter);
  EXPECT_TRUE(result.report.stopped);
  const std::string end = "Ersetzen gestoppt: " + std::to_string(changed) + " Dateien verändert.";
  EXPECT_EQ(view_.PanelText(kMessagePanel), end);
  const std::vector<std::string> log = LogLines();
  ASSERT_GE(log.size(), 2u);
  // The end text is the second-to-last log line, followed by the count of changed files.
  EXPECT_EQ(log[log.size() - 2], end);
  EXPECT_EQ(log.back(), "Anzahl veränderter Dateien: " + std::to_string(changed));
  // Exactly the 3000 files remain in the site folder, so no temporary file is left behind.
  EXPECT_EQ(SiteEntries().size(), static_cast<std::size_t>(kFiles)) << "no temporary file left";
}

}  // namespace
}  // namespace tagfeger
