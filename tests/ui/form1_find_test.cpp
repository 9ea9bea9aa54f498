// Finding as a user meets it: "&Finden" lists every occurrence of the ticked files in the view
// "Fundstellen" and their counts in the list, writes nothing, can be stopped, opens a file at an
// occurrence's line and ticks the files with occurrences.
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <utility>
#include <vector>

#include "filelist/path_text.h"
#include "paused_file_operations.h"
#include "window_harness.h"

namespace tagfeger {
namespace {

QByteArray LogContent(const WindowHarness& harness) {
  QFile log(harness.LogPath());
  return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

QString Shown(const WindowHarness& harness, const QString& relative) {
  return QString::fromStdString(DisplayPath(harness.FilePath(relative).toStdString()));
}

// A text editor standing in for the user's: no desktop editor (xdg-mime names none), a terminal
// that runs what it is given, and $VISUAL a script that records its arguments, one per line.
// PATH and VISUAL are restored afterwards.
class StandInEditor {
 public:
  StandInEditor() {
    for (const char* name : {"PATH", "VISUAL", "EDITOR", "TERMINAL"}) {
      saved_.emplace_back(name, qgetenv(name));
      qunsetenv(name);
    }
    Script("xdg-mime", "exit 0");
    Script("x-terminal-emulator", "shift\nexec \"$@\"");  // drops the -e
    Script("recorder", "printf '%s\\n' \"$@\" > '" + Report() + ".part' && mv '" + Report() +
                           ".part' '" + Report() + "'");
    qputenv("PATH", (folder_.filePath("bin") + ":/usr/bin:/bin").toUtf8());
    qputenv("VISUAL", folder_.filePath("bin/recorder").toUtf8());
  }
  ~StandInEditor() {
    for (const auto& [name, value] : saved_) {
      if (value.isNull()) {
        qunsetenv(name);
      } else {
        qputenv(name, value);
      }
    }
  }
  StandInEditor(const StandInEditor&) = delete;
  StandInEditor& operator=(const StandInEditor&) = delete;

  // The arguments the editor was started with, once it has written them; empty until then.
  [[nodiscard]] QStringList Arguments() const {
    QFile file(QString::fromStdString(Report()));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  }
  void Forget() const { QFile::remove(QString::fromStdString(Report())); }

 private:
  [[nodiscard]] std::string Report() const { return folder_.filePath("args.txt").toStdString(); }
  void Script(const QString& name, const std::string& body) {
    QDir().mkpath(folder_.filePath("bin"));
    QFile file(folder_.filePath("bin/" + name));
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(name));
    file.write(("#!/bin/sh\n" + body + "\n").c_str());
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  QTemporaryDir folder_;
  std::vector<std::pair<const char*, QByteArray>> saved_;
};

}  // namespace

class Form1FindTest : public QObject {
  Q_OBJECT

 private:
  // Drops site/, types `search` and clicks "&Finden"; the find runs on its worker.
  static void StartFind(WindowHarness& harness, const QString& search) {
    harness.ReadyToReplace(QStringLiteral("site"), search, QString());
    harness.Click(QStringLiteral("FindButton"));
  }

  // Waits until the window has ended `count` finds in all.
  static void WaitForFinds(WindowHarness& harness, int count) {
    QTRY_COMPARE_WITH_TIMEOUT(harness.Window().property("findsEnded").toInt(), count, 30000);
  }

  static void CountFinds(WindowHarness& harness) {
    Form1& window = harness.Window();
    QObject::connect(&window, &Form1::FindFinished, &window, [&window] {
      window.setProperty("findsEnded", window.property("findsEnded").toInt() + 1);
    });
  }

  static QDialog* View(WindowHarness& harness) {
    return harness.Control<QDialog>(QStringLiteral("FindDialog"));
  }

  static QTableView* List(WindowHarness& harness) {
    return View(harness)->findChild<QTableView*>(QStringLiteral("FindList"));
  }

  static QString Total(WindowHarness& harness) {
    return View(harness)->findChild<QLabel*>(QStringLiteral("FindTotal"))->text();
  }

  // The view's rows as read: a file's heading as "# text", an occurrence as "line|column|text".
  static QStringList Rows(WindowHarness& harness) {
    const QAbstractItemModel* model = List(harness)->model();
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
      const QString text = model->index(row, 2).data().toString();
      const QString line = model->index(row, 0).data().toString();
      rows << (line.isEmpty() ? QStringLiteral("# ") + text
                              : line + '|' + model->index(row, 1).data().toString() + '|' + text);
    }
    return rows;
  }

