// What a run did with each file, as the list shows it: the results column, its colours and
// tooltips, the menu commands that tick by result, and how results follow the rows.
#include <QAbstractItemModel>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <cerrno>

#include "paused_file_operations.h"
#include "window_harness.h"

namespace tagfeger {
namespace {

// The real file operations, except that the new version of one file is refused as a folder
// without write permission refuses it: root, which the tests may run as, is refused nothing.
class RefusingFileOperations final : public FileOperations {
 public:
  explicit RefusingFileOperations(std::string refusedPath) : refused_(std::move(refusedPath)) {}

  FileStatus ReadWholeFile(const std::string& path, std::string& content,
                           OpenedFile& file) override {
    return real_.ReadWholeFile(path, content, file);
  }
  FileStatus ReplaceFileContent(const OpenedFile& file, std::string_view content, bool syncFile,
                                ReplaceOutcome& outcome) override {
    if (file.path == refused_) return FileStatus::Failure(EACCES, file.path);
    return real_.ReplaceFileContent(file, content, syncFile, outcome);
  }
  FileStatus SyncFileSystem(int folderFd, const std::string& folderPath) override {
    return real_.SyncFileSystem(folderFd, folderPath);
  }
  void RemoveLeftovers(int folderFd) override { real_.RemoveLeftovers(folderFd); }

 private:
  SystemFileOperations real_;
  std::string refused_;
};

QTreeView* Liste(WindowHarness& harness) {
  return harness.Control<QTreeView>(QStringLiteral("Liste"));
}

// Each row as "name=result", top to bottom, the result as its column shows it.
QStringList Results(WindowHarness& harness) {
  const QAbstractItemModel* model = Liste(harness)->model();
  QStringList rows;
  for (int row = 0; row < model->rowCount(); ++row) {
    rows << model->index(row, 0).data().toString().section(QLatin1Char('/'), -1) +
                QLatin1Char('=') + model->index(row, 1).data().toString();
  }
  return rows;
}

// The view row of the file whose name ends with `name`, or -1.
int RowOf(WindowHarness& harness, const QString& name) {
  const QStringList paths = harness.ShownPaths();
  for (int row = 0; row < paths.size(); ++row) {
    if (paths[row].endsWith(QLatin1Char('/') + name)) return row;
  }
  return -1;
}

QVariant Cell(WindowHarness& harness, const QString& name, int column, int role) {
  return Liste(harness)->model()->index(RowOf(harness, name), column).data(role);
}

// The names of the ticked rows, top to bottom.
QStringList Ticked(WindowHarness& harness) {
  const QStringList paths = harness.ShownPaths();
  const std::vector<bool> checks = harness.ShownChecks();
  QStringList ticked;
  for (int row = 0; row < paths.size(); ++row) {
    if (checks[static_cast<std::size_t>(row)]) ticked << paths[row].section(QLatin1Char('/'), -1);
  }
  return ticked;
}

// A right click on the first row opens the list's menu; the item is clicked as a user does.
void ClickMenuItem(WindowHarness& harness, const QString& text, bool expectEnabled = true) {
  QTreeView* list = Liste(harness);
  const QRect rect = list->visualRect(list->model()->index(0, 0));
  const QPoint at(rect.left() + 40, rect.center().y());
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
  QCoreApplication::sendEvent(list->viewport(), &event);
  QMenu* menu = nullptr;
  QVERIFY(QTest::qWaitFor([&] {
    for (QMenu* open : harness.Window().findChildren<QMenu*>(QStringLiteral("ListeMenu"))) {
      if (open->isVisible()) menu = open;
    }
    return menu != nullptr;
  }));
  for (QAction* action : menu->actions()) {
    if (action->text() != text) continue;
    QCOMPARE(action->isEnabled(), expectEnabled);
    if (!expectEnabled) {
      menu->close();
      return;
    }
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    return;
  }
  QFAIL(qPrintable(QStringLiteral("no menu item ") + text));
}

void ClickHeader(WindowHarness& harness, int section) {
  QHeaderView* header = Liste(harness)->header();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(section) + 20, header->height() / 2));
}

