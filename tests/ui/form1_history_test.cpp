// The texts used before, as the window offers them: the drop-down beside each text box after
// runs, after the next start, with an entry removed, and the texts a find or a preview leaves.
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "ui/app_settings.h"
#include "ui/pair_list_store.h"
#include "window_harness.h"

namespace tagfeger {
namespace {

QPlainTextEdit* Box(WindowHarness& harness, const QString& name) {
  return harness.Control<QPlainTextEdit>(name);
}

// Replaces the box's whole text as a user typing it would.
void Retype(WindowHarness& harness, const QString& name, const QString& text) {
  Box(harness, name)->clear();
  harness.Type(name, text);
}

void RunOnce(WindowHarness& harness) {
  const int finished = harness.RunsFinished();
  harness.ClickButton(8);
  QVERIFY(QTest::qWaitFor([&] { return harness.RunsFinished() == finished + 1; }));
}

// The drop-down of box `name`, open.
QMenu* OpenHistory(WindowHarness& harness, const QString& name, bool byKey) {
  if (byKey) {
    QPlainTextEdit* box = Box(harness, name);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
  } else {
    harness.Click(name + QStringLiteral("History"));
  }
  auto* menu = harness.Window().findChild<QMenu*>(name + QStringLiteral("HistoryMenu"));
  if (menu == nullptr || !QTest::qWaitFor([menu] { return menu->isVisible(); })) return nullptr;
  return menu;
}

// The entries as the menu shows them, top to bottom.
QStringList Entries(const QMenu& menu) {
  QStringList entries;
  for (const QAction* action : menu.actions()) {
    entries << (action->isEnabled() ? action->text() : QStringLiteral("(") + action->text() + ")");
  }
  return entries;
}

}  // namespace

class Form1HistoryTest : public QObject {
  Q_OBJECT

 private slots:
  void TwoRunsAreOfferedNewestFirstAlsoAfterTheNextStart() {
    WindowHarness harness;
    harness.WriteFile("site/a.htm", "<p>alt</p>");
    harness.ReadyToReplace(QStringLiteral("site"), QStringLiteral("alt"), QStringLiteral("neu"));
    QMenu* menu = OpenHistory(harness, QStringLiteral("SucheText"), true);
    QVERIFY(menu != nullptr);
    QCOMPARE(Entries(*menu), QStringList({"(Noch keine Texte verwendet)"}));
    menu->close();

    RunOnce(harness);
    Retype(harness, QStringLiteral("SucheText"), QStringLiteral("neu"));
    Retype(harness, QStringLiteral("ErsetzeText"), QStringLiteral("alt"));
    RunOnce(harness);
    RunOnce(harness);  // the same texts again: no second entry
    QCOMPARE(harness.ReadFile("site/a.htm"), QByteArray("<p>alt</p>"));

    menu = OpenHistory(harness, QStringLiteral("SucheText"), true);
    QVERIFY(menu != nullptr);
    QCOMPARE(Entries(*menu), QStringList({"neu", "alt"}));
    menu->close();
    // The proximity term was not in use: nothing is kept, and its drop-down is off with it.
    QCOMPARE(GetAppSettingList(*harness.Settings(), "NearHistory"), QStringList());
    QVERIFY(!harness.Control<QToolButton>(QStringLiteral("NearTextHistory"))->isEnabled());

    harness.RestartedWindow();
    QVERIFY(Box(harness, QStringLiteral("SucheText"))->toPlainText().isEmpty());
    menu = OpenHistory(harness, QStringLiteral("ErsetzeText"), false);
    QVERIFY(menu != nullptr);
    QCOMPARE(Entries(*menu), QStringList({"alt", "neu"}));
    // Choosing an entry puts its text in the box, as one step that Ctrl+Z takes back.
    harness.Type(QStringLiteral("ErsetzeText"), QStringLiteral("x"));
    menu = OpenHistory(harness, QStringLiteral("ErsetzeText"), false);
    QVERIFY(menu != nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[1]).center());
    QPlainTextEdit* replacement = Box(harness, QStringLiteral("ErsetzeText"));
    QCOMPARE(replacement->toPlainText(), QStringLiteral("neu"));
    QVERIFY(replacement->hasFocus());
    QTest::keyClick(replacement, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(replacement->toPlainText(), QStringLiteral("x"));
  }

