// The list of replacement pairs as a user meets it: the dialog's rows added, edited with a line
// break, moved, unticked, imported and exported; the main window's panel while the list is used;
// a run from the list with its preview and undo; the list after a restart.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "run/run_messages.h"
#include "ui/pair_list_dialog.h"
#include "window_harness.h"

namespace tagfeger {
namespace {

// The table's rows as a user reads them: tick, search, replacement, pattern.
QStringList ShownRows(const QTableView& table) {
  // Columns 0 and 3 hold check states and columns 1 and 2 hold texts. Each row becomes one string
  // such as "[x] search | replacement [ ]", so a whole table compares in one step.
  const QAbstractItemModel& model = *table.model();
  QStringList rows;
  const auto ticked = [&](int row, int column) {
    return model.index(row, column).data(Qt::CheckStateRole).toInt() == Qt::Checked
               ? QStringLiteral("[x]")
               : QStringLiteral("[ ]");
  };
  for (int row = 0; row < model.rowCount(); ++row) {
    rows << ticked(row, 0) + QLatin1Char(' ') + model.index(row, 1).data().toString() +
                QStringLiteral(" | ") + model.index(row, 2).data().toString() + QLatin1Char(' ') +
                ticked(row, 3);
  }
  return rows;
}

}  // namespace

class PairListTest : public QObject {
  Q_OBJECT

 private:
  static QDialog* Dialog(WindowHarness& harness) {
    // A closed dialog can linger as a hidden child, so only a visible one counts as open.
    for (QDialog* dialog : harness.Window().findChildren<QDialog*>("PairListDialog")) {
      if (dialog->isVisible()) return dialog;
    }
    return nullptr;
  }

  static QDialog* OpenDialog(WindowHarness& harness) {
    harness.Click(QStringLiteral("PairListButton"));
    QDialog* dialog = nullptr;
    // QTRY_VERIFY returns from the function it sits in when it fails, which a function returning a
    // pointer cannot do. The lambda holds it, and on failure this helper returns nullptr.
    [&] { QTRY_VERIFY((dialog = Dialog(harness)) != nullptr); }();
    return dialog;
  }

  static QTableView* Table(QDialog* dialog) {
    return dialog->findChild<QTableView*>(QStringLiteral("PairTable"));
  }

  static void ClickIn(QDialog* dialog, const char* name) {
    auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(name));
    // The name in the message tells which button was missing or disabled.
    QVERIFY2(button != nullptr, name);
    QVERIFY2(button->isEnabled(), name);
    // Clicks at the button's centre through mouse events, as a user would, so a disabled button or
    // one covered by another widget does not react.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }

  // The editor open on a cell, as a user types into it.
  static QPlainTextEdit* Editor(QDialog* dialog) {
    // As with the dialog, a hidden editor left behind does not count.
    for (auto* editor : Table(dialog)->findChildren<QPlainTextEdit*>("PairTextEditor")) {
      if (editor->isVisible()) return editor;
    }
    return nullptr;
  }

  // Types `text` into the open editor, Shift+Return for each line break, and ends with Return.
  static void TypeInEditor(QDialog* dialog, const QString& text) {
    QPlainTextEdit* editor = Editor(dialog);
    QVERIFY(editor != nullptr);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
      // Shift+Return puts a line break into the cell text instead of committing it.
      if (i > 0) QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
      QTest::keyClicks(editor, lines[i]);
    }
    // Plain Return commits and closes the editor, and the next check makes sure it really closed.
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(Editor(dialog) == nullptr);
  }

  static void DoubleClickCell(QDialog* dialog, int row, int column) {
    QTableView* table = Table(dialog);
    const QPoint at = table->visualRect(table->model()->index(row, column)).center();
    // The first click makes the cell current so the double click opens its editor.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
  }

