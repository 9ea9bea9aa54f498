// The preview as a user meets it: "&Vorschau" lists what would change without writing, the
// dialog shows each file's changes, and its "Er&setzen" writes exactly the files and the
// changes left ticked.
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include "filelist/path_text.h"
#include "paused_file_operations.h"
#include "ui/display_text.h"
#include "window_harness.h"

namespace tagfeger {
namespace {

QStringList LogLines(const WindowHarness& harness) {
  QFile log(harness.LogPath());
  if (!log.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

QString Shown(const WindowHarness& harness, const QString& relative) {
  return QString::fromStdString(DisplayPath(harness.FilePath(relative).toStdString()));
}

}  // namespace

class Form1PreviewTest : public QObject {
  Q_OBJECT

 private:
  // a.htm and b.htm would change, c.htm would not.
  static void OpenPreview(WindowHarness& harness) {
    harness.WriteFile("site/a.htm", "<p>eins</p>\n<p>alt</p>\n");
    harness.WriteFile("site/b.htm", "<p>alt und Alt</p>");
    harness.WriteFile("site/c.htm", "<p>neu</p>\n");
    OpenPreviewOfSite(harness);
  }

  // "&Vorschau" of "alt" by "neu" in the files written under site/, until the dialog shows.
  static void OpenPreviewOfSite(WindowHarness& harness) {
    StartPreviewOfSite(harness);
    QTRY_VERIFY(Dialog(harness) != nullptr && Dialog(harness)->isVisible());
  }

  static void StartPreviewOfSite(WindowHarness& harness) {
    harness.ReadyToReplace(QStringLiteral("site"), QStringLiteral("alt"), QStringLiteral("neu"));
    harness.Click(QStringLiteral("PreviewButton"));
  }

  static QDialog* Dialog(WindowHarness& harness) {
    return harness.Control<QDialog>(QStringLiteral("PreviewDialog"));
  }

  static QTreeWidget* Files(WindowHarness& harness) {
    return Dialog(harness)->findChild<QTreeWidget*>(QStringLiteral("PreviewFiles"));
  }

  static QStringList Rows(WindowHarness& harness) {
    QStringList rows;
    QTreeWidget* files = Files(harness);
    for (int i = 0; i < files->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = files->topLevelItem(i);
      rows << item->text(0) + QStringLiteral(" | ") + item->text(1) +
                  (item->checkState(0) == Qt::Checked ? QStringLiteral(" | ticked")
                                                      : QStringLiteral(" | not ticked"));
    }
    return rows;
  }

  // The diff view's text column, top to bottom.
  static QStringList DiffLines(WindowHarness& harness) {
    auto* view = Dialog(harness)->findChild<QTableView*>(QStringLiteral("PreviewDiff"));
    QStringList lines;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
      const auto number = [&](int column) {
        return view->model()->index(row, column).data().toString();
      };
      lines << number(0) + QLatin1Char('|') + number(1) + QLatin1Char('|') +
                   view->model()->index(row, 2).data().toString();
    }
    return lines;
  }

  // The dialog's row of the file whose name ends with `name`, or -1.
  static int RowOf(WindowHarness& harness, const QString& name) {
    QTreeWidget* files = Files(harness);
    for (int i = 0; i < files->topLevelItemCount(); ++i) {
      if (files->topLevelItem(i)->text(0).endsWith(name)) return i;
    }
    return -1;
  }

  // The dialog's rows as they should read: the files in the main list's order, with `counts`
  // and `ticks` by name.
  static QStringList Expected(WindowHarness& harness, const QMap<QString, QString>& counts,
                              const QMap<QString, bool>& ticks) {
    QStringList rows;
    for (const QString& path : harness.ShownPaths()) {
      const QString name = path.section(QLatin1Char('/'), -1);
      if (!counts.contains(name)) continue;
      rows << Shown(harness, QStringLiteral("site/") + name) + " | " + counts[name] +
                  (ticks.value(name, true) ? " | ticked" : " | not ticked");
    }
    return rows;
  }

  static void ClickFile(WindowHarness& harness, int row, bool onCheckBox) {
    QTreeWidget* files = Files(harness);
    const QRect rect = files->visualItemRect(files->topLevelItem(row));
    const QPoint point = onCheckBox ? QPoint(rect.left() + rect.height() / 2 + 2, rect.center().y())
                                    : QPoint(rect.center().x(), rect.center().y());
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, point);
  }

