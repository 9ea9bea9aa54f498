// The list's Qt model over the rows: rows added at the top are shown in batches without a
// click ever reaching the wrong row, bulk ticking is announced once, and drops become paths.
#include "ui/liste_model.h"

#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include "filelist/list_commands.h"
#include "ui/liste_view.h"

namespace tagfeger {
namespace {

// Collects column 0's display text of each published row from top to bottom, so a test checks what
// the view shows and not what the backing RowModel holds.
QStringList Shown(const ListeModel& model) {
  QStringList paths;
  for (int row = 0; row < model.rowCount(); ++row) paths << model.index(row, 0).data().toString();
  return paths;
}

// A row reached without links: its path is its identity.
void AddRow(ListeModel& model, const std::string& path) { model.InsertRowAtTop(path, path); }

}  // namespace

class ListeModelTest : public QObject {
  Q_OBJECT

 private slots:
  // Two rows go in, but rowCount stays 0 until PublishRows. Publishing announces both with a
  // single rowsInserted, and the later row comes first because each insert goes to the top.
  void RowsAddedAtTheTopShowOnceAnnounced() {
    RowModel rows;
    ListeModel model(rows);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    AddRow(model, "/a.htm");
    AddRow(model, "/b.htm");
    QCOMPARE(model.rowCount(), 0);
    model.PublishRows(true);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(Shown(model), QStringList({"/b.htm", "/a.htm"}));
  }

