// The replace run against a scripted view on real temporary folders.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "filelist/replace_command.h"
#include "run/activity_log.h"
#include "tests/run/run_fixture.h"
#include "tests/support/as_nobody.h"

namespace tagfeger {
namespace {

using BatchRunTest = RunTest;

// The fixture's default inputs search "alt" and replace it with "neu", as the log lines show, and
// the match ignores case. b holds no match. Rows run from last to first, so c is listed as 1 and a
// as 2, and the file list numbers only the changed files.
TEST_F(BatchRunTest, RewritesChangedFilesFromTheLastRowToTheFirst) {
  const fs::path a = File("a.htm", "<p>alt</p>");
  const fs::path b = File("b.htm", "nichts hier");
  const fs::path c = File("c.htm", "ALT und alt");
  view_.SetRows({a.string(), b.string(), c.string()});
  // The inode of b is kept, so the test can tell whether the unchanged file was left alone rather
  // than written anew under the same name.
  struct stat before {};
  ASSERT_EQ(::stat(b.c_str(), &before), 0);

  const ReplaceRunResult result = SuchenUndErsetzen(view_, log_);

  EXPECT_EQ(result.changed, 2);
  EXPECT_EQ(ReadFile(a), "<p>neu</p>");
  EXPECT_EQ(ReadFile(c), "neu und neu");
  struct stat after {};
  ASSERT_EQ(::stat(b.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "an unchanged file must not be rewritten";
  const std::vector<std::string> log = LogLines();
  ASSERT_EQ(log.size(), 9u);
  EXPECT_EQ(log[0], std::string(40, '_'));
  EXPECT_TRUE(log[1].ends_with(" Suchen&Ersetzen gestartet")) << log[1];
  EXPECT_EQ(log[2], "Mode=2");
  EXPECT_EQ(log[3], "Suche nach=''alt''");
  EXPECT_EQ(log[4], "Ersetze durch=''neu''");
  EXPECT_EQ(log[5], "Dateiliste:");
  EXPECT_EQ(log[6], "1: " + c.string());
  EXPECT_EQ(log[7], "2: " + a.string());
  EXPECT_EQ(log[8], "Anzahl veränderter Dateien: 2");
  EXPECT_EQ(view_.PanelText(kMessagePanel), "Ersetzen beendet: 2 Dateien verändert.");
  EXPECT_EQ(view_.ProgressValues(), (std::vector<std::int64_t>{0, 0, 1, 2, 0}));
  EXPECT_EQ(view_.ProgressMaximum(), 3);
  // Only the three pages remain in the site folder, so no temporary file from a rewrite is left
  // behind.
  EXPECT_EQ(SiteEntries(), (std::vector<std::string>{"a.htm", "b.htm", "c.htm"}));
}

// Each refusal shows exactly one critical box titled Tagfeger. It leaves no log file and does not
// touch the page, because the checks run before anything is logged.
TEST_F(BatchRunTest, ChecksRefuseTheRunBeforeAnythingIsLogged) {
  struct Case {
    const char* rule;
    bool rows;
    std::string search, replacement;
    ReplaceMode mode;
    std::string message;
  } cases[] = {
      {"no rows", false, "alt", "neu", ReplaceMode::ModeTextHtml,
       "Ziehen Sie zunächst die zu bearbeitenden Dateien in die Liste."},
      {"no search text", true, "", "neu", ReplaceMode::ModeTextHtml,
       "In das Feld ''Suche nach'' wurde noch kein Text eingetragen!"},
      {"> in the replacement in text mode", true, "alt", "<b>", ReplaceMode::ModeText,
       "Im Modus ''Text ersetzen'' sind die Zeichen ''<'' und ''>'' in den Feldern ''Suche "
       "nach'' bzw. ''Ersetze durch'' nicht erlaubt!"},
  };
  const fs::path a = File("a.htm", "alt");
  // Each case gets its own view, so a message box from one case cannot count towards the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    FakeMainView view;
    if (c.rows) view.SetRows({a.string()});
    view.inputs.searchText = c.search;
    view.inputs.replaceText = c.replacement;
    view.inputs.currentMode = c.mode;
    EXPECT_FALSE(SuchenUndErsetzen(view, log_).started);
    ASSERT_EQ(view.MessageBoxes().size(), 1u);
    EXPECT_EQ(view.MessageBoxes()[0].text, c.message);
    EXPECT_EQ(view.MessageBoxes()[0].title, "Tagfeger");
    EXPECT_EQ(view.MessageBoxes()[0].icon, MessageIcon::Critical);
    EXPECT_FALSE(fs::exists(dir_ / "Tagfeger.txt"));
    EXPECT_EQ(ReadFile(a), "alt");
  }
}

// In tag mode the search text spans several tags and is not found. The mixed mode finds it and
// writes the angle brackets of the replacement unchanged.
TEST_F(BatchRunTest, AngleBracketsAreAcceptedOutsideTextMode) {
  const fs::path a = File("a.htm", "<b>alt</b>");
  view_.SetRows({a.string()});
  view_.inputs.searchText = "<b>alt</b>";
  view_.inputs.replaceText = "<i>neu</i>";
  view_.inputs.currentMode = ReplaceMode::ModeHtml;
  EXPECT_EQ(SuchenUndErsetzen(view_, log_).changed, 0) << "tag mode searches inside one tag only";
  view_.inputs.currentMode = ReplaceMode::ModeTextHtml;
  EXPECT_EQ(SuchenUndErsetzen(view_, log_).changed, 1);
  EXPECT_EQ(ReadFile(a), "<i>neu</i>");
}

// The only row is unticked and names a missing file. It is never opened, so nothing fails. The log
// holds the six header lines, including "Dateiliste:", then the count, which makes seven lines.
TEST_F(BatchRunTest, UntickedRowsAreNotOpened) {
  view_.SetRows({(dir_ / "site" / "missing.htm").string()}, false);
  const ReplaceRunResult result = SuchenUndErsetzen(view_, log_);
  EXPECT_TRUE(result.started);
  EXPECT_EQ(result.failed, 0);
  EXPECT_EQ(view_.PanelText(kMessagePanel), "Ersetzen beendet: 0 Dateien verändert.");
  const std::vector<std::string> log = LogLines();
  ASSERT_EQ(log.size(), 7u);
  EXPECT_EQ(log[6], "Anzahl veränderter Dateien: 0");
}

// Replacing "alt" with "alt" leaves the bytes unchanged and is not counted. "ALT" differs in
// bytes, so the same match now changes the file.
TEST_F(BatchRunTest, SameTextFoundIsNotARewrite) {
  const fs::path a = File("a.htm", "alt");
  view_.SetRows({a.string()});
  view_.inputs.replaceText = "alt";
  EXPECT_EQ(SuchenUndErsetzen(view_, log_).changed, 0);
  view_.inputs.replaceText = "ALT";  // case-insensitive: the file does change
  EXPECT_EQ(SuchenUndErsetzen(view_, log_).changed, 1);
  EXPECT_EQ(ReadFile(a), "ALT");
}

// A file with mode 0444 is still rewritten, and afterwards it carries mode 0644.
TEST_F(BatchRunTest, ReadOnlyFileIsRewrittenAndWritableAfterwards) {
  const fs::path a = File("a.htm", "alt");
  ASSERT_EQ(::chmod(a.c_str(), 0444), 0);
  view_.SetRows({a.string()});
  EXPECT_EQ(SuchenUndErsetzen(view_, log_).changed, 1);
  EXPECT_EQ(ReadFile(a), "neu");
  struct stat info {};
  ASSERT_EQ(::stat(a.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
}

// The replacement goes through the link into its target, and the link itself stays a symbolic
// link.
TEST_F(BatchRunTest, SymbolicLinkStaysALinkAndItsTargetChanges) {
  const fs::path target = File("real.htm", "alt");
  const fs::path link = dir_ / "site" / "link.htm";
  fs::create_symlink(target, link);
  view_.SetRows({link.string()});
  EXPECT_EQ(SuchenUndErsetzen(view_, log_).changed, 1);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFile(target), "neu");
}

// Rows run c, gone, a. When the box for the missing file is not answered with Cancel, a is still
// processed. Log: six header lines, "1: c", then the error at index 7, then "2: a" and the count,
// ten lines in all.
TEST_F(BatchRunTest, VanishedFileIsReportedAndOkGoesOn) {
  const fs::path a = File("a.htm", "alt");
  const fs::path gone = dir_ / "site" / "gone.htm";
  const fs::path c = File("c.htm", "alt");
  view_.SetRows({a.string(), gone.string(), c.string()});
  const ReplaceRunResult result = SuchenUndErsetzen(view_, log_);
  EXPECT_EQ(result.changed, 2);
  EXPECT_EQ(result.failed, 1);
  const std::vector<std::string> log = LogLines();
  ASSERT_EQ(log.size(), 10u);
  EXPECT_EQ(log[7], "Fehler bei Datei " + gone.string() + ": No such file or directory [2]");
  ASSERT_EQ(view_.MessageBoxes().size(), 1u);
  const MessageBoxCall& box = view_.MessageBoxes()[0];
  EXPECT_EQ(box.text, "Folgende Datei liess sich nicht bearbeiten: \r\r" + gone.string() +
                          "\r\r(No such file or directory [2])\r\rKlicken Sie 'OK', um "
                          "fortzusetzen oder 'Abbrechen' um die Aktion zu beenden.");
  EXPECT_EQ(box.buttons, ButtonSet::OkCancel);
  EXPECT_EQ(box.icon, MessageIcon::None);
  EXPECT_EQ(box.title, "Tagfeger");
}

// A folder and a FIFO carrying page names must each fail their row. The test would hang if the
// FIFO were opened and waited for a writer. Both entries are left as they were.
TEST_F(BatchRunTest, FoldersAndPipesWithListedNamesFailWithoutBlocking) {
  const fs::path folder = dir_ / "site" / "folder.htm";
  fs::create_directory(folder);
  const fs::path pipe = dir_ / "site" / "pipe.htm";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  view_.SetRows({folder.string(), pipe.string()});
  const ReplaceRunResult result = SuchenUndErsetzen(view_, log_);
  EXPECT_EQ(result.failed, 2);
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_fifo(pipe));
}

// Rows run from the last: gone fails first, and the queued Cancel ends the run, so a is never
// reached. The count of 0 is still logged, and the progress bar is set back to 0.
TEST_F(BatchRunTest, CancelAfterAFailureEndsTheRun) {
  const fs::path a = File("a.htm", "alt");
  const fs::path gone = dir_ / "site" / "gone.htm";
  view_.SetRows({a.string(), gone.string()});
  view_.QueueAnswer(ButtonPressed::Cancel);
  const ReplaceRunResult result = SuchenUndErsetzen(view_, log_);
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(ReadFile(a), "alt") << "rows above the failure are not processed after Cancel";
  EXPECT_EQ(LogLines().back(), "Anzahl veränderter Dateien: 0");
  EXPECT_EQ(view_.PanelText(kMessagePanel), "Ersetzen beendet: 0 Dateien verändert.");
  EXPECT_EQ(view_.ProgressValues().back(), 0);
}

// Fails one step of the real replacement, as a full disk or a folder without write access
// would, and leaves everything else to the real file system.
class FailingStep : public SystemFileOperations {
 public:
  // step chooses which of the three operations fails, and error is the code returned in its place.
  enum class Step { Write, Close, Rename } step;
  int error;
  FailingStep(Step s, int e) : step(s), error(e) {}

 protected:
  // Half the bytes really reach the file before the error is reported. The test below then needs
  // the run to remove that partial file.
  int WriteAll(int fd, std::string_view bytes) override {
    if (step == Step::Write) {
      (void)SystemFileOperations::WriteAll(fd, bytes.substr(0, bytes.size() / 2));
      return error;
    }
    return SystemFileOperations::WriteAll(fd, bytes);
  }
  // The real close runs first, so the descriptor is released even when the step reports a failure.
  int CloseFile(int fd) override {
    const int code = SystemFileOperations::CloseFile(fd);
    return step == Step::Close ? error : code;
  }
  // When this step fails, the rename is not attempted at all, and the finished file is left under
  // its own name.
  int RenameOver(int folderFd, const std::string& from, const std::string& to) override {
    return step == Step::Rename ? error : SystemFileOperations::RenameOver(folderFd, from, to);
  }
};

// For each failing step, the page keeps its old content whole, only a.htm remains in the site
// folder, and the row counts as failed, not changed.
TEST_F(BatchRunTest, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
  const struct {
    const char* rule;
    FailingStep::Step step;
    int error;
  } cases[] = {{"disk full while writing", FailingStep::Step::Write, ENOSPC},
               {"error reported at close", FailingStep::Step::Close, EIO},
               {"rename refused", FailingStep::Step::Rename, EACCES}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    // Each case writes the page afresh and uses a new view, so no case sees what the one before
    // left.
    const fs::path a = File("a.htm", "alt alt alt");
    FakeMainView view;
    view.inputs.searchText = "alt";
    view.inputs.replaceText = "neu";
    view.SetRows({a.string()});
    FailingStep files(c.step, c.error);
    const ReplaceRunResult result = SuchenUndErsetzen(view, log_, files);
    EXPECT_EQ(result.changed, 0);
    EXPECT_EQ(result.failed, 1);
    EXPECT_EQ(ReadFile(a), "alt alt alt");
    EXPECT_EQ(SiteEntries(), std::vector<std::string>{"a.htm"});
    EXPECT_EQ(view.PanelText(kMessagePanel), "Ersetzen beendet: 0 Dateien verändert.");
    EXPECT_TRUE(LogLines().back() == "Anzahl veränderter Dateien: 0");
  }
}

TEST_F(BatchRunTest, AFolderThatCannotBeWrittenFailsTheRowForAnUnprivilegedUser) {
  // Root may write anywhere, so the run happens in a child process that drops to "nobody".
  if (const std::string why = WhyNobodyIsOutOfReach(); !why.empty()) GTEST_SKIP() << why;
  const fs::path a = File("a.htm", "alt");
  // The site folder gets mode 0755 and the test's own owner, so nobody cannot create a file in it
  // while the page itself is writable. The run only fails because the folder refuses the write.
  ASSERT_EQ(::chmod((dir_ / "site").c_str(), 0755), 0);
  ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);  // the log may be written, the site may not
  ASSERT_EQ(::chmod(a.c_str(), 0666), 0);     // the file itself is writable
  const NobodyRun<int> run = RunAsNobody({}, [&] {
    FakeMainView view;
    view.inputs.searchText = "alt";
    view.inputs.replaceText = "neu";
    view.SetRows({a.string()});
    const ReplaceRunResult result = SuchenUndErsetzen(view, log_);
    const bool reported = view.MessageBoxes().size() == 1 &&
                          view.MessageBoxes()[0].text.find("[13]") != std::string::npos;
    // The child answers 0 only for one failed row, no change and one box naming error 13. Any
    // other outcome gives 91.
    return result.failed == 1 && result.changed == 0 && reported ? 0 : 91;
  });
  if (run.Skipped()) GTEST_SKIP() << run.skipReason;
  ASSERT_TRUE(run.result.has_value()) << run.abnormalEnd;
  EXPECT_EQ(*run.result, 0) << "the row must fail with EACCES [13] and not count";
  EXPECT_EQ(ReadFile(a), "alt");
  EXPECT_EQ(SiteEntries(), std::vector<std::string>{"a.htm"});
  const std::vector<std::string> log = LogLines();
  ASSERT_FALSE(log.empty());
  // The fault lies with the folder, and the message says so.
  EXPECT_EQ(log[log.size() - 2], "Fehler bei Datei " + a.string() + ": Ordner ''" +
                                     (dir_ / "site").string() +
                                     "'' ist nicht beschreibbar: Permission denied [13]");
}

// The typed text matches both the single-byte page and the UTF-8 page, in either case. Each
// replacement is written back in the encoding of its own file.
TEST_F(BatchRunTest, FileEncodingDecidesHowTheTypedTextIsMatched) {
  const fs::path latin = File("latin.htm",
                              "<p>Gr\xF6\xDF"
                              "e GR\xD6\xDF"
                              "E</p>");
  const fs::path utf8 = File("utf8.htm",
                             "<p>Gr\xC3\xB6\xC3\x9F"
                             "e</p>");
  view_.SetRows({latin.string(), utf8.string()});
  view_.inputs.searchText = "größe";
  view_.inputs.replaceText = "Maß";
  EXPECT_EQ(SuchenUndErsetzen(view_, log_).changed, 2);
  EXPECT_EQ(ReadFile(latin), "<p>Ma\xDF Ma\xDF</p>");
  EXPECT_EQ(ReadFile(utf8), "<p>Ma\xC3\x9F</p>");
}

// The typed "FÜR" still matches the lower-case word, since case is ignored.
TEST_F(BatchRunTest, AStrayLatin1ByteLeavesAUtf8PageInUtf8) {
  // "für" is found, "ä" goes in as UTF-8, and the stray byte stays as it is.
  const fs::path page = File("page.htm",
                             "<p>f\xC3\xBCr Gr\xC3\xB6\xC3\x9F"
                             "e \xE4</p>");
  view_.SetRows({page.string()});
  view_.inputs.searchText = "FÜR";
  view_.inputs.replaceText = "ä";
  EXPECT_EQ(SuchenUndErsetzen(view_, log_).changed, 1);
  EXPECT_EQ(ReadFile(page),
            "<p>\xC3\xA4 Gr\xC3\xB6\xC3\x9F"
            "e \xE4</p>");
}

// In visible mode, only text outside tags and PHP code is searched. The whole-word option then
// skips "Widgets", so exactly one occurrence changes, and the log records Mode=3.
TEST_F(BatchRunTest, VisibleModeAndWholeWordsLeaveCodeAndLongerNamesAlone) {
  const fs::path page = File("page.php",
                             "<?php $f = new WP_Widget_Factory(); ?>\n"
                             "<p title=\"Widget -> Widget\">Widget Widgets</p>\n");
  view_.SetRows({page.string()});
  view_.inputs.searchText = "Widget";
  view_.inputs.replaceText = "Baustein";
  view_.inputs.currentMode = ReplaceMode::ModeVisible;
  view_.inputs.wholeWords = true;
  EXPECT_EQ(SuchenUndErsetzen(view_, log_).changed, 1);
  EXPECT_EQ(ReadFile(page),
            "<?php $f = new WP_Widget_Factory(); ?>\n"
            "<p title=\"Widget -> Widget\">Baustein Widgets</p>\n");
  const std::vector<std::string> log = LogLines();
  ASSERT_GT(log.size(), 2u);
  EXPECT_EQ(log[2], "Mode=3");
}

// A replacement the single-byte encoding of the file cannot hold fails that file, leaves it as it
// was, and names Windows-1252 in the box.
TEST_F(BatchRunTest, TextTheFileEncodingCannotHoldFailsThatFileOnly) {
  const fs::path latin = File("latin.htm", "alt \xE4");
  view_.SetRows({latin.string()});
  view_.inputs.replaceText = "\xC5\x82";  // l with stroke: no byte in Windows-1252
  const ReplaceRunResult result = SuchenUndErsetzen(view_, log_);
  EXPECT_EQ(result.failed, 1);
  EXPECT_EQ(ReadFile(latin), "alt \xE4");
  ASSERT_EQ(view_.MessageBoxes().size(), 1u);
  EXPECT_NE(view_.MessageBoxes()[0].text.find("Windows-1252"), std::string::npos);
}

// (A second run while one goes is refused by the window: see the window's run tests.)
TEST_F(BatchRunTest, ModeIsReadAgainForEveryRow) {
  // The yield hook runs after the first processed row. b, processed first in tag mode, changes
  // only inside the tag. a, processed after the switch to text mode, changes only outside it.
  const fs::path a = File("a.htm", "<alt>alt");
  const fs::path b = File("b.htm", "<alt>alt");
  view_.SetRows({a.string(), b.string()});
  view_.inputs.currentMode = ReplaceMode::ModeHtml;
  view_.SetYieldHook([&] {
    view_.inputs.currentMode =
        ReplaceMode::ModeText;  // the user clicks "&Text" after the first file
  });
  EXPECT_EQ(SuchenUndErsetzen(view_, log_).changed, 2);
  EXPECT_EQ(ReadFile(b), "<neu>alt") << "the last row is processed first, in tag mode";
  EXPECT_EQ(ReadFile(a), "<alt>neu");
}

// shouldStop always answers true, yet the current file b is finished before the run ends. a stays
// untouched, and the count of 1 is logged.
TEST_F(BatchRunTest, StopRequestEndsTheRunAfterTheCurrentFile) {
  const fs::path a = File("a.htm", "alt");
  const fs::path b = File("b.htm", "alt");
  view_.SetRows({a.string(), b.string()});
  ReplaceRunOptions options;
  options.shouldStop = [] { return true; };
  const ReplaceRunResult result = SuchenUndErsetzen(view_, log_, RealFileOperations(), options);
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(ReadFile(b), "neu");
  EXPECT_EQ(ReadFile(a), "alt");
  EXPECT_EQ(LogLines().back(), "Anzahl veränderter Dateien: 1");
}

// With writeFiles off, the change is counted and reported through onChanged, but neither the page
// nor the log file is written.
TEST_F(BatchRunTest, DryRunWritesNothingNotEvenTheLog) {
  const fs::path a = File("a.htm", "alt");
  view_.SetRows({a.string()});
  std::vector<std::string> reported;
  ReplaceRunOptions options;
  options.writeFiles = false;
  options.onChanged = [&](const std::string& path) { reported.push_back(path); };
  EXPECT_EQ(SuchenUndErsetzen(view_, log_, RealFileOperations(), options).changed, 1);
  EXPECT_EQ(ReadFile(a), "alt");
  EXPECT_EQ(reported, std::vector<std::string>{a.string()});
  EXPECT_FALSE(fs::exists(dir_ / "Tagfeger.txt"));
}

// Each occurrence takes the case of what it replaces: Alt gives Grün, ALT gives GRÜN, alt gives
// grün, and the mixed aLT gives grün. The keep-case line is logged between the mode and the search
// text.
TEST_F(BatchRunTest, KeepCaseGivesEachOccurrenceItsCaseInTheFileEncodingAndIsLogged) {
  const fs::path latin = File("latin.htm", "Alt ALT alt aLT \xE4");
  const fs::path utf8 = File("utf8.htm", "Alt ALT alt aLT \xC3\xA4");
  view_.SetRows({latin.string(), utf8.string()});
  view_.inputs.replaceText = "grün";
  view_.inputs.keepCase = true;
  EXPECT_EQ(SuchenUndErsetzen(view_, log_).changed, 2);
  EXPECT_EQ(ReadFile(latin), "Gr\xFCn GR\xDCN gr\xFCn gr\xFCn \xE4");
  EXPECT_EQ(ReadFile(utf8), "Gr\xC3\xBCn GR\xC3\x9CN gr\xC3\xBCn gr\xC3\xBCn \xC3\xA4");
  const std::vector<std::string> log = LogLines();
  ASSERT_GT(log.size(), 4u);
  EXPECT_EQ(log[2], "Mode=2");
  EXPECT_EQ(log[3], "Groß-/Kleinschreibung erhalten");
  EXPECT_EQ(log[4], "Suche nach=''alt''");
}

// With matching case ticked, only "ALT" is found, and "neu" goes in as typed. The keep-case line
// is not logged, because keeping case only goes with ignoring case.
TEST_F(BatchRunTest, KeepCaseGoesWithIgnoringCaseOnly) {
  const fs::path a = File("a.htm", "ALT alt");
  view_.SetRows({a.string()});
  view_.inputs.searchText = "ALT";
  view_.inputs.keepCase = true;
  view_.inputs.sameCaseTicked = true;
  EXPECT_EQ(SuchenUndErsetzen(view_, log_).changed, 1);
  EXPECT_EQ(ReadFile(a), "neu alt");
  const std::vector<std::string> log = LogLines();
  EXPECT_EQ(std::count(log.begin(), log.end(), "Groß-/Kleinschreibung erhalten"), 0);
}

// The box is ticked by the yield hook after b, the first row processed. So b gets "neu" as typed,
// and a gets "NEU" to match its "ALT".
TEST_F(BatchRunTest, KeepCaseIsReadAgainForEveryRow) {
  // The second file may already have been read and transformed ahead when the box is ticked.
  const fs::path a = File("a.htm", "ALT");
  const fs::path b = File("b.htm", "ALT");
  view_.SetRows({a.string(), b.string()});
  view_.SetYieldHook([&] { view_.inputs.keepCase = true; });
  EXPECT_EQ(SuchenUndErsetzen(view_, log_).changed, 2);
  EXPECT_EQ(ReadFile(b), "neu") << "the last row is processed first, before the box is ticked";
  EXPECT_EQ(ReadFile(a), "NEU");
}

}  // namespace
}  // namespace tagfeger
