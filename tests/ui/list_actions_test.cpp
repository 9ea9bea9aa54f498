// The list's own commands as a user reaches them: its menu, Delete, file dialogs, files dropped
// on other parts of the window, the marks in the text boxes, and options read at every drop.
#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>
#include <QTreeView>

#include "window_harness.h"

namespace tagfeger {
namespace {

// The list is found by its object name "Liste"; every helper below goes through this one lookup.
QTreeView* Liste(WindowHarness& harness) {
  return harness.Control<QTreeView>(QStringLiteral("Liste"));
}

// A right click on the list's row (or below the rows, with -1); the menu it opened.
QMenu* OpenMenu(WindowHarness& harness, int row) {
  QTreeView* list = Liste(harness);
  // For row -1 the rectangle stays empty and unused; the point is instead 10 pixels in and 5 above
  // the bottom of the viewport, which lies below the rows only while they do not fill the view.
  const QRect rect = row >= 0 ? list->visualRect(list->model()->index(row, 0)) : QRect();
  const QPoint at = row >= 0 ? QPoint(rect.left() + 40, rect.center().y())
                             : QPoint(10, list->viewport()->height() - 5);
  // The right click lets the press land on the row first, so the menu that follows acts on that
  // row.
  QTest::mouseClick(list->viewport(), Qt::RightButton, {}, at);
  // QTest's mouse click sends no context menu event of its own, so one is built here with the same
  // local point and its global position, and sent straight to the viewport.
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
  QCoreApplication::sendEvent(list->viewport(), &event);
  // The menu that is open now; closed ones are on their way out.
  QMenu* menu = nullptr;
  (void)QTest::qWaitFor([&] {
    // Menus from earlier openings can still be children of the window with the same name, so only
    // a visible one counts; if several are visible, the last found wins.
    for (QMenu* open : harness.Window().findChildren<QMenu*>(QStringLiteral("ListeMenu"))) {
      if (open->isVisible()) menu = open;
    }
    return menu != nullptr;
  });
  // qWaitFor gives up after its default timeout; qFatal then ends the whole test run rather than
  // handing a null menu to the caller.
  if (menu == nullptr) qFatal("no list menu shown");
  return menu;
}

// Matching is on the exact text, including the "&" that marks the shortcut letter, so callers pass
// texts as the menu shows them in its actions.
QAction* Item(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions()) {
    if (action->text() == text) return action;
  }
  // qFatal does not return, which is why the function has no return after the loop.
  qFatal("no menu item %s", qPrintable(text));
}

// Clicks the item as a user does; the menu closes.
void ClickItem(QMenu* menu, const QString& text) {
  QAction* action = Item(menu, text);
  // Clicking the centre of the item's geometry triggers it through a real mouse release, and the
  // menu closes as it would for a user.
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

// Separators are skipped, and disabled items get " (aus)" appended, so one list comparison checks
// both the texts and which items are enabled.
QStringList MenuTexts(QMenu* menu) {
  QStringList texts;
  for (QAction* action : menu->actions()) {
    if (!action->isSeparator()) texts << action->text() + (action->isEnabled() ? "" : " (aus)");
  }
  return texts;
}

// Two files at the top of the folder and one in a subfolder; the drop in the tests lists all
// three, a.htm, b.htm and sub/c.htm, in that order.
void WriteThree(WindowHarness& harness) {
  harness.WriteFile(QStringLiteral("site/a.htm"), "a");
  harness.WriteFile(QStringLiteral("site/b.htm"), "b");
  harness.WriteFile(QStringLiteral("site/sub/c.htm"), "c");
}

}  // namespace

class ListActionsTest : public QObject {
  Q_OBJECT

