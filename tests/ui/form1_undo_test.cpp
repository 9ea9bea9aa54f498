// "&Rückgängig" and "Datum &beibehalten" as a user meets them: a run with kept dates, the
// question that names the run, the files back, the files left alone named, and the refusals.
#include <fcntl.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include "paused_file_operations.h"
#include "window_harness.h"

namespace tagfeger {
namespace {

// Reads the file's modification time as nanoseconds since the epoch, or -1 when stat fails. For
// example, 1'400'000'000 s and 123'456'789 ns give 1'400'000'000'123'456'789, which still fits in
// 64 bits.
std::int64_t ModifiedNs(const QString& path) {
  struct stat info {};
  if (::stat(path.toLocal8Bit().constData(), &info) != 0) return -1;
  return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

// Sets both the access time (first entry) and the modification time (second entry) to the same
// instant. A failed QCOMPARE here returns only from this helper, so the calling test goes on.
void SetModified(const QString& path, std::int64_t seconds, long nanoseconds) {
  const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
  QCOMPARE(::utimensat(AT_FDCWD, path.toLocal8Bit().constData(), times, 0), 0);
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

// Button 8 starts the replace run and button 27 asks for the undo. Each slot builds its own
// harness, so the runs and message boxes of one test never reach another.
class Form1UndoTest : public QObject {
  Q_OBJECT

 private:
  // Two files in "site", dropped, searched for "alt" to become "neu", replaced, run ended.
  static void RunOverTwoFiles(WindowHarness& harness) {
    // One file ends in CRLF and the other has no line end, so the undo must give back the exact
    // bytes, line ends included.
    harness.WriteFile("site/a.htm", "<p>alt</p>\r\n");
    harness.WriteFile("site/b.html", "alt ohne Zeilenende");
    harness.ReadyToReplace(QStringLiteral("site"), QStringLiteral("alt"), QStringLiteral("neu"));
  }
  // The wait is relative to the runs already finished, so this helper also works after earlier
  // runs in the same harness.
  static void Replace(WindowHarness& harness) {
    const int before = harness.RunsFinished();
    harness.ClickButton(8);
    QTRY_COMPARE(harness.RunsFinished(), before + 1);
  }
  // The spy exists before the click, so an UndoFinished emitted during the click itself is still
  // counted.
  static void ClickUndoAndWait(WindowHarness& harness) {
    QSignalSpy finished(&harness.Window(), &Form1::UndoFinished);
    harness.ClickButton(27);
    QTRY_COMPARE(finished.size(), 1);
  }

 private slots:
  void KeptDatesRunThenUndoAfterTheQuestionGivesTheFilesBack() {
    WindowHarness harness;
    RunOverTwoFiles(harness);
    // Sets a past time with nonzero nanoseconds. A kept date then differs from the time of the
    // write and can be compared exactly.
    SetModified(harness.FilePath("site/a.htm"), 1'400'000'000, 123'456'789);
    harness.Click(QStringLiteral("KeepDateChk"));
    QVERIFY(harness.Control<QCheckBox>(QStringLiteral("KeepDateChk"))->isChecked());
    // The setting is stored as the string "1", not as a bool.
    QCOMPARE(harness.Settings()->value(QStringLiteral("Tagfeger/KeepDate")).toString(),
             QStringLiteral("1"));
    Replace(harness);
    QCOMPARE(harness.ReadFile("site/a.htm"), QByteArray("<p>neu</p>\r\n"));
    // The content is new, yet the time is the one set before the run, to the nanosecond.
    QCOMPARE(ModifiedNs(harness.FilePath("site/a.htm")), 1'400'000'000'123'456'789);

    // The answer is queued before the click because the question is asked while the click is
    // handled.
    harness.QueueAnswer(ButtonPressed::Yes);
    ClickUndoAndWait(harness);
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{1});
    const MessageBoxRequest& question = harness.MessageBoxes()[0];
    QCOMPARE(question.buttons, ButtonSet::YesNo);
    QCOMPARE(question.icon, MessageIcon::Question);
    QVERIFY(question.text.starts_with("Soll der Lauf vom "));
    QVERIFY(
        Contains(question.text, "\r\rSuche nach: ''alt''\rErsetze durch: ''neu''\r\r2 Dateien"));
    QCOMPARE(harness.ReadFile("site/a.htm"), QByteArray("<p>alt</p>\r\n"));
    QCOMPARE(harness.ReadFile("site/b.html"), QByteArray("alt ohne Zeilenende"));
    // The undo keeps the date as well.
    QCOMPARE(ModifiedNs(harness.FilePath("site/a.htm")), 1'400'000'000'123'456'789);
    QCOMPARE(harness.PanelText(2),
             QStringLiteral("Rückgängig beendet: 2 Dateien wiederhergestellt."));

    // A second click finds the run undone and says so; nothing else happens.
    harness.ClickButton(27);
    // No answer is queued here. The second box only informs, so it needs none.
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{2});
    QVERIFY(Contains(harness.MessageBoxes()[1].text, "wurde bereits rückgängig gemacht"));
    QCOMPARE(harness.ReadFile("site/a.htm"), QByteArray("<p>alt</p>\r\n"));
  }

  void AFileChangedSinceTheRunIsNamedInTheWindow() {
    WindowHarness harness;
    RunOverTwoFiles(harness);
    Replace(harness);
    // Only b.html is touched after the run. The first box is the question, and the second, a
    // warning, names b.html alone.
    harness.WriteFile("site/b.html", "danach bearbeitet");
    harness.QueueAnswer(ButtonPressed::Yes);
    ClickUndoAndWait(harness);
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{2});
    const MessageBoxRequest& report = harness.MessageBoxes()[1];
    QCOMPARE(report.icon, MessageIcon::Warning);
    QCOMPARE(report.text,
             "Diese Dateien wurden seit dem Lauf geändert und blieben, wie sie sind:\r" +
                 harness.FilePath("site/b.html").toStdString());
    QCOMPARE(harness.ReadFile("site/a.htm"), QByteArray("<p>alt</p>\r\n"));
    QCOMPARE(harness.ReadFile("site/b.html"), QByteArray("danach bearbeitet"));
  }

  void AnsweringNoAndHavingNoRunChangeNothing() {
    WindowHarness harness;
    RunOverTwoFiles(harness);
    // With no recorded run there is no question, only the one notice.
    harness.ClickButton(27);
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{1});
    QCOMPARE(harness.MessageBoxes()[0].text,
             std::string("Es gibt keinen aufgezeichneten Lauf, der sich rückgängig machen ließe."));
    Replace(harness);
    // Answering No leaves the files new and the panel still shows the replace run's ending.
    harness.QueueAnswer(ButtonPressed::No);
    harness.ClickButton(27);
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{2});
    QCOMPARE(harness.ReadFile("site/a.htm"), QByteArray("<p>neu</p>\r\n"));
    QCOMPARE(harness.PanelText(2), QStringLiteral("Ersetzen beendet: 2 Dateien verändert."));
  }