  // The list's results column by file name.
  static QMap<QString, QString> Results(WindowHarness& harness) {
    const QAbstractItemModel* model = harness.Control<QTreeView>(QStringLiteral("Liste"))->model();
    QMap<QString, QString> results;
    for (int row = 0; row < model->rowCount(); ++row) {
      results[model->index(row, 0).data().toString().section('/', -1)] =
          model->index(row, 1).data().toString();
    }
    return results;
  }

  static void ClickInView(WindowHarness& harness, const char* name) {
    auto* button = View(harness)->findChild<QPushButton*>(QString::fromLatin1(name));
    QVERIFY(button != nullptr && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }

  // The row of the occurrence whose shown line starts with `line|column|`.
  static int RowOf(WindowHarness& harness, const QString& start) {
    const QStringList rows = Rows(harness);
    for (int row = 0; row < rows.size(); ++row) {
      if (rows[row].startsWith(start)) return row;
    }
    return -1;
  }

 private slots:
  void ViewListsEveryOccurrenceByFileAndWritesNothing() {
    WindowHarness harness;
    harness.WriteFile("site/a.htm", "<p>alt</p>\n<td>\tAlt und alt</td>\r\n");
    harness.WriteFile("site/b.htm", "<p>nichts</p>");
    harness.WriteFile("site/c.htm", "x\ny alt");
    const QString longLine = QString(300, 'x') + "alt" + QString(300, 'y');
    harness.WriteFile("site/d.htm", longLine.toUtf8());
    const QStringList names = {"a.htm", "b.htm", "c.htm", "d.htm"};
    QMap<QString, QDateTime> times;
    for (const QString& name : names) {
      times[name] = QFileInfo(harness.FilePath("site/" + name)).lastModified();
    }
    CountFinds(harness);
    StartFind(harness, QStringLiteral("alt"));
    const QByteArray logBefore = LogContent(harness);
    WaitForFinds(harness, 1);

    QVERIFY(View(harness) != nullptr && View(harness)->isVisible());
    QCOMPARE(View(harness)->windowTitle(), QStringLiteral("Fundstellen"));
    QCOMPARE(Total(harness), QStringLiteral("5 Fundstellen in 3 Dateien"));
    // Grouped in the list's order; each line with its breaks and tabs marked, a long one cut.
    const QMap<QString, QStringList> byFile = {
        {"a.htm",
         {"# " + Shown(harness, "site/a.htm") + "  —  3 Fundstellen", "1|4|<p>alt</p>¶",
          "2|6|<td>→   Alt und alt</td>␍¶", "2|14|<td>→   Alt und alt</td>␍¶"}},
        {"c.htm", {"# " + Shown(harness, "site/c.htm") + "  —  1 Fundstelle", "2|3|y alt"}},
        {"d.htm",
         {"# " + Shown(harness, "site/d.htm") + "  —  1 Fundstelle",
          "1|301|…" + QString(60, 'x') + "alt" + QString(137, 'y') + "…"}},
    };
    QStringList expected;
    for (const QString& path : harness.ShownPaths()) {
      expected += byFile.value(path.section('/', -1));
    }
    QCOMPARE(Rows(harness), expected);
    // The occurrence is marked where it stands in the shown line, after the tab's mark.
    const int second = RowOf(harness, QStringLiteral("2|6|"));
    QCOMPARE(List(harness)->model()->index(second, 2).data(Qt::UserRole + 1).value<QList<int>>(),
             QList<int>({8, 3}));

    QCOMPARE(Results(harness), (QMap<QString, QString>{{"a.htm", "3 Fundstellen"},
                                                       {"b.htm", "keine Fundstelle"},
                                                       {"c.htm", "1 Fundstelle"},
                                                       {"d.htm", "1 Fundstelle"}}));
    QCOMPARE(harness.PanelText(2), QStringLiteral("Suche beendet: 5 Fundstellen in 3 Dateien."));
    // Nothing written: neither a file nor its time, nor the log.
    for (const QString& name : names) {
      QCOMPARE(QFileInfo(harness.FilePath("site/" + name)).lastModified(), times[name]);
    }
    QCOMPARE(harness.ReadFile("site/a.htm"), QByteArray("<p>alt</p>\n<td>\tAlt und alt</td>\r\n"));
    QCOMPARE(LogContent(harness), logBefore);
  }

  // The switches of the window decide what is found, as they decide what a run replaces.
  void TheWindowsSettingsDecideWhatIsFound_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("total");
    QTest::newRow("case ignored, tags and text") << "alt" << QStringList() << "4 Fundstellen";
    QTest::newRow("same case") << "alt" << QStringList{"SameCaseChk"} << "2 Fundstellen";
    QTest::newRow("whole words") << "alt" << QStringList{"WholeWordsChk"} << "3 Fundstellen";
    QTest::newRow("text only") << "alt" << QStringList{"ModeOpt0"} << "3 Fundstellen";
    QTest::newRow("tags only") << "alt" << QStringList{"ModeOpt1"} << "1 Fundstelle";
    QTest::newRow("pattern") << "a\\w{3}" << QStringList{"PatternChk"} << "1 Fundstelle";
  }