  // Trace: a and b are added, positions 1 and 2 are ticked, and both are published. Then c goes in
  // at the top, unshown, so in RowModel c is position 1, b is 2 and a is 3. The view still shows b
  // at row 0, and unticking that row must reach position 2 while the waiting c at position 1 stays
  // ticked.
  void ClickOnAShownRowReachesThatRowWhileOthersWait() {
    RowModel rows;
    ListeModel model(rows);
    AddRow(model, "/a.htm");
    AddRow(model, "/b.htm");
    model.SetRowChecked(1, true);
    model.SetRowChecked(2, true);
    model.PublishRows(true);
    AddRow(model, "/c.htm");  // position 1 now, not shown yet
    model.SetRowChecked(1, true);
    QCOMPARE(Shown(model), QStringList({"/b.htm", "/a.htm"}));
    QVERIFY(model.setData(model.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(rows.RowPath(2), std::string("/b.htm"));
    QVERIFY(!rows.RowChecked(2));
    QVERIFY(rows.RowChecked(1));
    // View row 1 shows a, which the waiting c has pushed from position 2 to 3, so PositionOf
    // counts the unshown rows above it.
    QCOMPARE(model.PositionOf(model.index(1, 0)), std::int64_t{3});
  }

  // The batch rule traced: with 16 rows shown, 7 waiting rows stay hidden because 7 is less than
  // 8, which is half of 16. The eighth reaches half, and the next PublishRows(false) shows all 8,
  // making 24.
  void BatchesAreAnnouncedWhenTheyReachHalfTheShownRows() {
    RowModel rows;
    ListeModel model(rows);
    for (int i = 0; i < 16; ++i) AddRow(model, "/" + std::to_string(i) + ".htm");
    // The first publish to an empty view shows all 16 even without forcing.
    model.PublishRows(false);
    QCOMPARE(model.rowCount(), 16);
    for (int i = 0; i < 7; ++i) AddRow(model, "/x" + std::to_string(i) + ".htm");
    model.PublishRows(false);
    QCOMPARE(model.rowCount(), 16);  // 7 is less than 16 / 2
    AddRow(model, "/y.htm");
    model.PublishRows(false);
    QCOMPARE(model.rowCount(), 24);
  }

  void OrderingAndClearingShowEveryRowAtOnce() {
    RowModel rows;
    ListeModel model(rows);
    AddRow(model, "/b.htm");
    AddRow(model, "/a.htm");
    AddRow(model, "/c.htm");
    // Turning auto-sort on shows the three rows that were never published at once, in ascending
    // path order, without any PublishRows call.
    model.SetAutoSort(true);
    QCOMPARE(Shown(model), QStringList({"/a.htm", "/b.htm", "/c.htm"}));
    model.SetSortOrder(SortDirection::Descending);
    QCOMPARE(Shown(model), QStringList({"/c.htm", "/b.htm", "/a.htm"}));
    // ClearRows empties the view immediately, with no publish step.
    model.ClearRows();
    QCOMPARE(model.rowCount(), 0);
  }

  void BulkTickingIsAnnouncedOnce() {
    RowModel rows;
    ListeModel model(rows);
    for (int i = 0; i < 100; ++i) AddRow(model, "/" + std::to_string(i) + ".htm");
    model.PublishRows(true);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    {
      // While this guard lives, each SetRowChecked is gathered instead of announced. Leaving the
      // scope emits one dataChanged that covers the whole range.
      const ListeModel::BulkCheckChange bulk(model);
      for (std::int64_t position = 1; position <= 100; ++position) {
        model.SetRowChecked(position, true);
      }
    }
    QCOMPARE(changed.size(), 1);
    // Argument 1 of dataChanged is its bottom-right index. Row 99 is the last of the 100 shown
    // rows, so the single signal spans all of them.
    QCOMPARE(changed[0][1].value<QModelIndex>().row(), 99);
    // Outside the guard, each tick that really changes a row is announced on its own.
    model.SetRowChecked(5, false);
    QCOMPARE(changed.size(), 2);
    model.SetRowChecked(5, false);  // no change, nothing to repaint
    QCOMPARE(changed.size(), 2);
  }

  void RowsShowWithCheckBoxAndHeader() {
    RowModel rows;
    ListeModel model(rows);
    AddRow(model, "/seite.htm");
    model.PublishRows(true);
    const QModelIndex index = model.index(0, 0);
    // The path cell carries a check box but cannot be edited, and a new row starts unticked.
    QVERIFY(model.flags(index).testFlag(Qt::ItemIsUserCheckable));
    QVERIFY(!model.flags(index).testFlag(Qt::ItemIsEditable));
    QCOMPARE(index.data(Qt::CheckStateRole).toInt(), static_cast<int>(Qt::Unchecked));
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Dateiname mit Pfad"));
    // The second column tells a run's result; it has no check box of its own.
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Ergebnis"));
    QVERIFY(!model.flags(model.index(0, 1)).testFlag(Qt::ItemIsUserCheckable));
    // An invalid value for CheckStateRole is what keeps the view from drawing a check box in the
    // result column. Before any run, its text is empty.
    QVERIFY(!model.index(0, 1).data(Qt::CheckStateRole).isValid());
    QCOMPARE(model.index(0, 1).data().toString(), QString());
  }

  void DropsBecomeLocalPathsInTheirOrder_data() {
    // Each row gives the dropped URLs, whether any local path results, and the paths expected in
    // drop order.
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<bool>("hasPaths");
    QTest::addColumn<QStringList>("paths");
    QTest::newRow("files and folders in order")
        << QList<QUrl>{QUrl::fromLocalFile("/z/b.htm"), QUrl::fromLocalFile("/a/"),
                       QUrl::fromLocalFile("/m/ä ö.htm")}
        << true << QStringList{"/z/b.htm", "/a/", "/m/ä ö.htm"};
    // A drop with no local file gives no value at all, not an empty list.
    QTest::newRow("web addresses only")
        << QList<QUrl>{QUrl("https://www.vobix.example/")} << false << QStringList{};
    QTest::newRow("web address among files")
        << QList<QUrl>{QUrl("https://www.vobix.example/"), QUrl::fromLocalFile("/a.htm")} << true
        << QStringList{"/a.htm"};
  }

  // Runs once per row of the _data table above; QFETCH reads that row's columns by name.
  void DropsBecomeLocalPathsInTheirOrder() {
    QFETCH(QList<QUrl>, urls);
    QFETCH(bool, hasPaths);
    QFETCH(QStringList, paths);
    QMimeData data;
    data.setUrls(urls);
    // Non-local URLs are skipped and local ones keep their order, including a folder's trailing
    // slash and non-ASCII names.
    const DroppedPaths dropped = PathsFromMimeData(data);
    QCOMPARE(dropped.has_value(), hasPaths);
    if (!dropped) return;
    QStringList got;
    // QFile::decodeName turns each 8-bit path back into a QString with the local file name
    // encoding, so umlauts compare as written.
    for (const std::string& path : *dropped) got << QFile::decodeName(path.c_str());
    QCOMPARE(got, paths);
  }

  void TextDropCarriesNoPaths() {
    QMimeData data;
    // Plain text is never taken as a path, even when it reads like one; only URLs count.
    data.setText(QStringLiteral("/etc/passwd"));
    QVERIFY(!PathsFromMimeData(data).has_value());
  }
};

}  // namespace tagfeger

QTEST_MAIN(tagfeger::ListeModelTest)
#include "liste_model_test.moc"