  void UndoIsRefusedWhileARunGoesOn() {
    PausedFileOperations files;
    WindowHarness harness;
    const auto releaseAtEnd = qScopeGuard([&files] { files.Release(); });
    harness.UseFileOperations(files);
    RunOverTwoFiles(harness);
    // The pause is set before the click, so the run is held inside b.html when the undo is tried.
    files.PauseAt(harness.FilePath("site/b.html").toStdString());
    harness.ClickButton(8);
    QTRY_VERIFY(files.Waiting());
    // The refusal is the same message that a drop gets while a run goes on.
    harness.ClickButton(27);
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{1});
    QCOMPARE(harness.MessageBoxes()[0].text,
             std::string("Bitte warten Sie, bis die laufende Aktion beendet ist."));
    files.Release();
    QTRY_COMPARE(harness.RunsFinished(), 1);
  }

  void KeptDatesAreRememberedForTheNextStart() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    // The value is written before LoadedWindow so that the window reads it while loading. The
    // click then unticks the box and writes "0".
    harness.Settings()->setValue(QStringLiteral("Tagfeger/KeepDate"), QStringLiteral("1"));
    harness.LoadedWindow();
    QVERIFY(harness.Control<QCheckBox>(QStringLiteral("KeepDateChk"))->isChecked());
    harness.Click(QStringLiteral("KeepDateChk"));
    QCOMPARE(harness.Settings()->value(QStringLiteral("Tagfeger/KeepDate")).toString(),
             QStringLiteral("0"));
  }
};

}  // namespace tagfeger

QTEST_MAIN(tagfeger::Form1UndoTest)
#include "form1_undo_test.moc"
