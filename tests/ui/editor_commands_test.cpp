// The log and options buttons: opening the log and the options file in the editor, deleting
// the log after the question.
#include "ui/editor_commands.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "run/activity_log.h"
#include "tests/support/fake_main_view.h"
#include "window_harness.h"

namespace tagfeger {
namespace {

void WriteLogFile(const QString& path) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("01.01.2024 10:00:00 Suchen&Ersetzen gestartet\r\n");
}

}  // namespace

class EditorCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void OpenLogStartsTheEditorOnTheLogFile() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.ClickButton(4);
    QCOMPARE(harness.EditorPaths(), std::vector<std::string>({harness.LogPath().toStdString()}));
    QVERIFY(harness.MessageBoxes().empty());
  }

  void EditorThatCannotStartIsReportedWithThePath_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("log");
    QTest::newRow("log") << 4 << true;
    QTest::newRow("options") << 6 << false;
  }

  void EditorThatCannotStartIsReportedWithThePath() {
    QFETCH(int, button);
    QFETCH(bool, log);
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.SetEditorStarts(false);
    harness.ClickButton(button);
    const QString path = log ? harness.LogPath() : harness.OptionsPath();
    QCOMPARE(harness.EditorPaths(), std::vector<std::string>({path.toStdString()}));
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{1});
    const MessageBoxRequest& box = harness.MessageBoxes()[0];
    QCOMPARE(QString::fromStdString(box.text), QStringLiteral("Der Editor konnte die Datei »") +
                                                   path + QStringLiteral("« nicht öffnen."));
    QCOMPARE(box.title, std::string());  // the product name shows
    QCOMPARE(box.icon, MessageIcon::Critical);
    QCOMPARE(box.buttons, ButtonSet::Ok);
  }

  void LogWithoutANameOpensTheBareFallbackName() {
    const QTemporaryDir program;
    const ActivityLog log(program.path().toStdString() + "/");  // no log named yet
    FakeMainView view;
    std::vector<std::string> started;
    OpenLogInEditor(view, log, [&](const std::string& path) {
      started.push_back(path);
      return true;
    });
    QCOMPARE(started, std::vector<std::string>({"Application.log"}));
  }

  void DeleteLogAnsweredNoKeepsTheLog() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    WriteLogFile(harness.LogPath());
    harness.QueueAnswer(ButtonPressed::No);
    harness.ClickButton(5);
    QVERIFY(QFile::exists(harness.LogPath()));
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{1});
    const MessageBoxRequest& question = harness.MessageBoxes()[0];
    QCOMPARE(question.text, std::string("Soll die Protokolldatei wirklich gelöscht werden?"));
    QCOMPARE(question.buttons, ButtonSet::YesNo);
    QCOMPARE(question.icon, MessageIcon::Question);
  }

  void DeleteLogAnsweredYesRemovesEvenAReadOnlyLog() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    WriteLogFile(harness.LogPath());
    QVERIFY(QFile::setPermissions(harness.LogPath(), QFileDevice::ReadOwner));
    harness.QueueAnswer(ButtonPressed::Yes);
    harness.ClickButton(5);
    QVERIFY(!QFile::exists(harness.LogPath()));
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{1});  // the question only
  }

  // A log that is not there, and a folder in the log's place (which must survive).
  void LogThatCannotBeDeletedIsReportedWithItsFullPath_data() {
    QTest::addColumn<bool>("folderInItsPlace");
    QTest::newRow("no log yet") << false;
    QTest::newRow("a folder named like the log") << true;
  }

  void LogThatCannotBeDeletedIsReportedWithItsFullPath() {
    QFETCH(bool, folderInItsPlace);
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    if (folderInItsPlace) QVERIFY(QDir().mkdir(harness.LogPath()));
    harness.ClickButton(5);  // answered Yes
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{2});
    const MessageBoxRequest& failure = harness.MessageBoxes()[1];
    QCOMPARE(QString::fromStdString(failure.text),
             QStringLiteral("Die Datei »") + harness.LogPath() +
                 QStringLiteral("« konnte nicht gelöscht werden."));
    QCOMPARE(failure.icon, MessageIcon::Critical);
    QCOMPARE(QFileInfo(harness.LogPath()).isDir(), folderInItsPlace);
  }

  void OptionsOpenInTheEditorEvenWhenMissing() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    QVERIFY(!QFile::exists(harness.OptionsPath()));
    harness.ClickButton(6);
    QCOMPARE(harness.EditorPaths(),
             std::vector<std::string>({harness.OptionsPath().toStdString()}));
    QVERIFY(harness.MessageBoxes().empty());
  }
};

}  // namespace tagfeger

QTEST_MAIN(tagfeger::EditorCommandsTest)
#include "editor_commands_test.moc"
