// The log and options buttons: opening the log and the options file in the editor, deleting
// the log after the question.
#include "ui/editor_commands.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <map>

#include "filelist/extension_filter.h"
#include "run/activity_log.h"
#include "tests/support/fake_main_view.h"
#include "util/app_folder.h"
#include "window_harness.h"

namespace tagfeger {
namespace {

// QVERIFY in a void helper only returns from the helper; the failure is still recorded against the
// running test.
void WriteLogFile(const QString& path) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("01.01.2024 10:00:00 Suchen&Ersetzen gestartet\r\n");
}

}  // namespace

class EditorCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  // Button 4 opens the log. The harness records each path handed to the editor, and a successful
  // start shows no message.
  void OpenLogStartsTheEditorOnTheLogFile() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    WriteLogFile(harness.LogPath());
    harness.ClickButton(4);
    QCOMPARE(harness.EditorPaths(), std::vector<std::string>({harness.LogPath().toStdString()}));
    QVERIFY(harness.MessageBoxes().empty());
  }

  // Each row crosses the log and options buttons (4 and 6) with the two failed results. The log is
  // written for button 4 only, because the log button never hands a missing log to the editor.
  void EditorThatCannotStartIsReportedWithThePath_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("log");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // Each message is split around the path, so the check can compare before + path + after.
    const QString failedBefore = QStringLiteral("Der Editor konnte die Datei »");
    const QString failedAfter = QStringLiteral("« nicht öffnen.");
    const QString noneBefore = QStringLiteral("Für die Datei »");
    const QString noneAfter = QStringLiteral(
        "« ist kein Texteditor eingerichtet.\rBitte richten Sie in Ihrer Arbeitsumgebung ein "
        "Standardprogramm für Textdateien ein oder setzen Sie die Umgebungsvariable VISUAL oder "
        "EDITOR.");
    // The result column holds an int, so the enum is cast here and cast back where the result is
    // set.
    const int notStarted = static_cast<int>(EditorStart::NotStarted);
    const int noEditor = static_cast<int>(EditorStart::NoEditor);
    QTest::newRow("log, editor fails") << 4 << true << notStarted << failedBefore << failedAfter;
    QTest::newRow("options, editor fails")
        << 6 << false << notStarted << failedBefore << failedAfter;
    QTest::newRow("log, no editor") << 4 << true << noEditor << noneBefore << noneAfter;
    QTest::newRow("options, no editor") << 6 << false << noEditor << noneBefore << noneAfter;
  }

  void EditorThatCannotStartIsReportedWithThePath() {
    QFETCH(int, button);
    QFETCH(bool, log);
    QFETCH(int, result);
    QFETCH(QString, before);
    QFETCH(QString, after);
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    if (log) WriteLogFile(harness.LogPath());
    harness.SetEditorResult(static_cast<EditorStart>(result));
    harness.ClickButton(button);
    // The expected path follows the button: the log for 4, the options file for 6.
    const QString path = log ? harness.LogPath() : harness.OptionsPath();
    QCOMPARE(harness.EditorPaths(), std::vector<std::string>({path.toStdString()}));
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{1});
    const MessageBoxRequest& box = harness.MessageBoxes()[0];
    QCOMPARE(QString::fromStdString(box.text), before + path + after);
    QCOMPARE(box.title, std::string());  // the product name shows
    QCOMPARE(box.icon, MessageIcon::Critical);
    QCOMPARE(box.buttons, ButtonSet::Ok);
  }

  // No run has written the log yet: it is not handed to an editor, which would show an empty
  // file or refuse it, and the message says why.
  void LogNotWrittenYetSaysNoRunWasLogged() {
    // No log was written, so the editor is never called and one information box names the log's
    // path.
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.ClickButton(4);
    QVERIFY(harness.EditorPaths().empty());
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{1});
    const MessageBoxRequest& box = harness.MessageBoxes()[0];
    QCOMPARE(QString::fromStdString(box.text),
             QStringLiteral("Es wurde noch kein Ersetzen protokolliert: Die Protokolldatei »") +
                 harness.LogPath() + QStringLiteral("« gibt es noch nicht."));
    QCOMPARE(box.icon, MessageIcon::Information);
    QCOMPARE(box.buttons, ButtonSet::Ok);
  }

  void LogWithoutANameNamesTheBareFallbackName() {
    const QTemporaryDir program;
    // The folder is given but no log name, so the message is expected to name the bare fallback
    // name.
    const ActivityLog log(program.path().toStdString() + "/");  // no log named yet
    FakeMainView view;
    std::vector<std::string> started;
    // The lambda takes the place of starting the editor and records every call, so an empty vector
    // proves nothing was started.
    OpenLogInEditor(view, log, [&](const std::string& path) {
      started.push_back(path);
      return EditorStart::Started;
    });
    QVERIFY(started.empty());
    QCOMPARE(view.MessageBoxes().size(), std::size_t{1});
    QVERIFY(view.MessageBoxes()[0].text.find("»Application.log«") != std::string::npos);
  }

  void DeleteLogAnsweredNoKeepsTheLog() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    WriteLogFile(harness.LogPath());
    // The answer is queued before the click, so the question is answered without a dialog. The
    // question is the only box, and the file stays.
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
    // Only the owner's read right is left, yet a Yes still removes the file. A second box would
    // have meant a failure.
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
    // No answer is queued, so the question counts as answered Yes. The boxes are the question and
    // then the failure, and a folder in the log's place must still be a folder afterwards.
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
    // The variables come from the map, not the process environment. The program folder
    // "/nonexistent/" cannot be written, so the places must not be portable.
    const FilePlaces places =
        FindFilePlaces("/nonexistent/", "/usr/bin", [&variables](const char* name) {
          const auto found = variables.find(name);
          return found == variables.end() ? nullptr : found->second.c_str();
        });
    QVERIFY(!places.portable);
    // Writing the system options file lets the test check that the user's options are created as a
    // copy of it.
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
    // The system options include only txt, so b.htm is not listed.
    QCOMPARE(harness.ShownPaths(), QStringList{harness.FilePath(QStringLiteral("site/a.txt"))});
    harness.Type(QStringLiteral("SucheText"), QStringLiteral("alt"));
    harness.Type(QStringLiteral("ErsetzeText"), QStringLiteral("neu"));
    harness.ClickButton(8);
    // The run ends asynchronously; QTRY_COMPARE polls until the finished count reaches 1.
    QTRY_COMPARE(harness.RunsFinished(), 1);
    // The log lands under XDG_STATE_HOME, and nothing is written at the harness's usual log path.
    const QString log = home.filePath("state/tagfeger/Tagfeger.txt");
    QVERIFY(QFile::exists(log));
    QVERIFY(!QFile::exists(harness.LogPath()));

    // The log button, then the options button: the editor gets the state log, then the user's
    // options file, which is created just then.
    harness.ClickButton(4);
    harness.ClickButton(6);
    QCOMPARE(harness.EditorPaths(),
             std::vector<std::string>(
                 {log.toStdString(), home.filePath("config/tagfeger/options.ini").toStdString()}));
    QFile created(home.filePath("config/tagfeger/options.ini"));
    QVERIFY(created.open(QIODevice::ReadOnly));
    QCOMPARE(created.readAll(), QByteArray("[Include]\nExtensions=txt\n"));  // the system's
    harness.QueueAnswer(ButtonPressed::Yes);
    // The delete command with Yes removes the same state log that the editor was given.
    harness.ClickButton(5);
    QVERIFY(!QFile::exists(log));
  }

  void MissingOptionsAreCreatedWithTheDefaultListThenOpened() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    QVERIFY(!QFile::exists(harness.OptionsPath()));
    // A missing options file is created before the editor is started, so the editor never gets a
    // path that does not exist.
    harness.ClickButton(6);
    QCOMPARE(harness.EditorPaths(),
             std::vector<std::string>({harness.OptionsPath().toStdString()}));
    QVERIFY(harness.MessageBoxes().empty());
    QFile options(harness.OptionsPath());
    QVERIFY(options.open(QIODevice::ReadOnly));
    const QByteArray content = options.readAll();
    // The created file holds exactly DefaultOptionsText, which begins with a comment and carries
    // the default [Include] list.
    QCOMPARE(content.toStdString(), DefaultOptionsText());
    QVERIFY(content.startsWith("; "));
    QVERIFY(content.contains("\n[Include]\nExtensions=htm,html,shtml,asp,php,php3\n"));
  }

  void ExistingOptionsAreOpenedUnchanged() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    QFile options(harness.OptionsPath());
    QVERIFY(options.open(QIODevice::WriteOnly));
    // CRLF line ends are written here; reading back the same bytes after the click proves the file
    // was not rewritten.
    options.write("[Include]\r\nExtensions=txt\r\n");
    options.close();
    harness.ClickButton(6);
    QCOMPARE(harness.EditorPaths().size(), std::size_t{1});
    QVERIFY(options.open(QIODevice::ReadOnly));
    QCOMPARE(options.readAll(), QByteArray("[Include]\r\nExtensions=txt\r\n"));
  }

  // A file where the options' folder would have to be: the options cannot be created, and the
  // window says so instead of starting an editor on nothing.
  void OptionsThatCannotBeCreatedAreReported() {
    const QTemporaryDir home;
    // A plain file named "config" stands where the options' parent folder must be created.
    // Creating the folder fails with ENOTDIR, which the message shows as "Not a directory [20]".
    QFile blocker(home.filePath("config"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The places are built by hand with no system options file, so there is nothing to copy from.
    FilePlaces places;
    places.portable = false;
    places.optionsFile = home.filePath("config/tagfeger/options.ini").toStdString();
    places.logFile = home.filePath("state/tagfeger/Tagfeger.txt").toStdString();
    WindowHarness harness;
    harness.UsePlaces(places);
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.ClickButton(6);
    QVERIFY(harness.EditorPaths().empty());
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{1});
    const MessageBoxRequest& box = harness.MessageBoxes()[0];
    QCOMPARE(QString::fromStdString(box.text),
             QStringLiteral("Die Datei »") + QString::fromStdString(places.optionsFile) +
                 QStringLiteral("« konnte nicht angelegt werden: Not a directory [20]"));
    QCOMPARE(box.icon, MessageIcon::Critical);
  }
};

}  // namespace tagfeger

// QTEST_MAIN creates the Qt application and runs each private slot as a test, feeding the rows of
// a slot's "_data" companion to it.
QTEST_MAIN(tagfeger::EditorCommandsTest)
#include "editor_commands_test.moc"