 private slots:
  void MenuOnARowOpensItsFileAndOnEmptySpaceOnlyAdds() {
    WindowHarness harness;
    WriteThree(harness);
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.DropFolder(QStringLiteral("site"));
    const QString b = harness.FilePath(QStringLiteral("site/b.htm"));

    // Row 1 is b.htm, the path the openers are expected to receive below.
    QMenu* menu = OpenMenu(harness, 1);
    QCOMPARE(MenuTexts(menu),
             QStringList({"Im &Editor öffnen", "Im &Browser öffnen", "Enthaltenden &Ordner öffnen",
                          "&Dateien hinzufügen ...", "O&rdner hinzufügen ...",
                          "Aus der Liste ent&fernen", "Nur &veränderte ankreuzen (aus)",
                          "Nur fehl&geschlagene ankreuzen (aus)"}));
    // The click closes the menu, so each following command opens it again with OpenMenu.
    ClickItem(menu, QStringLiteral("Im &Editor öffnen"));
    QCOMPARE(harness.EditedFiles(), std::vector<std::string>{b.toStdString()});
    ClickItem(OpenMenu(harness, 1), QStringLiteral("Im &Browser öffnen"));
    QCOMPARE(harness.BrowserPaths(), std::vector<std::string>{b.toStdString()});
    ClickItem(OpenMenu(harness, 1), QStringLiteral("Enthaltenden &Ordner öffnen"));
    QCOMPARE(harness.FolderPaths(),
             std::vector<std::string>{harness.FilePath(QStringLiteral("site")).toStdString()});
    QVERIFY(harness.MessageBoxes().empty());

    // Nothing could be started: the window says so, naming the file or the folder.
    harness.SetOpenersStart(false);
    ClickItem(OpenMenu(harness, 1), QStringLiteral("Im &Browser öffnen"));
    ClickItem(OpenMenu(harness, 1), QStringLiteral("Enthaltenden &Ordner öffnen"));
    // One message per failed opener: the first names the file and the web browser, the second
    // names the folder.
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{2});
    QVERIFY(QString::fromStdString(harness.MessageBoxes()[0].text).contains(b));
    QVERIFY(QString::fromStdString(harness.MessageBoxes()[0].text).contains("Webbrowser"));
    QVERIFY(QString::fromStdString(harness.MessageBoxes()[1].text)
                .contains(harness.FilePath(QStringLiteral("site"))));

    // Without a selection the menu below the rows has no file to act on, so the opening and
    // removing items are disabled and only the two adding items stay enabled.
    Liste(harness)->clearSelection();
    QMenu* below = OpenMenu(harness, -1);
    QCOMPARE(
        MenuTexts(below),
        QStringList({"Im &Editor öffnen (aus)", "Im &Browser öffnen (aus)",
                     "Enthaltenden &Ordner öffnen (aus)", "&Dateien hinzufügen ...",
                     "O&rdner hinzufügen ...", "Aus der Liste ent&fernen (aus)",
                     "Nur &veränderte ankreuzen (aus)", "Nur fehl&geschlagene ankreuzen (aus)"}));
    // No item is clicked here, so the menu is closed by hand.
    below->close();
  }