const QString kTickChanged = QStringLiteral("Nur &veränderte ankreuzen");
const QString kTickFailed = QStringLiteral("Nur fehl&geschlagene ankreuzen");

}  // namespace

class RowResultsTest : public QObject {
  Q_OBJECT

 private:
  // a.htm changes twice, b.htm not at all, c.htm cannot be written, d.htm is binary.
  static void WriteSite(WindowHarness& harness) {
    harness.WriteFile("site/a.htm", "<p>alt</p><p>alt</p>");
    harness.WriteFile("site/b.htm", "<p>neu</p>");
    harness.WriteFile("site/c.htm", "<p>alt</p>");
    harness.WriteFile("site/d.htm", QByteArray("alt\0alt", 7));
  }

  static void Run(WindowHarness& harness, const QString& search, const QString& replacement) {
    auto* searchBox = harness.Control<QPlainTextEdit>(QStringLiteral("SucheText"));
    auto* replaceBox = harness.Control<QPlainTextEdit>(QStringLiteral("ErsetzeText"));
    searchBox->clear();
    replaceBox->clear();
    harness.Type(QStringLiteral("SucheText"), search);
    harness.Type(QStringLiteral("ErsetzeText"), replacement);
    const int finished = harness.RunsFinished();
    harness.ClickButton(8);
    QTRY_COMPARE(harness.RunsFinished(), finished + 1);
  }

  static void LoadAndRun(WindowHarness& harness) {
    WriteSite(harness);
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.DropFolder(QStringLiteral("site"));
    Run(harness, QStringLiteral("alt"), QStringLiteral("neu"));
  }

 private slots:
  void RunShowsEachFilesResultInItsRow() {
    WindowHarness harness;
    RefusingFileOperations files(harness.FilePath("site/c.htm").toStdString());
    harness.UseFileOperations(files);
    LoadAndRun(harness);
    QCOMPARE(Results(harness), QStringList({"a.htm=verändert (2)", "b.htm=unverändert",
                                            "c.htm=fehlgeschlagen: nicht beschreibbar",
                                            "d.htm=übergangen: Binärdatei"}));
    // The failure's own text on the result; the path keeps the result in its tooltip too,
    // and its colour tells the three apart without scrolling to the column.
    const QString error = Cell(harness, "c.htm", 1, Qt::ToolTipRole).toString();
    QVERIFY2(error.contains(QStringLiteral("[13]")), qPrintable(error));
    QVERIFY(Cell(harness, "c.htm", 0, Qt::ToolTipRole)
                .toString()
                .startsWith(QStringLiteral("fehlgeschlagen: nicht beschreibbar\n")));
    QVERIFY(!Cell(harness, "b.htm", 1, Qt::ToolTipRole).toString().contains(QLatin1Char('\n')));
    const QVariant changed = Cell(harness, "a.htm", 0, Qt::ForegroundRole);
    const QVariant failed = Cell(harness, "c.htm", 0, Qt::ForegroundRole);
    QVERIFY(changed.isValid() && failed.isValid() && changed != failed);
    QVERIFY(!Cell(harness, "b.htm", 0, Qt::ForegroundRole).isValid());
    QCOMPARE(harness.ReadFile("site/c.htm"), QByteArray("<p>alt</p>"));

    // A new drop adds rows without results and leaves the others' as they were.
    harness.WriteFile("more/e.htm", "<p>alt</p>");
    harness.DropFolder(QStringLiteral("more"));
    QCOMPARE(Results(harness), QStringList({"e.htm=", "a.htm=verändert (2)", "b.htm=unverändert",
                                            "c.htm=fehlgeschlagen: nicht beschreibbar",
                                            "d.htm=übergangen: Binärdatei"}));
  }