  void TheWindowsSettingsDecideWhatIsFound() {
    QFETCH(QString, search);
    QFETCH(QStringList, clicks);
    QFETCH(QString, total);
    WindowHarness harness;
    harness.WriteFile("site/a.htm", "<p class=\"alt\">alt Alter ALT</p>");
    CountFinds(harness);
    harness.ReadyToReplace(QStringLiteral("site"), search, QString());
    for (const QString& name : clicks) harness.Click(name);
    harness.Click(QStringLiteral("FindButton"));
    WaitForFinds(harness, 1);
    QVERIFY(View(harness) != nullptr);
    QCOMPARE(Total(harness), total + QStringLiteral(" in 1 Datei"));
  }

  // The view's "Sto&pp" and the window's stop both end the find soon after the file in hand:
  // what was found stays listed, the total says it was stopped, and the rows not reached have
  // no result. The find is held on a file in the middle, after the view has begun to fill.
  void StopEndsTheFindAndTheTotalSaysSo_data() {
    QTest::addColumn<bool>("inView");
    QTest::newRow("the view's Sto&pp") << true;
    QTest::newRow("the window's Sto&pp") << false;
  }

  void StopEndsTheFindAndTheTotalSaysSo() {
    QFETCH(bool, inView);
    constexpr int kFiles = 100;
    constexpr int kHeldAt = 70;  // in the list's order
    PausedFileOperations files;
    WindowHarness harness;
    const auto releaseAtEnd = qScopeGuard([&files] { files.Release(); });
    for (int i = 0; i < kFiles; ++i) {
      harness.WriteFile(QStringLiteral("site/f%1.htm").arg(i, 3, 10, QLatin1Char('0')), "alt");
    }
    harness.UseFileOperations(files);
    CountFinds(harness);
    harness.ReadyToReplace(QStringLiteral("site"), QStringLiteral("alt"), QString());
    files.PauseReadingAt(harness.ShownPaths().at(kHeldAt).toStdString());
    harness.Click(QStringLiteral("FindButton"));
    QTRY_VERIFY(files.Waiting());
    // The files before the held one arrive while the find waits: the view fills as it goes.
    QTRY_VERIFY(View(harness) != nullptr && List(harness)->model()->rowCount() > 0);
    const int shownWhileHeld = List(harness)->model()->rowCount();
    QVERIFY2(Total(harness).endsWith(QStringLiteral(" – Suche läuft ...")),
             qPrintable(Total(harness)));
    if (inView) {
      ClickInView(harness, "FindStop");
    } else {
      harness.ClickButton(8);
    }
    files.Release();
    WaitForFinds(harness, 1);
    // One occurrence per file: a heading and a line each.
    const int found = List(harness)->model()->rowCount() / 2;
    QVERIFY2(found >= shownWhileHeld / 2 && found <= kHeldAt + 1, qPrintable(Total(harness)));
    const QString count = QString::number(found);
    QCOMPARE(Total(harness), count + " Fundstellen in " + count + " Dateien – gestoppt");
    QCOMPARE(harness.PanelText(2),
             "Suche gestoppt: " + count + " Fundstellen in " + count + " Dateien.");
    const QList<QString> results = Results(harness).values();
    QCOMPARE(results.count(QStringLiteral("1 Fundstelle")), found);
    QCOMPARE(results.count(QString()), kFiles - found);
    QVERIFY(!View(harness)->findChild<QPushButton*>(QStringLiteral("FindStop"))->isEnabled());
  }