  static QTableView* Diff(WindowHarness& harness) {
    return Dialog(harness)->findChild<QTableView*>(QStringLiteral("PreviewDiff"));
  }

  // Clicks the middle of the `nth` marked change on the diff's line that begins with `line`,
  // where the user sees it.
  static void ClickChange(WindowHarness& harness, const QString& line, qsizetype nth = 0) {
    QTableView* view = Diff(harness);
    for (int row = 0; row < view->model()->rowCount(); ++row) {
      const QModelIndex cell = view->model()->index(row, 2);
      const QString text = cell.data().toString();
      if (!text.startsWith(line)) continue;
      const QList<int> marks = cell.data(Qt::UserRole + 1).value<QList<int>>();
      const qsizetype at = 2 * nth;  // the mark's start; its length follows
      QVERIFY2(marks.size() >= at + 2, qPrintable(text));
      view->scrollTo(cell);
      const QFontMetrics metrics(view->font());
      const QRect rect = view->visualRect(cell);
      const int start = marks[at];
      const int x = rect.left() + 2 + metrics.horizontalAdvance(text.left(start)) +
                    metrics.horizontalAdvance(text.mid(start, marks[at + 1])) / 2;
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(x, rect.center().y()));
      return;
    }
    QFAIL(qPrintable(QStringLiteral("no line ") + line));
  }

  static void PressOnDiff(WindowHarness& harness, Qt::Key key, Qt::KeyboardModifiers modifiers = {},
                          int times = 1) {
    for (int i = 0; i < times; ++i) QTest::keyClick(Diff(harness), key, modifiers);
  }

  // The list's results column for the file whose name ends with `name`.
  static QString ResultOf(WindowHarness& harness, const QString& name) {
    auto* list = harness.Control<QTreeView>(QStringLiteral("Liste"));
    for (int row = 0; row < list->model()->rowCount(); ++row) {
      if (list->model()->index(row, 0).data().toString().endsWith(name)) {
        return list->model()->index(row, 1).data().toString();
      }
    }
    return {};
  }