  // A click on the check box of a cell (the tick or the pattern column).
  static void ClickCheck(QDialog* dialog, int row, int column) {
    QTableView* table = Table(dialog);
    // The check indicator's rectangle is asked from the table's own style, so the click lands on
    // the box whatever style is in use.
    QStyleOptionViewItem option;
    option.initFrom(table->viewport());
    option.rect = table->visualRect(table->model()->index(row, column));
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect check =
        table->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, table);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, check.center());
  }

  // The dialog after importing `content` from a file in the harness's folder.
  static QDialog* DialogWithImport(WindowHarness& harness, const QByteArray& content) {
    QDialog* dialog = OpenDialog(harness);
    // Writing the file and setting the chosen name answers in advance the file dialog that the
    // import button opens.
    harness.WriteFile(QStringLiteral("pairs.txt"), content);
    harness.SetChosenFileName(harness.FilePath(QStringLiteral("pairs.txt")));
    ClickIn(dialog, "PairImport");
    return dialog;
  }

  static QString PanelLabel(WindowHarness& harness) {
    return harness.Control<QLabel>(QStringLiteral("PairListLabel"))->text();
  }

  static bool PanelShown(WindowHarness& harness) {
    return harness.Control<QWidget>(QStringLiteral("PairListPanel"))->isVisible();
  }

  static bool TextBoxesEnabled(WindowHarness& harness) {
    return harness.Control<QWidget>(QStringLiteral("SucheText"))->isEnabled() &&
           harness.Control<QWidget>(QStringLiteral("ErsetzeText"))->isEnabled();
  }

  static void Load(WindowHarness& harness) {
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
  }

 private slots:
  void RowsAreAddedEditedWithALineBreakMovedAndUnticked() {
    WindowHarness harness;
    Load(harness);
    QDialog* dialog = OpenDialog(harness);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Ersetzungsliste"));
    QTableView* table = Table(dialog);
    QCOMPARE(table->model()->headerData(1, Qt::Horizontal).toString(),
             QStringLiteral("Suchen nach"));

    // "&Neu" opens the new row's search text at once; Shift+Return types a line break.
    ClickIn(dialog, "PairAdd");
    // After PairAdd, the new row's search cell is already in edit, so typing starts there.
    TypeInEditor(dialog, QStringLiteral("alt\nzeile"));
    DoubleClickCell(dialog, 0, 2);
    TypeInEditor(dialog, QStringLiteral("neu"));
    ClickIn(dialog, "PairAdd");
    TypeInEditor(dialog, QStringLiteral("b"));
    DoubleClickCell(dialog, 1, 2);
    TypeInEditor(dialog, QStringLiteral("c"));
    // The line break shows as the text boxes' mark and is kept as the real character.
    QCOMPARE(ShownRows(*table), QStringList({"[x] alt¶zeile | neu [ ]", "[x] b | c [ ]"}));
    QCOMPARE(table->model()->index(0, 1).data(Qt::EditRole).toString(),
             QStringLiteral("alt\nzeile"));

    // Editing again shows the break in the editor, ready to be changed.
    DoubleClickCell(dialog, 0, 1);
    QCOMPARE(Editor(dialog)->toPlainText(), QStringLiteral("alt\nzeile"));
    // Escape leaves the editor without changing the cell.
    QTest::keyClick(Editor(dialog), Qt::Key_Escape);

    // Makes row 1 current, because PairUp moves the current row.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(1, 1)).center());
    ClickIn(dialog, "PairUp");
    QCOMPARE(ShownRows(*table), QStringList({"[x] b | c [ ]", "[x] alt¶zeile | neu [ ]"}));
    // At the top, PairUp is disabled.
    QVERIFY(!dialog->findChild<QAbstractButton*>("PairUp")->isEnabled());
    ClickIn(dialog, "PairDown");
    // Unticks row 1 and then ticks its pattern box in column 3.
    ClickCheck(dialog, 1, 0);
    ClickCheck(dialog, 1, 3);
    QCOMPARE(ShownRows(*table), QStringList({"[x] alt¶zeile | neu [ ]", "[ ] b | c [x]"}));

    ClickIn(dialog, "PairOk");
    QTRY_VERIFY(Dialog(harness) == nullptr);
    QVERIFY(PanelShown(harness));
    // Only the ticked row counts, hence the singular "1 Paar".
    QCOMPARE(PanelLabel(harness), QStringLiteral("Ersetzungsliste: 1 Paar"));
    // While the list is in use, the search and replace boxes are disabled.
    QVERIFY(!TextBoxesEnabled(harness));
  }

  void ATickedRowWithoutSearchTextIsMarkedAndKeepsTheDialogOpen() {
    WindowHarness harness;
    Load(harness);
    QDialog* dialog = OpenDialog(harness);
    ClickIn(dialog, "PairAdd");
    TypeInEditor(dialog, QStringLiteral("alt"));
    ClickIn(dialog, "PairAdd");
    QTest::keyClick(Editor(dialog), Qt::Key_Escape);
    QTableView* table = Table(dialog);
    // The ticked row with an empty search gets a warning tooltip; the valid row has none.
    QVERIFY(!table->model()->index(1, 1).data(Qt::ToolTipRole).toString().isEmpty());
    QVERIFY(table->model()->index(0, 1).data(Qt::ToolTipRole).isNull());

    ClickIn(dialog, "PairOk");
    // OK refuses with one message that numbers the row from 1, keeps the dialog open and moves to
    // that row.
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{1});
    QCOMPARE(harness.MessageBoxes()[0].text,
             std::string("Zeile 2 der Liste ist angekreuzt, aber ihr Suchtext ist leer."));
    QVERIFY(Dialog(harness) != nullptr);
    QCOMPARE(table->currentIndex().row(), 1);
    // Unticked, the empty row is no longer marked and may stay.
    ClickCheck(dialog, 1, 0);
    QVERIFY(table->model()->index(1, 1).data(Qt::ToolTipRole).isNull());
    ClickIn(dialog, "PairOk");
    QTRY_VERIFY(Dialog(harness) == nullptr);
    QCOMPARE(PanelLabel(harness), QStringLiteral("Ersetzungsliste: 1 Paar"));
  }

  void ImportReadsPatternsEscapesAndSkipsComments() {
    WindowHarness harness;
    Load(harness);
    QDialog* dialog = DialogWithImport(
        harness,
        "# Preise\r\n\r\nalt\\tx\tneu\\nzeile\r\n(\\d+) Euro\t$1 EUR\tregex\r\n\\#7\tc:\\\\d\r\n");
    QCOMPARE(harness.FileNameRequests().size(), std::size_t{1});
    QCOMPARE(harness.FileNameRequests()[0].use, FileNameUse::Open);
    QCOMPARE(ShownRows(*Table(dialog)),
             QStringList({"[x] alt→x | neu¶zeile [ ]", "[x] (\\d+) Euro | $1 EUR [x]",
                          "[x] #7 | c:\\d [ ]"}));
    QCOMPARE(Table(dialog)->model()->index(0, 1).data(Qt::EditRole).toString(),
             QStringLiteral("alt\tx"));
    ClickIn(dialog, "PairOk");
    QTRY_COMPARE(PanelLabel(harness), QStringLiteral("Ersetzungsliste: 3 Paare"));
  }

  void AMalformedFileIsRefusedNamingItsLineAndTheListStays() {
    struct Case {
      const char* name;
      QByteArray content;
      const char* line;
      std::string_view reason;
    };
    const Case cases[] = {
        {"no tab", "# Kopf\na\tb\nnur ein Text\n", "Zeile 3: ", messages::kPairLineWithoutTab},
        {"unknown column", "a\tb\tmuster\n", "Zeile 1: ", messages::kPairLineUnknownColumn},
        {"empty search", "a\tb\n\tleer\n", "Zeile 2: ", messages::kPairEmptySearch},
    };
    for (const Case& c : cases) {
      // A fresh harness for each case, so earlier message boxes are not counted.
      WindowHarness harness;
      Load(harness);
      QDialog* dialog = OpenDialog(harness);
      ClickIn(dialog, "PairAdd");
      TypeInEditor(dialog, QStringLiteral("bleibt"));
      const QStringList before = ShownRows(*Table(dialog));
      harness.WriteFile(QStringLiteral("pairs.txt"), c.content);
      harness.SetChosenFileName(harness.FilePath(QStringLiteral("pairs.txt")));
      ClickIn(dialog, "PairImport");
      QVERIFY2(harness.MessageBoxes().size() == 1, c.name);
      // The file name in guillemets, then \r, then "Zeile n: " and the reason.
      const std::string expected = "Die Datei »" + harness.FilePath("pairs.txt").toStdString() +
                                   "« lässt sich nicht als Ersetzungsliste lesen:\r" + c.line +
                                   std::string(c.reason);
      QCOMPARE(harness.MessageBoxes()[0].text, expected);
      // A refused import leaves the rows exactly as they were.
      QCOMPARE(ShownRows(*Table(dialog)), before);
    }
  }

  void ExportWritesEveryRowWithASearchTextAsAPairsFile() {
    WindowHarness harness;
    Load(harness);
    QDialog* dialog =
        DialogWithImport(harness, "\\#x\ty\nalt\\nzeile\tneu\\t!\n(\\d+)\t<$1>\tregex\n");
    // Unticks the second imported row.
    ClickCheck(dialog, 1, 0);  // unticked rows are written too
    ClickIn(dialog, "PairAdd");
    QTest::keyClick(Editor(dialog), Qt::Key_Escape);  // a row without search text is not
    // An older file under the name is replaced whole.
    harness.WriteFile(QStringLiteral("out/list.txt"), QByteArray(4096, 'x'));
    harness.SetChosenFileName(harness.FilePath(QStringLiteral("out/list.txt")));
    ClickIn(dialog, "PairExport");
    QCOMPARE(harness.FileNameRequests().back().use, FileNameUse::Save);
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{0});
    const QByteArray heading(messages::kPairListHeading.data(),
                             static_cast<qsizetype>(messages::kPairListHeading.size()));
    // The heading, then each row with a search text in order, unticked ones too. Escapes are
    // written back and "regex" marks the pattern row.
    QCOMPARE(harness.ReadFile(QStringLiteral("out/list.txt")),
             heading + "\\#x\ty\nalt\\nzeile\tneu\\t!\n(\\d+)\t<$1>\tregex\n");
    // Only list.txt is left in the folder, with no side files from writing.
    QCOMPARE(QDir(harness.FilePath(QStringLiteral("out"))).entryList(QDir::Files),
             QStringList({"list.txt"}));

    // Read back, the file gives the same rows, all ticked.
    harness.SetChosenFileName(harness.FilePath(QStringLiteral("out/list.txt")));
    ClickIn(dialog, "PairImport");
    QCOMPARE(ShownRows(*Table(dialog)),
             QStringList({"[x] #x | y [ ]", "[x] alt¶zeile | neu→! [ ]", "[x] (\\d+) | <$1> [x]"}));
  }

  void CancelKeepsTheListAndBackReturnsToTheTextBoxes() {
    WindowHarness harness;
    Load(harness);
    QDialog* dialog = DialogWithImport(harness, "a\tb\nc\td\n");
    ClickIn(dialog, "PairOk");
    QTRY_COMPARE(PanelLabel(harness), QStringLiteral("Ersetzungsliste: 2 Paare"));

    dialog = OpenDialog(harness);
    // The removal is thrown away by Cancel, and the panel still counts 2 pairs.
    ClickIn(dialog, "PairRemove");
    ClickIn(dialog, "PairCancel");
    QTRY_VERIFY(Dialog(harness) == nullptr);
    QCOMPARE(PanelLabel(harness), QStringLiteral("Ersetzungsliste: 2 Paare"));

    // Back hides the panel and re-enables the text boxes without discarding the list.
    harness.Click(QStringLiteral("PairListBack"));
    QVERIFY(!PanelShown(harness));
    QVERIFY(TextBoxesEnabled(harness));
    // The list is kept for the next time; OK with ticked rows uses it again.
    dialog = OpenDialog(harness);
    QCOMPARE(ShownRows(*Table(dialog)), QStringList({"[x] a | b [ ]", "[x] c | d [ ]"}));
    // With both rows unticked, OK leaves the panel hidden.
    ClickCheck(dialog, 0, 0);
    ClickCheck(dialog, 1, 0);
    ClickIn(dialog, "PairOk");
    QTRY_VERIFY(Dialog(harness) == nullptr);
    QVERIFY2(!PanelShown(harness), "a list without ticked rows leaves the text boxes in charge");
    QVERIFY(TextBoxesEnabled(harness));
  }

  void TheListAndItsUseAreRestoredAfterARestart() {
    WindowHarness harness;
    Load(harness);
    QDialog* dialog =
        DialogWithImport(harness, "alt\\r\\nzeile\tneu\\\\\n(\\d+)\t$1\tregex\n#\\t\t\n");
    // The third line is a comment; the second row is unticked.
    ClickCheck(dialog, 1, 0);
    const QStringList rows = ShownRows(*Table(dialog));
    // CR LF shows as the two marks ␍¶.
    QCOMPARE(rows, QStringList({"[x] alt␍¶zeile | neu\\ [ ]", "[ ] (\\d+) | $1 [x]"}));
    ClickIn(dialog, "PairOk");
    QTRY_COMPARE(PanelLabel(harness), QStringLiteral("Ersetzungsliste: 1 Paar"));

    // The restart reads everything back from the settings: the rows, their ticks, and the fact
    // that the list was in use.
    harness.RestartedWindow();
    QVERIFY(PanelShown(harness));
    QCOMPARE(PanelLabel(harness), QStringLiteral("Ersetzungsliste: 1 Paar"));
    QVERIFY(!TextBoxesEnabled(harness));
    dialog = OpenDialog(harness);
    QCOMPARE(ShownRows(*Table(dialog)), rows);
    QCOMPARE(Table(dialog)->model()->index(0, 1).data(Qt::EditRole).toString(),
             QStringLiteral("alt\r\nzeile"));
    ClickIn(dialog, "PairCancel");
    QTRY_VERIFY(Dialog(harness) == nullptr);

    // Back at the text boxes, the next start begins there, with the list kept.
    harness.Click(QStringLiteral("PairListBack"));
    // After Back, the restart begins with the text boxes in charge, yet the list itself survives.
    harness.RestartedWindow();
    QVERIFY(!PanelShown(harness));
    QVERIFY(TextBoxesEnabled(harness));
    dialog = OpenDialog(harness);
    QCOMPARE(ShownRows(*Table(dialog)), rows);
  }

  void ARunFromTheListIsPreviewedReplacedAndUndone() {
    WindowHarness harness;
    const QByteArray original = "<p>alt\nzeile</p>\n<p>5 Euro</p>\n";
    harness.WriteFile("site/a.htm", original);
    harness.WriteFile("site/b.htm", "<p>nichts</p>\n");
    Load(harness);
    harness.DropFolder(QStringLiteral("site"));
    // The texts in the boxes stand aside while the list is used.
    harness.Type(QStringLiteral("SucheText"), QStringLiteral("nichts"));
    harness.Type(QStringLiteral("ErsetzeText"), QStringLiteral("etwas"));
    // In order: the second pair's "neu" must not be changed by the third, which is unticked.
    QDialog* dialog =
        DialogWithImport(harness, "alt\\nzeile\tneu\n(\\d+) Euro\t$1 EUR\tregex\nneu\tfalsch\n");
    // Unticks row 3, so its "neu" → "falsch" must not apply to what row 1 produced.
    ClickCheck(dialog, 2, 0);
    ClickIn(dialog, "PairOk");
    QTRY_COMPARE(PanelLabel(harness), QStringLiteral("Ersetzungsliste: 2 Paare"));

    harness.Click(QStringLiteral("PreviewButton"));
    QDialog* preview = nullptr;
    QTRY_VERIFY((preview = harness.Control<QDialog>(QStringLiteral("PreviewDialog"))) != nullptr &&
                preview->isVisible());
    auto* files = preview->findChild<QTreeWidget*>(QStringLiteral("PreviewFiles"));
    // Only a.htm has a match from the ticked pairs, and the preview changes nothing on disk.
    QCOMPARE(files->topLevelItemCount(), 1);
    QVERIFY(files->topLevelItem(0)->text(0).endsWith(QStringLiteral("a.htm")));
    QCOMPARE(harness.ReadFile("site/a.htm"), original);
    auto* replace = preview->findChild<QAbstractButton*>(QStringLiteral("PreviewReplace"));
    QTest::mouseClick(replace, Qt::LeftButton, {}, replace->rect().center());
    QTRY_COMPARE(harness.RunsFinished(), 1);
    // Traced: "alt\nzeile" becomes "neu" and "5 Euro" becomes "5 EUR", and the unticked third pair
    // does not turn "neu" into "falsch".
    QCOMPARE(harness.ReadFile("site/a.htm"), QByteArray("<p>neu</p>\n<p>5 EUR</p>\n"));
    QCOMPARE(harness.ReadFile("site/b.htm"), QByteArray("<p>nichts</p>\n"));

    QSignalSpy undone(&harness.Window(), &Form1::UndoFinished);
    // The Yes answer is queued before the click so the message box it raises is answered without
    // blocking.
    harness.QueueAnswer(ButtonPressed::Yes);
    harness.ClickButton(27);
    QTRY_COMPARE(undone.size(), 1);
    QCOMPARE(harness.ReadFile("site/a.htm"), original);
    QCOMPARE(harness.ReadFile("site/b.htm"), QByteArray("<p>nichts</p>\n"));
  }

  // The run numbers only the ticked pairs; its refusal must name the row the user sees.
  void ARunRefusesABadRowByItsNumberInTheList() {
    WindowHarness harness;
    harness.WriteFile("site/a.htm", "<p>alt</p>\n");
    Load(harness);
    harness.DropFolder(QStringLiteral("site"));
    // Row 1 is unticked below, so "(alt" is the second ticked pair but row 3 of the list, and the
    // message must say 3.
    QDialog* dialog = DialogWithImport(harness, "x\ty\nalt\tneu\n(alt\tneu\tregex\n");
    ClickCheck(dialog, 0, 0);
    ClickIn(dialog, "PairOk");
    QTRY_COMPARE(PanelLabel(harness), QStringLiteral("Ersetzungsliste: 2 Paare"));
    harness.ClickButton(8);
    QTRY_COMPARE(harness.MessageBoxes().size(), std::size_t{1});
    const std::string& text = harness.MessageBoxes()[0].text;
    QVERIFY2(text.starts_with("Ersetzungsliste, Zeile 3: "), text.c_str());
    // The refused run leaves the file untouched.
    QCOMPARE(harness.ReadFile("site/a.htm"), QByteArray("<p>alt</p>\n"));
  }

  void AFindFromTheListFindsEachTickedPair() {
    WindowHarness harness;
    harness.WriteFile("site/a.htm", "<p>alt und 5 Euro</p>\n<p>alt</p>\n");
    Load(harness);
    harness.DropFolder(QStringLiteral("site"));
    harness.Type(QStringLiteral("SucheText"), QStringLiteral("p"));
    // The replacements do not matter for a find; row 3, "und", is unticked below.
    QDialog* dialog = DialogWithImport(harness, "alt\tx\n(\\d+) Euro\t\tregex\nund\t\n");
    ClickCheck(dialog, 2, 0);
    ClickIn(dialog, "PairOk");
    QTRY_COMPARE(PanelLabel(harness), QStringLiteral("Ersetzungsliste: 2 Paare"));

    QSignalSpy found(&harness.Window(), &Form1::FindFinished);
    harness.Click(QStringLiteral("FindButton"));
    QTRY_COMPARE(found.size(), 1);
    auto* view = harness.Control<QDialog>(QStringLiteral("FindDialog"));
    QVERIFY(view != nullptr);
    // Twice "alt" and once "5 Euro"; neither the unticked "und" nor the box's "p".
    QCOMPARE(view->findChild<QLabel*>(QStringLiteral("FindTotal"))->text(),
             QStringLiteral("3 Fundstellen in 1 Datei"));
  }
};

}  // namespace tagfeger

QTEST_MAIN(tagfeger::PairListTest)
#include "pair_list_test.moc"
