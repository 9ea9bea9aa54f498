// Files and folders given to the window program at start-up: made into a drop's paths, and
// taken in by the window exactly as the same drop would be.
#include "ui/command_line_paths.h"

#include <QDir>
#include <QTest>
#include <QUrl>

#include "window_harness.h"

namespace tagfeger {

class CommandLinePathsTest : public QObject {
  Q_OBJECT

 private:
  // A folder with a file, a file in a subfolder and one under _vti_cnf, plus a loose HTML file and
  // a text file; the expected rows below show which of them the window takes in.
  static void WriteSite(WindowHarness& harness) {
    harness.WriteFile("site/a.htm", "<p>alt</p>");
    harness.WriteFile("site/sub/c.php", "<?php echo 'alt'; ?>");
    harness.WriteFile("site/_vti_cnf/d.htm", "alt");
    harness.WriteFile("einzeln.html", "<p>alt</p>");
    harness.WriteFile("notiz.txt", "alt");
  }

  // No drop and a drop without paths both give an empty list here, which is why the test also
  // compares has_value.
  static QStringList ToQt(const DroppedPaths& paths) {
    QStringList list;
    if (paths) {
      for (const std::string& path : *paths) list << QString::fromStdString(path);
    }
    return list;
  }

 private slots:
  void ArgumentsBecomeAbsolutePaths_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("expected");
    // Every row resolves against /home/u/web, the folder passed to PathsFromArguments.
    QTest::newRow("relative paths are taken from the current folder")
        << QStringList{"site", "sub/a.htm"}
        << QStringList{"/home/u/web/site", "/home/u/web/sub/a.htm"};
    QTest::newRow("an absolute path stays as it is")
        << QStringList{"/srv/www/index.html"} << QStringList{"/srv/www/index.html"};
    // "../andere" keeps its parent segment literally, giving /home/u/web/../andere.
    QTest::newRow("dot segments and doubled separators go, parent segments stay")
        << QStringList{"./site//./b.htm", "../andere"}
        << QStringList{"/home/u/web/site/b.htm", "/home/u/web/../andere"};
    // Percent escapes in a file URL are decoded, so %20 becomes a space.
    QTest::newRow("a file URL becomes its local path")
        << QStringList{"file:///srv/www/mit%20Leerzeichen.htm"}
        << QStringList{"/srv/www/mit Leerzeichen.htm"};
    QTest::newRow("a name that only starts with file: is a relative path")
        << QStringList{"file:alt.htm"} << QStringList{"/home/u/web/file:alt.htm"};
    // Of three arguments only the local relative one survives.
    QTest::newRow("a remote URL and an empty argument are left out")
        << QStringList{"https://example.com/a.htm", "", "a.htm"}
        << QStringList{"/home/u/web/a.htm"};
    QTest::newRow("a trailing separator is dropped")
        << QStringList{"site/"} << QStringList{"/home/u/web/site"};
    QTest::newRow("no arguments: nothing") << QStringList{} << QStringList{};
    // A list of only empty arguments gives no drop, the same as no arguments at all.
    QTest::newRow("only an empty argument: nothing") << QStringList{""} << QStringList{};
  }

  void ArgumentsBecomeAbsolutePaths() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expected);
    const DroppedPaths paths = PathsFromArguments(arguments, QStringLiteral("/home/u/web"));
    // No path must mean no drop at all: a drop without files would show a message.
    QCOMPARE(paths.has_value(), !expected.isEmpty());
    QCOMPARE(ToQt(paths), expected);
  }

  // "Open with Tagfeger" on a folder, a file of the list's kind and one of another kind: the
  // rows, panels and messages are those of dropping the same three on the list.
  void PathsGivenAtStartAreTakenInAsTheSameDrop() {
    // Two harnesses, each with its own folder: one gets the real drop, the other the start-up
    // paths, and their results are compared.
    WindowHarness dropped;
    WriteSite(dropped);
    dropped.SkipFirstStartWarning();
    dropped.LoadedWindow();
    dropped.DropUrls({QUrl::fromLocalFile(dropped.FilePath("site")),
                      QUrl::fromLocalFile(dropped.FilePath("einzeln.html")),
                      QUrl::fromLocalFile(dropped.FilePath("notiz.txt"))});

    WindowHarness started;
    WriteSite(started);
    started.SkipFirstStartWarning();
    Form1& window = started.LoadedWindow();
    QVERIFY(window.isVisible());
    // Mixes bare names and a ./ prefix; all resolve against the harness folder.
    window.TakeInPaths(
        PathsFromArguments({"site", "./einzeln.html", "notiz.txt"}, started.Folder()));
    // Waits, because the window takes the paths in later from its event loop rather than inside
    // TakeInPaths.
    QTRY_COMPARE(started.DropsHandled(), 1);

    // The folder's HTML and PHP files and the loose HTML file, but neither the file under _vti_cnf
    // nor the text file.
    const QStringList expected = {started.FilePath("einzeln.html"), started.FilePath("site/a.htm"),
                                  started.FilePath("site/sub/c.php")};
    QCOMPARE(started.ShownPaths(), expected);
    QCOMPARE(started.ShownChecks(), std::vector<bool>({true, true, true}));
    QCOMPARE(started.PanelText(1), dropped.PanelText(1));
    QCOMPARE(started.PanelText(2), dropped.PanelText(2));
    QCOMPARE(started.MessageBoxes().size(), dropped.MessageBoxes().size());
    QStringList droppedRows = dropped.ShownPaths();
    // The two harnesses live in different folders, so the dropped rows are rewritten to the
    // started folder before comparing.
    droppedRows.replaceInStrings(dropped.Folder(), started.Folder());
    QCOMPARE(started.ShownPaths(), droppedRows);
  }

  void StartWithoutArgumentsTakesNothingIn() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    Form1& window = harness.LoadedWindow();
    window.TakeInPaths(PathsFromArguments({}, harness.Folder()));
    QCoreApplication::processEvents();  // a queued intake would run here
    // Without arguments nothing is queued, so no drop is counted even after events have run.
    QCOMPARE(harness.DropsHandled(), 0);
    QVERIFY(harness.ShownPaths().isEmpty());
    QVERIFY(harness.MessageBoxes().empty());
  }
};

}  // namespace tagfeger

QTEST_MAIN(tagfeger::CommandLinePathsTest)
#include "command_line_paths_test.moc"