  static void ClickDialogButton(WindowHarness& harness, const char* name) {
    auto* button = Dialog(harness)->findChild<QWidget*>(QString::fromLatin1(name));
    QVERIFY(button != nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }

 private slots:
  void DialogListsTheFilesThatWouldChangeAndShowsTheirLines() {
    WindowHarness harness;
    OpenPreview(harness);
    QCOMPARE(Dialog(harness)->windowTitle(), QStringLiteral("Vorschau"));
    QCOMPARE(Rows(harness), Expected(harness, {{"a.htm", "1"}, {"b.htm", "2"}}, {}));
    // The first file is shown at once.
    QCOMPARE(Files(harness)->currentItem(), Files(harness)->topLevelItem(0));
    QVERIFY(!DiffLines(harness).isEmpty());
    // Each changed line before and after, with both line numbers and the context around.
    ClickFile(harness, RowOf(harness, "a.htm"), false);
    QCOMPARE(DiffLines(harness), QStringList({"||@@ -1,2 +1,2 @@", "1|1|  <p>eins</p>¶",
                                              "2||- <p>alt</p>¶", "|2|+ <p>neu</p>¶"}));
    ClickFile(harness, RowOf(harness, "b.htm"), false);
    QCOMPARE(DiffLines(harness), QStringList({"||@@ -1,1 +1,1 @@", "1||- <p>alt und Alt</p>",
                                              "|1|+ <p>neu und neu</p>"}));
    auto* view = Dialog(harness)->findChild<QTableView*>(QStringLiteral("PreviewDiff"));
    // Both replaced spans are marked, in characters of the line as shown.
    QCOMPARE(view->model()->index(2, 2).data(Qt::UserRole + 1).value<QList<int>>(),
             QList<int>({5, 3, 13, 3}));
    // Nothing is written by a preview, not even the log.
    QCOMPARE(harness.ReadFile("site/a.htm"), QByteArray("<p>eins</p>\n<p>alt</p>\n"));
    QCOMPARE(harness.ReadFile("site/b.htm"), QByteArray("<p>alt und Alt</p>"));
    QVERIFY(!LogLines(harness).join('\n').contains(QStringLiteral("a.htm")));
    ClickDialogButton(harness, "PreviewCancel");
  }

  void ReplaceWritesExactlyTheTickedFilesAndLeavesTheListsTicks() {
    WindowHarness harness;
    OpenPreview(harness);
    ClickFile(harness, RowOf(harness, "a.htm"), true);
    QCOMPARE(Rows(harness),
             Expected(harness, {{"a.htm", "1"}, {"b.htm", "2"}}, {{"a.htm", false}}));
    ClickDialogButton(harness, "PreviewReplace");
    QTRY_COMPARE(harness.RunsFinished(), 1);
    QVERIFY(Dialog(harness) == nullptr || !Dialog(harness)->isVisible());
    QCOMPARE(harness.ReadFile("site/a.htm"), QByteArray("<p>eins</p>\n<p>alt</p>\n"));
    QCOMPARE(harness.ReadFile("site/b.htm"), QByteArray("<p>neu und neu</p>"));
    QCOMPARE(harness.ReadFile("site/c.htm"), QByteArray("<p>neu</p>\n"));
    QCOMPARE(harness.PanelText(2), QStringLiteral("Ersetzen beendet: 1 Dateien verändert."));
    QCOMPARE(harness.ShownChecks(), std::vector<bool>({true, true, true}));
    const QString log = LogLines(harness).join('\n');
    QVERIFY2(log.contains(QStringLiteral("1: ") + harness.FilePath("site/b.htm")), qPrintable(log));
    QVERIFY2(!log.contains(harness.FilePath("site/a.htm")), qPrintable(log));
  }

  // "Sto&pp" during the preview's reading: no dialog with part of the changes, nothing written,
  // and the status bar says the dry run was stopped.
  void StopDuringThePreviewOpensNoDialog() {
    PausedFileOperations files;
    WindowHarness harness;
    const auto releaseAtEnd = qScopeGuard([&files] { files.Release(); });
    for (int i = 0; i < 40; ++i) harness.WriteFile(QStringLiteral("site/f%1.htm").arg(i), "alt");
    files.PauseReadingAt(harness.FilePath(QStringLiteral("site/f20.htm")).toStdString());
    harness.UseFileOperations(files);
    StartPreviewOfSite(harness);
    QTRY_VERIFY(files.Waiting());
    harness.ClickButton(8);  // "Sto&pp"
    files.Release();
    QTRY_VERIFY(harness.PanelText(2).startsWith(QStringLiteral("Probelauf gestoppt: ")));
    QCoreApplication::processEvents();
    QVERIFY(Dialog(harness) == nullptr);
    for (int i = 0; i < 40; ++i) {
      QCOMPARE(harness.ReadFile(QStringLiteral("site/f%1.htm").arg(i)), QByteArray("alt"));
    }
  }

  void CancelWritesNothing() {
    WindowHarness harness;
    OpenPreview(harness);
    ClickDialogButton(harness, "PreviewCancel");
    QTRY_VERIFY(Dialog(harness) == nullptr);
    QCOMPARE(harness.RunsFinished(), 0);
    QCOMPARE(harness.ReadFile("site/a.htm"), QByteArray("<p>eins</p>\n<p>alt</p>\n"));
    QCOMPARE(harness.ReadFile("site/b.htm"), QByteArray("<p>alt und Alt</p>"));
    QVERIFY(!LogLines(harness).join('\n').contains(QStringLiteral("a.htm")));
  }

  // A file saved by another program while the dialog is open is not shown from a stale read;
  // the run reads it again and replaces in what it holds now.
  void AFileChangedSinceThePreviewIsReadAgain() {
    WindowHarness harness;
    OpenPreview(harness);
    harness.WriteFile("site/b.htm", "<p>alt, neu gespeichert</p>");
    // Selecting another file first, so that b.htm is read when it is selected.
    ClickFile(harness, RowOf(harness, "a.htm"), false);
    ClickFile(harness, RowOf(harness, "b.htm"), false);
    auto* notice = Dialog(harness)->findChild<QLabel*>(QStringLiteral("PreviewNotice"));
    QCOMPARE(notice->text(),
             QStringLiteral("Die Datei wurde seit der Vorschau geändert; Ersetzen liest sie neu."));
    QCOMPARE(DiffLines(harness), QStringList());
    ClickDialogButton(harness, "PreviewReplace");
    QTRY_COMPARE(harness.RunsFinished(), 1);
    QCOMPARE(harness.ReadFile("site/b.htm"), QByteArray("<p>neu, neu gespeichert</p>"));
    QCOMPARE(harness.ReadFile("site/a.htm"), QByteArray("<p>eins</p>\n<p>neu</p>\n"));
  }

  // Single changes unticked by a click and by the keys: the count says how many are left, the
  // "+" line shows the old text where an unticked change stands, and "Er&setzen" writes exactly
  // the changes left ticked. A file with every change unticked is left alone.
  void UntickedChangesAreLeftOutOfTheRun() {
    WindowHarness harness;
    harness.WriteFile("site/a.htm",
                      "<p>alt 1</p>\n<p>alt 2</p>\n<p>alt 3</p>\n<p>alt 4</p>\n"
                      "<p>alt 5</p>\n");
    harness.WriteFile("site/b.htm", "<p>alt und Alt</p>");
    OpenPreviewOfSite(harness);
    ClickFile(harness, RowOf(harness, "a.htm"), false);

    // A click on the removed stretch of line 2 unticks it; two on the added one of line 1 leave
    // it ticked.
    ClickChange(harness, QStringLiteral("- <p>alt 2"));
    ClickChange(harness, QStringLiteral("+ <p>neu 1"));
    ClickChange(harness, QStringLiteral("+ <p>alt 1"));
    // The change of line 1, clicked last, is current: F8 four times and Shift+F8 once lead to
    // the change of line 4, which Space unticks.
    PressOnDiff(harness, Qt::Key_F8, {}, 4);
    PressOnDiff(harness, Qt::Key_F8, Qt::ShiftModifier);
    PressOnDiff(harness, Qt::Key_Space);
    QCOMPARE(Rows(harness), Expected(harness, {{"a.htm", "3 von 5"}, {"b.htm", "2"}}, {}));
    const QStringList lines = DiffLines(harness);
    for (const char* shown : {"|1|+ <p>neu 1</p>¶", "|2|+ <p>alt 2</p>¶", "|3|+ <p>neu 3</p>¶",
                              "|4|+ <p>alt 4</p>¶", "|5|+ <p>neu 5</p>¶"}) {
      QVERIFY2(lines.contains(QString::fromUtf8(shown)), qPrintable(lines.join('\n')));
    }

    // Both changes of b.htm unticked by the keys alone, starting with the file list's focus.
    ClickFile(harness, RowOf(harness, "b.htm"), false);
    QTest::keyClick(Files(harness), Qt::Key_F8);
    PressOnDiff(harness, Qt::Key_Space);
    PressOnDiff(harness, Qt::Key_F8);
    PressOnDiff(harness, Qt::Key_Space);
    QCOMPARE(Rows(harness), Expected(harness, {{"a.htm", "3 von 5"}, {"b.htm", "0 von 2"}}, {}));
    QCOMPARE(DiffLines(harness), QStringList({"||@@ -1,1 +1,1 @@", "1||- <p>alt und Alt</p>",
                                              "|1|+ <p>alt und Alt</p>"}));

    ClickDialogButton(harness, "PreviewReplace");
    QTRY_COMPARE(harness.RunsFinished(), 1);
    QCOMPARE(harness.ReadFile("site/a.htm"),
             QByteArray("<p>neu 1</p>\n<p>alt 2</p>\n<p>neu 3</p>\n<p>alt 4</p>\n<p>neu 5</p>\n"));
    QCOMPARE(harness.ReadFile("site/b.htm"), QByteArray("<p>alt und Alt</p>"));
    QCOMPARE(ResultOf(harness, QStringLiteral("a.htm")), QStringLiteral("verändert (3)"));
    QCOMPARE(harness.PanelText(2), QStringLiteral("Ersetzen beendet: 1 Dateien verändert."));
    const QString log = LogLines(harness).join('\n');
    QVERIFY2(log.contains(QStringLiteral("1: ") + harness.FilePath("site/a.htm")), qPrintable(log));
    QVERIFY2(!log.contains(harness.FilePath("site/b.htm")), qPrintable(log));
    QVERIFY(harness.MessageBoxes().empty());
  }

  // A file saved by another program after changes in it were unticked: the run does it whole
  // from its new content and the window names it afterwards; the other file keeps its choice.
  void AFileSavedAfterUntickingIsDoneWholeAndNamed() {
    WindowHarness harness;
    harness.WriteFile("site/a.htm", "<p>alt</p>\n<p>alt</p>\n");
    harness.WriteFile("site/b.htm", "<p>alt und Alt</p>");
    OpenPreviewOfSite(harness);
    ClickFile(harness, RowOf(harness, "a.htm"), false);
    ClickChange(harness, QStringLiteral("- <p>alt</p>"));
    ClickFile(harness, RowOf(harness, "b.htm"), false);
    ClickChange(harness, QStringLiteral("- <p>alt und Alt"), 1);
    QCOMPARE(Rows(harness), Expected(harness, {{"a.htm", "1 von 2"}, {"b.htm", "1 von 2"}}, {}));
    harness.WriteFile("site/b.htm", "<p>alt und Alt, anderswo gespeichert</p>");

    ClickDialogButton(harness, "PreviewReplace");
    QTRY_COMPARE(harness.RunsFinished(), 1);
    QCOMPARE(harness.ReadFile("site/a.htm"), QByteArray("<p>alt</p>\n<p>neu</p>\n"));
    QCOMPARE(harness.ReadFile("site/b.htm"),
             QByteArray("<p>neu und neu, anderswo gespeichert</p>"));
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{1});
    QCOMPARE(DisplayText(harness.MessageBoxes()[0].text),
             QStringLiteral("Diese Dateien wurden seit der Vorschau von einem anderen Programm "
                            "gespeichert und darum aus ihrem neuen Inhalt ganz ersetzt; die "
                            "abgewählten Änderungen galten für sie nicht:\n\n") +
                 Shown(harness, QStringLiteral("site/b.htm")));
    const QString log = LogLines(harness).join('\n');
    QVERIFY2(log.contains(QStringLiteral("Seit der Vorschau geändert, ganz ersetzt (die "
                                         "abgewählten Änderungen entfallen): ") +
                          harness.FilePath("site/b.htm")),
             qPrintable(log));
  }