  void ARowWithoutAnEditorToOpenItIsExplained() {
    WindowHarness harness;
    WriteThree(harness);
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.DropFolder(QStringLiteral("site"));
    // From here on the editor opener reports that no editor exists, which the window has to
    // explain in a message.
    harness.SetEditorResult(EditorStart::NoEditor);
    QTreeView* list = Liste(harness);
    const QRect rect = list->visualRect(list->model()->index(2, 0));
    const QPoint at(rect.left() + 40, rect.center().y());  // on the name, past the tick box
    // The single click first selects the row, then the double click on the same point asks for the
    // editor, as in the workflow test.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    const QString c = harness.FilePath(QStringLiteral("site/sub/c.htm"));
    // The editor is still asked for the file; only its answer leads to the message.
    QCOMPARE(harness.EditedFiles(), std::vector<std::string>{c.toStdString()});
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{1});
    const QString text = QString::fromStdString(harness.MessageBoxes()[0].text);
    QVERIFY2(text.contains(c) && text.contains(QStringLiteral("kein Texteditor")),
             qPrintable(text));
  }

  void DeleteAndTheMenuRemoveTheSelectedRowsOnly() {
    WindowHarness harness;
    WriteThree(harness);
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.DropFolder(QStringLiteral("site"));
    const QStringList all = harness.ShownPaths();
    QCOMPARE(all.size(), 3);
    QTreeView* list = Liste(harness);
    // Forty pixels in from the left edge lands on the name, past the check box, so a click selects
    // the row without changing its tick.
    const auto rowPoint = [list](int row) {
      const QRect rect = list->visualRect(list->model()->index(row, 0));
      return QPoint(rect.left() + 40, rect.center().y());
    };
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowPoint(0));
    // Ctrl adds row 2 to the selection, so rows 0 and 2 are selected and row 1 is not.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rowPoint(2));
    QTest::keyClick(list, Qt::Key_Delete);
    // Only the unselected middle row, b.htm, is left.
    QCOMPARE(harness.ShownPaths(), QStringList({all[1]}));
    QCOMPARE(harness.PanelText(1), QStringLiteral("1 Dateien"));
    QVERIFY2(harness.ShownChecks().at(0), "the row left keeps its tick");

    // The last row goes through the menu item instead of the key.
    ClickItem(OpenMenu(harness, 0), QStringLiteral("Aus der Liste ent&fernen"));
    QVERIFY(harness.ShownPaths().isEmpty());
    QCOMPARE(harness.PanelText(1), QStringLiteral("0 Dateien"));
    for (const QString& path : all) QVERIFY(QFile::exists(path));  // only the rows go

    // A removed file can be dropped again.
    harness.DropFolder(QStringLiteral("site"));
    // The same three paths come back in the same order, so removed rows do not block a later
    // intake.
    QCOMPARE(harness.ShownPaths(), all);
  }

  void FileDialogsAddLikeADrop() {
    WindowHarness harness;
    WriteThree(harness);
    harness.WriteFile(QStringLiteral("site/notes.txt"), "x");
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();

    // The dialog that opens next returns this path.
    harness.SetChosenPaths({harness.FilePath(QStringLiteral("site/b.htm")).toStdString()});
    // The dialog's answer goes through the same intake as a drop, so the end of the intake is
    // awaited by this counter rising.
    int before = harness.DropsHandled();
    ClickItem(OpenMenu(harness, -1), QStringLiteral("&Dateien hinzufügen ..."));
    QVERIFY(QTest::qWaitFor([&] { return harness.DropsHandled() > before; }));
    QCOMPARE(harness.ShownPaths(), QStringList({harness.FilePath(QStringLiteral("site/b.htm"))}));

    harness.SetChosenPaths({harness.FilePath(QStringLiteral("site")).toStdString()});
    before = harness.DropsHandled();
    ClickItem(OpenMenu(harness, -1), QStringLiteral("O&rdner hinzufügen ..."));
    QVERIFY(QTest::qWaitFor([&] { return harness.DropsHandled() > before; }));
    // The folder's other two; the text file and the file already listed stay out.
    QCOMPARE(harness.ShownPaths().size(), 3);
    // One entry per dialog shown, in the order they were asked for: first files, then a folder.
    QCOMPARE(harness.Choices(), (std::vector<PathChoice>{PathChoice::Files, PathChoice::Folder}));

    // A cancelled dialog changes nothing.
    ClickItem(OpenMenu(harness, -1), QStringLiteral("&Dateien hinzufügen ..."));
    // The count of handled drops gives nothing to wait for here, so a short fixed wait lets any
    // queued intake run before the list is checked.
    QTest::qWait(50);
    QCOMPARE(harness.ShownPaths().size(), 3);
  }

  void FilesDroppedOnTextBoxesOrButtonsGoToTheList() {
    WindowHarness harness;
    WriteThree(harness);
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    auto* search = harness.Control<QPlainTextEdit>(QStringLiteral("SucheText"));
    // Text already in the box makes it visible at the end of this step if the drop had inserted
    // the file's URL as text.
    search->setPlainText(QStringLiteral("alt"));

    auto* files = new QMimeData;
    files->setUrls({QUrl::fromLocalFile(harness.FilePath(QStringLiteral("site/a.htm")))});
    int before = harness.DropsHandled();
    // The result tells whether the target took the drop: true for file URLs here, and false for
    // plain text below.
    QVERIFY(harness.SendDropEventsTo(search->viewport(), files));
    QVERIFY(QTest::qWaitFor([&] { return harness.DropsHandled() > before; }));
    QCOMPARE(harness.ShownPaths(), QStringList({harness.FilePath(QStringLiteral("site/a.htm"))}));
    QCOMPARE(search->toPlainText(), QStringLiteral("alt"));  // no file:// text in the box
    delete files;

    auto* folder = new QMimeData;
    folder->setUrls({QUrl::fromLocalFile(harness.FilePath(QStringLiteral("site/sub")))});
    before = harness.DropsHandled();
    QVERIFY(harness.SendDropEventsTo(harness.Control<QWidget>(QStringLiteral("Btn8")), folder));
    QVERIFY(QTest::qWaitFor([&] { return harness.DropsHandled() > before; }));
    // The subfolder holds only c.htm, so the list grows from one row to two.
    QCOMPARE(harness.ShownPaths().size(), 2);
    delete folder;

    // Text dragged onto a text box is still the box's.
    auto* text = new QMimeData;
    text->setText(QStringLiteral("neu"));
    // A drop of plain text is not taken by the button, and the list keeps its two rows.
    QVERIFY(!harness.SendDropEventsTo(harness.Control<QWidget>(QStringLiteral("Btn8")), text));
    QCOMPARE(harness.ShownPaths().size(), 2);
    delete text;
  }

  void TextBoxesMarkLineBreaksAndTabs() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    // All three text boxes are checked for the same two flags of their document's default text
    // option.
    for (const char* name : {"SucheText", "ErsetzeText", "NearText"}) {
      auto* box = harness.Control<QPlainTextEdit>(QString::fromLatin1(name));
      const QTextOption::Flags flags = box->document()->defaultTextOption().flags();
      QVERIFY2(flags.testFlag(QTextOption::ShowLineAndParagraphSeparators), name);
      QVERIFY2(flags.testFlag(QTextOption::ShowTabsAndSpaces), name);
    }
    // The marks are only shown: what the run searches for is what was typed.
    auto* search = harness.Control<QPlainTextEdit>(QStringLiteral("SucheText"));
    search->setFocus();
    // Pasting puts a real tab into the text, where the Tab key itself would move the focus on.
    search->insertPlainText(QStringLiteral("a\tb"));  // pasted: Tab itself moves on
    QTest::keyClick(search, Qt::Key_Return);
    // The Return key adds an LF break, and the text reaches the window without the shown marks.
    QCOMPARE(harness.Window().SearchText(), std::string("a\tb\n"));
  }

  void AnEditedOptionsFileAppliesAtTheNextDrop() {
    WindowHarness harness;
    harness.WriteFile(QStringLiteral("site/a.htm"), "a");
    harness.WriteFile(QStringLiteral("site/b.txt"), "b");
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.DropFolder(QStringLiteral("site"));
    // With the default options only the .htm file is taken; b.txt stays out.
    QCOMPARE(harness.ShownPaths().size(), 1);
    QFile options(harness.OptionsPath());
    QVERIFY(options.open(QIODevice::WriteOnly));
    // The options file is rewritten as INI text with an Include section whose Extensions key also
    // allows txt.
    options.write("[Include]\nExtensions=htm,txt\n");
    options.close();
    // Emptying the list first means the second drop shows only what the rewritten options allow,
    // not rows left from the first drop.
    harness.ClickButton(0);  // Liste löschen
    harness.DropFolder(QStringLiteral("site"));
    QCOMPARE(harness.ShownPaths().size(), 2);
  }
};

}  // namespace tagfeger

// QTEST_MAIN creates the application object and runs each private slot of the class in turn.
QTEST_MAIN(tagfeger::ListActionsTest)
#include "list_actions_test.moc"