  void DeleteRemovesTheHighlightedEntryForGood() {
    WindowHarness harness;
    harness.WriteFile("site/a.htm", "<p>eins zwei drei</p>");
    harness.ReadyToReplace(QStringLiteral("site"), QStringLiteral("eins"), QStringLiteral("1"));
    RunOnce(harness);
    for (const char* search : {"zwei", "drei"}) {
      Retype(harness, QStringLiteral("SucheText"), QString::fromLatin1(search));
      RunOnce(harness);
    }
    QMenu* menu = OpenHistory(harness, QStringLiteral("SucheText"), true);
    QVERIFY(menu != nullptr);
    QCOMPARE(Entries(*menu), QStringList({"drei", "zwei", "eins"}));
    QTest::keyClick(menu, Qt::Key_Down);  // from the first entry to the second
    QTest::keyClick(menu, Qt::Key_Delete);
    QVERIFY(menu->isVisible());  // the list stays open for the next one
    QCOMPARE(Entries(*menu), QStringList({"drei", "eins"}));
    QTest::keyClick(menu, Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(Entries(*menu), QStringList({"eins"}));
    menu->close();
    QCOMPARE(Box(harness, QStringLiteral("SucheText"))->toPlainText(), QStringLiteral("drei"));

    harness.RestartedWindow();
    menu = OpenHistory(harness, QStringLiteral("SucheText"), false);
    QVERIFY(menu != nullptr);
    QCOMPARE(Entries(*menu), QStringList({"eins"}));
    QTest::keyClick(menu, Qt::Key_Delete);
    QCOMPARE(Entries(*menu), QStringList({"(Noch keine Texte verwendet)"}));
    menu->close();
    // The button says how.
    const QString tip = harness.Control<QToolButton>(QStringLiteral("SucheTextHistory"))->toolTip();
    QVERIFY2(tip.contains(QStringLiteral("Alt+")) && tip.contains(QStringLiteral("Entf")),
             qPrintable(tip));
  }

  // A find records its search text and the proximity term it uses, but no replacement; line
  // breaks and tabs show as the boxes mark them, a long text is cut and shown whole as a tip.
  void AFindRecordsWhatItSearchedFor() {
    WindowHarness harness;
    harness.WriteFile("site/a.htm", "<p>alt</p>");
    Form1& window = harness.ReadyToReplace(QStringLiteral("site"), {}, QStringLiteral("neu"));
    const QString search = QStringLiteral("<p>\n\talt") + QString(60, QLatin1Char('x'));
    Box(harness, QStringLiteral("SucheText"))->setPlainText(search);
    harness.Click(QStringLiteral("NearChk"));
    harness.Type(QStringLiteral("NearText"), QStringLiteral("Umgebung"));
    int finds = 0;
    QObject::connect(&window, &Form1::FindFinished, &window, [&finds] { ++finds; });
    harness.Click(QStringLiteral("FindButton"));
    QTRY_COMPARE(finds, 1);
    for (QDialog* dialog : window.findChildren<QDialog*>()) dialog->close();

    QMenu* menu = OpenHistory(harness, QStringLiteral("SucheText"), true);
    QVERIFY(menu != nullptr);
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions()[0]->text(),
             QStringLiteral("<p>\u00B6\u2192alt") + QString(52, QLatin1Char('x')) + QChar(0x2026));
    QCOMPARE(menu->actions()[0]->toolTip(), search);
    menu->close();
    menu = OpenHistory(harness, QStringLiteral("NearText"), true);
    QVERIFY(menu != nullptr);
    QCOMPARE(Entries(*menu), QStringList({"Umgebung"}));
    menu->close();
    QCOMPARE(GetAppSettingList(*harness.Settings(), "ReplaceHistory"), QStringList());
  }

  // While the list of pairs is in use, the two text boxes take no part in a run: what stands
  // in them is not recorded.
  void AListRunLeavesTheTextBoxesOutOfTheHistory() {
    WindowHarness harness;
    harness.WriteFile("site/a.htm", "<p>alt</p>");
    SavePairList(*harness.Settings(), {{{{"alt", "neu", false}, true}}, true});
    harness.ReadyToReplace(QStringLiteral("site"), {}, {});
    Box(harness, QStringLiteral("SucheText"))->setPlainText(QStringLiteral("vorher"));
    Box(harness, QStringLiteral("ErsetzeText"))->setPlainText(QStringLiteral("getippt"));
    RunOnce(harness);
    QCOMPARE(harness.ReadFile("site/a.htm"), QByteArray("<p>neu</p>"));
    QCOMPARE(GetAppSettingList(*harness.Settings(), "SearchHistory"), QStringList());
    QCOMPARE(GetAppSettingList(*harness.Settings(), "ReplaceHistory"), QStringList());
  }
};

}  // namespace tagfeger

QTEST_MAIN(tagfeger::Form1HistoryTest)
#include "form1_history_test.moc"