  void ResultsStayWithTheirFilesWhenTheListIsReordered() {
    WindowHarness harness;
    RefusingFileOperations files(harness.FilePath("site/c.htm").toStdString());
    harness.UseFileOperations(files);
    LoadAndRun(harness);
    const QStringList before = Results(harness);
    ClickHeader(harness, 0);  // the list is ordered already: the first click keeps the order
    ClickHeader(harness, 0);  // the second reverses it
    QStringList reversed = before;
    std::reverse(reversed.begin(), reversed.end());
    QCOMPARE(Results(harness), reversed);
    // A removed row takes its result along.
    Liste(harness)->setCurrentIndex(Liste(harness)->model()->index(RowOf(harness, "c.htm"), 0));
    QTest::keyClick(Liste(harness), Qt::Key_Delete);
    QCOMPARE(Results(harness), QStringList({"d.htm=übergangen: Binärdatei", "b.htm=unverändert",
                                            "a.htm=verändert (2)"}));
  }

  // A click on "Ergebnis" orders the list by what the run did, failures first; a second click
  // reverses it, and the path's header orders by path again.
  void TheResultsHeaderOrdersTheListByResult() {
    WindowHarness harness;
    RefusingFileOperations files(harness.FilePath("site/c.htm").toStdString());
    harness.UseFileOperations(files);
    LoadAndRun(harness);
    const QStringList byResult = {"c.htm=fehlgeschlagen: nicht beschreibbar",
                                  "d.htm=übergangen: Binärdatei", "a.htm=verändert (2)",
                                  "b.htm=unverändert"};
    QHeaderView* header = Liste(harness)->header();
    ClickHeader(harness, 1);
    QCOMPARE(Results(harness), byResult);
    QCOMPARE(header->sortIndicatorSection(), 1);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(header->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Ergebnis"));
    ClickHeader(harness, 1);
    QStringList reversed = byResult;
    std::reverse(reversed.begin(), reversed.end());
    QCOMPARE(Results(harness), reversed);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // The ticks went with their rows: a.htm alone is ticked after "tick only the changed".
    ClickMenuItem(harness, kTickChanged);
    QCOMPARE(Ticked(harness), QStringList({"a.htm"}));
    ClickHeader(harness, 0);  // by path, in the direction chosen last
    QCOMPARE(Results(harness), QStringList({"d.htm=übergangen: Binärdatei",
                                            "c.htm=fehlgeschlagen: nicht beschreibbar",
                                            "b.htm=unverändert", "a.htm=verändert (2)"}));
    QCOMPARE(header->sortIndicatorSection(), 0);
  }

  // After a run, each row's result stands in sight beside its path: no sideways scrolling.
  // A wider window gives the column room for its widest text; emptying the list brings the
  // wide path column back.
  void TheResultsColumnIsInSightAfterARun() {
    WindowHarness harness;
    RefusingFileOperations files(harness.FilePath("site/c.htm").toStdString());
    harness.UseFileOperations(files);
    QTreeView* list = Liste(harness);
    const int designPathWidth = list->header()->sectionSize(0);
    QVERIFY(designPathWidth > list->viewport()->width());  // the column stands off screen
    LoadAndRun(harness);
    const auto allInSight = [list] {
      for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QRect cell = list->visualRect(list->model()->index(row, 1));
        if (cell.isEmpty() || !list->viewport()->rect().contains(cell)) return false;
      }
      return list->horizontalScrollBar()->maximum() == 0;
    };
    QVERIFY(allInSight());

    harness.Window().resize(harness.Window().size() + QSize(300, 0));
    QVERIFY(allInSight());
    QVERIFY(list->header()->sectionSize(1) >=
            static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(1));

    harness.ClickButton(0);  // "Liste l&öschen"
    QVERIFY(list->header()->sectionSize(0) > list->viewport()->width());
  }

