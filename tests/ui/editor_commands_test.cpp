// The log and options buttons: opening the log and the options file in the editor, deleting
// the log after the question.
#include "ui/editor_commands.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <map>

#include "run/activity_log.h"
#include "tests/support/fake_main_view.h"
#include "util/app_folder.h"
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

  // A copy whose folder the user may not write: the options come from the desktop's places
  // (the system default while the user has none), and the log, the log commands and
  // "&Opt. öffnen" all use the same places.
  void ReadOnlyCopyKeepsItsFilesInTheDesktopsPlaces() {
    const QTemporaryDir home;
    const std::map<std::string, std::string> variables = {
        {"XDG_CONFIG_HOME", home.filePath("config").toStdString()},
        {"XDG_CONFIG_DIRS", home.filePath("etc").toStdString()},
        {"XDG_STATE_HOME", home.filePath("state").toStdString()}};
    const FilePlaces places =
        FindFilePlaces("/nonexistent/", "/usr/bin", [&variables](const char* name) {
          const auto found = variables.find(name);
          return found == variables.end() ? nullptr : found->second.c_str();
        });
    QVERIFY(!places.portable);
    QVERIFY(CreateFolderOf(places.systemOptionsFile));
    QFile system(QString::fromStdString(places.systemOptionsFile));
    QVERIFY(system.open(QIODevice::WriteOnly));
    system.write("[Include]\nExtensions=txt\n");
    system.close();

    WindowHarness harness;
    harness.UsePlaces(places);
    harness.SkipFirstStartWarning();
    harness.WriteFile(QStringLiteral("site/a.txt"), "alt");
    harness.WriteFile(QStringLiteral("site/b.htm"), "alt");
    harness.LoadedWindow();
    harness.DropFolder(QStringLiteral("site"));
    QCOMPARE(harness.ShownPaths(), QStringList{harness.FilePath(QStringLiteral("site/a.txt"))});
    harness.Type(QStringLiteral("SucheText"), QStringLiteral("alt"));
    harness.Type(QStringLiteral("ErsetzeText"), QStringLiteral("neu"));
    harness.ClickButton(8);
    QTRY_COMPARE(harness.RunsFinished(), 1);
    const QString log = home.filePath("state/tagfeger/Tagfeger.txt");
    QVERIFY(QFile::exists(log));
    QVERIFY(!QFile::exists(harness.LogPath()));

    harness.ClickButton(4);
    harness.ClickButton(6);
    QCOMPARE(harness.EditorPaths(),
             std::vector<std::string>(
                 {log.toStdString(), home.filePath("config/tagfeger/options.ini").toStdString()}));
    harness.QueueAnswer(ButtonPressed::Yes);
    harness.ClickButton(5);
    QVERIFY(!QFile::exists(log));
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