  // A double-click, or Enter, on an occurrence starts the editor on its file at its line, the
  // path and the line as arguments of their own.
  void AnOccurrenceOpensItsFileAtItsLine_data() {
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("double-click") << true;
    QTest::newRow("Enter") << false;
  }

  void AnOccurrenceOpensItsFileAtItsLine() {
    QFETCH(bool, doubleClick);
    const StandInEditor editor;
    WindowHarness harness;
    harness.WriteFile("site/a b.htm", "eins\nzwei\ndrei alt\n");
    CountFinds(harness);
    StartFind(harness, QStringLiteral("alt"));
    WaitForFinds(harness, 1);
    QVERIFY(View(harness) != nullptr);
    QTableView* list = List(harness);
    const int row = RowOf(harness, QStringLiteral("3|6|"));
    QVERIFY(row > 0);
    if (doubleClick) {
      const QRect cell = list->visualRect(list->model()->index(row, 2));
      // A double-click is a click and a second press that Qt reports as the double-click.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    } else {
      list->setCurrentIndex(list->model()->index(row, 0));
      list->setFocus();
      QTest::keyClick(list, Qt::Key_Return);
    }
    QTRY_COMPARE_WITH_TIMEOUT(editor.Arguments(),
                              QStringList({"+3", harness.FilePath("site/a b.htm")}), 10000);
    QVERIFY(View(harness)->isVisible());  // Enter opened the file, it did not close the view
    QVERIFY(harness.MessageBoxes().empty());
  }

  void TheTickCommandTicksExactlyTheFilesWithOccurrences() {
    WindowHarness harness;
    harness.WriteFile("site/a.htm", "alt");
    harness.WriteFile("site/b.htm", "neu");
    harness.WriteFile("site/c.htm", "x alt");
    CountFinds(harness);
    StartFind(harness, QStringLiteral("alt"));
    WaitForFinds(harness, 1);
    QVERIFY(View(harness) != nullptr);
    ClickInView(harness, "FindTick");
    const QStringList paths = harness.ShownPaths();
    const std::vector<bool> checks = harness.ShownChecks();
    for (std::size_t i = 0; i < checks.size(); ++i) {
      const QString name = paths[static_cast<qsizetype>(i)].section('/', -1);
      QCOMPARE(checks[i], name != QStringLiteral("b.htm"));
    }
  }

  // A find is refused as a second run is while a find goes on, and by the run's checks with
  // their message; a refused find shows no view.
  void AFindIsRefusedByTheChecksAndWhileAnotherGoesOn() {
    PausedFileOperations files;
    WindowHarness harness;
    const auto releaseAtEnd = qScopeGuard([&files] { files.Release(); });
    harness.WriteFile("site/a.htm", "<p>alt</p>");
    harness.WriteFile("site/b.htm", "<p>alt</p>");
    files.PauseReadingAt(harness.FilePath(QStringLiteral("site/b.htm")).toStdString());
    harness.UseFileOperations(files);
    CountFinds(harness);
    harness.ReadyToReplace(QStringLiteral("site"), QString(), QString());
    harness.Click(QStringLiteral("FindButton"));
    WaitForFinds(harness, 1);
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{1});
    QCOMPARE(harness.MessageBoxes().back().text,
             std::string("In das Feld ''Suche nach'' wurde noch kein Text eingetragen!"));
    QVERIFY(View(harness) == nullptr);

    harness.Type(QStringLiteral("SucheText"), QStringLiteral("alt"));
    harness.Click(QStringLiteral("FindButton"));
    QTRY_VERIFY(files.Waiting());
    for (const char* other : {"FindButton", "PreviewButton"}) {
      harness.Click(QString::fromLatin1(other));
      QVERIFY(harness.MessageBoxes().back().text.starts_with("Bitte warten"));
    }
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{3});
    files.Release();
    WaitForFinds(harness, 2);
    QVERIFY(View(harness) != nullptr);
    QCOMPARE(Total(harness), QStringLiteral("2 Fundstellen in 2 Dateien"));
  }
};

}  // namespace tagfeger

QTEST_MAIN(tagfeger::Form1FindTest)
#include "form1_find_test.moc"