  // Tabs and the line-break bytes carry the text boxes' marks: a CR LF line ends in the CR's
  // mark and the pilcrow, an LF line in the pilcrow alone, a last line without a break in
  // nothing; the replaced stretch is still marked where it stands after the tab's mark.
  void DiffShowsTabsAndLineBreaksWithMarks() {
    WindowHarness harness;
    harness.WriteFile("site/crlf.htm", "<td>\talt</td>\r\n<td>eins</td>\r\n");
    harness.WriteFile("site/lf.htm", "eins\nalt");
    OpenPreviewOfSite(harness);
    ClickFile(harness, RowOf(harness, "/crlf.htm"), false);
    QCOMPARE(DiffLines(harness), QStringList({"||@@ -1,2 +1,2 @@", "1||- <td>→   alt</td>␍¶",
                                              "|1|+ <td>→   neu</td>␍¶", "2|2|  <td>eins</td>␍¶"}));
    auto* view = Dialog(harness)->findChild<QTableView*>(QStringLiteral("PreviewDiff"));
    QCOMPARE(view->model()->index(2, 2).data(Qt::UserRole + 1).value<QList<int>>(),
             QList<int>({10, 3}));
    ClickFile(harness, RowOf(harness, "/lf.htm"), false);
    QCOMPARE(DiffLines(harness),
             QStringList({"||@@ -1,2 +1,2 @@", "1|1|  eins¶", "2||- alt", "|2|+ neu"}));
  }
};

}  // namespace tagfeger

QTEST_MAIN(tagfeger::Form1PreviewTest)
#include "form1_preview_test.moc"