  void MenuTicksOnlyTheChangedOrOnlyTheFailedRows() {
    WindowHarness harness;
    RefusingFileOperations files(harness.FilePath("site/c.htm").toStdString());
    harness.UseFileOperations(files);
    LoadAndRun(harness);
    harness.ClickButton(2);  // none ticked: the command ticks as well as unticks
    ClickMenuItem(harness, kTickChanged);
    QCOMPARE(Ticked(harness), QStringList({"a.htm"}));
    ClickMenuItem(harness, kTickFailed);
    QCOMPARE(Ticked(harness), QStringList({"c.htm", "d.htm"}));

    // A second run over the failed rows replaces every result: the rows it did not take have
    // none any more, and nothing is left to tick.
    Run(harness, QStringLiteral("nichts"), QStringLiteral("neu"));
    QCOMPARE(Results(harness), QStringList({"a.htm=", "b.htm=", "c.htm=unverändert",
                                            "d.htm=übergangen: Binärdatei"}));
    ClickMenuItem(harness, kTickChanged);
    QCOMPARE(Ticked(harness), QStringList());

    // A run its checks refuse (no search text) leaves the results as they are.
    harness.ClickButton(1);
    Run(harness, QString(), QStringLiteral("neu"));
    QVERIFY(!harness.MessageBoxes().empty());
    QCOMPARE(Results(harness).at(2), QStringLiteral("c.htm=unverändert"));

    // Emptying the list leaves nothing to tick by.
    harness.ClickButton(0);
    harness.DropFolder(QStringLiteral("site"));
    ClickMenuItem(harness, kTickFailed, false);
  }

  // The files done before a slow one show their results while it is still in hand, not only once
  // it is done.
  void ResultsShowWhileTheNextFileIsStillInHand() {
    PausedFileOperations files;
    WindowHarness harness;
    const auto releaseAtEnd = qScopeGuard([&files] { files.Release(); });
    WriteSite(harness);
    harness.WriteFile("site/e.htm", "<p>alt</p>");
    files.PauseAt(harness.FilePath("site/c.htm").toStdString());
    harness.UseFileOperations(files);
    harness.ReadyToReplace(QStringLiteral("site"), QStringLiteral("alt"), QStringLiteral("neu"));
    harness.ClickButton(8);
    QTRY_VERIFY(files.Waiting());
    QTRY_COMPARE(Results(harness).mid(3),
                 QStringList({"d.htm=übergangen: Binärdatei", "e.htm=verändert (1)"}));
    QVERIFY(files.Waiting());
    files.Release();
    QTRY_COMPARE(harness.RunsFinished(), 1);
  }

  void TickingByResultWaitsForTheRunUnderWay() {
    PausedFileOperations files;
    WindowHarness harness;
    const auto releaseAtEnd = qScopeGuard([&files] { files.Release(); });
    harness.UseFileOperations(files);
    LoadAndRun(harness);  // d.htm passed over, the rest changed or unchanged
    files.PauseAt(harness.FilePath("site/c.htm").toStdString());
    harness.WriteFile("site/c.htm", "<p>alt</p>");
    harness.ClickButton(8);
    QTRY_VERIFY(files.Waiting());
    // The run has started: the last run's results are gone, the ticks are the run's.
    QTRY_COMPARE(Results(harness).at(0), QStringLiteral("a.htm="));
    ClickMenuItem(harness, kTickFailed);
    QCOMPARE(harness.ShownChecks(), std::vector<bool>({true, true, true, true}));
    files.Release();
    QTRY_COMPARE(harness.RunsFinished(), 2);
    QCOMPARE(Results(harness),
             QStringList({"a.htm=unverändert", "b.htm=unverändert", "c.htm=verändert (1)",
                          "d.htm=übergangen: Binärdatei"}));
  }
};

}  // namespace tagfeger

QTEST_MAIN(tagfeger::RowResultsTest)
#include "row_results_test.moc"
