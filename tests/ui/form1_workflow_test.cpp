// The whole workflow through the window as a user drives it: drop a folder, type, tick,
// replace, read the files, the panels and the log.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTreeView>

#include "paused_file_operations.h"
#include "window_harness.h"

namespace tagfeger {

class Form1WorkflowTest : public QObject {
  Q_OBJECT

 private:
  // Three accepted files, one with another ending, one below a _vti_ folder.
  static void WriteSite(WindowHarness& harness) {
    harness.WriteFile("site/a.htm", "<p>alt</p><a href=\"alt.htm\">alt</a>");
    harness.WriteFile("site/b.html", "<p>Alt und alt</p>");
    harness.WriteFile("site/sub/c.php", "<?php echo 'alt'; ?>");
    harness.WriteFile("site/readme.txt", "alt");
    harness.WriteFile("site/_vti_cnf/d.htm", "alt");
  }

  static QTreeView* Liste(WindowHarness& harness) {
    return harness.Control<QTreeView>(QStringLiteral("Liste"));
  }

  static void ClickHeader(WindowHarness& harness) {
    QHeaderView* header = Liste(harness)->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 20, header->height() / 2));
  }

  static void ClickCheckBox(WindowHarness& harness, int row) {
    QTreeView* list = Liste(harness);
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    // The check box sits at the left of the row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(rect.left() + rect.height() / 2 + 2, rect.center().y()));
  }

 private slots:
  void DroppedFolderFillsTheListWithCheckedAcceptedFilesInOrder() {
    WindowHarness harness;
    WriteSite(harness);
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.DropFolder(QStringLiteral("site"));
    QCOMPARE(harness.ShownPaths(),
             QStringList({harness.FilePath("site/a.htm"), harness.FilePath("site/b.html"),
                          harness.FilePath("site/sub/c.php")}));
    QCOMPARE(harness.ShownChecks(), std::vector<bool>({true, true, true}));
    QCOMPARE(harness.PanelText(1), QStringLiteral("3 Dateien"));
    QCOMPARE(harness.PanelText(2), QStringLiteral("Eintragung beendet"));
    QCOMPARE(harness.Control<QProgressBar>(QStringLiteral("Bar"))->value(), 0);
    QVERIFY(harness.MessageBoxes().empty());
  }

  void ReplaceRewritesTheTickedFilesAndReportsTheCount() {
    WindowHarness harness;
    WriteSite(harness);
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.DropFolder(QStringLiteral("site"));
    harness.Click(QStringLiteral("ModeOpt0"));  // text between tags only
    harness.Type(QStringLiteral("SucheText"), QStringLiteral("alt"));
    harness.Type(QStringLiteral("ErsetzeText"), QStringLiteral("neu"));
    harness.Click(QStringLiteral("SameCaseChk"));
    ClickCheckBox(harness, 1);  // b.html stays as it is
    QCOMPARE(harness.ShownChecks(), std::vector<bool>({true, false, true}));

    harness.ClickButton(8);
    QTRY_COMPARE(harness.RunsFinished(), 1);

    QCOMPARE(harness.ReadFile("site/a.htm"), QByteArray("<p>neu</p><a href=\"alt.htm\">neu</a>"));
    QCOMPARE(harness.ReadFile("site/b.html"), QByteArray("<p>Alt und alt</p>"));
    QCOMPARE(harness.ReadFile("site/readme.txt"), QByteArray("alt"));
    QCOMPARE(harness.PanelText(2), QStringLiteral("Ersetzen beendet: 1 Dateien verändert."));
    QCOMPARE(harness.PanelText(1), QStringLiteral("3 Dateien"));
    QFile log(harness.LogPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString logText = QString::fromUtf8(log.readAll());
    QVERIFY2(logText.contains(QStringLiteral("Mode=0")), qPrintable(logText));
    QVERIFY2(logText.contains(QStringLiteral("Suche nach=''alt''")), qPrintable(logText));
    QVERIFY2(logText.contains(QStringLiteral("1: ") + harness.FilePath("site/a.htm")),
             qPrintable(logText));
    QVERIFY2(logText.contains(QStringLiteral("Anzahl veränderter Dateien: 1")),
             qPrintable(logText));
  }

  // The text box gives LF line breaks; the file has CR LF ones. Typed breaks are text and take
  // the file's style.
  void TwoLineSearchTextIsFoundInACrLfFile() {
    WindowHarness harness;
    harness.WriteFile("tabelle.htm", "<tr><td>a</td>\r\n<td>b</td></tr>\r\n");
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.DropUrls({QUrl::fromLocalFile(harness.FilePath("tabelle.htm"))});
    harness.Type(QStringLiteral("SucheText"), QStringLiteral("</td>"));
    QTest::keyClick(harness.Control<QPlainTextEdit>(QStringLiteral("SucheText")), Qt::Key_Return);
    harness.Type(QStringLiteral("SucheText"), QStringLiteral("<td>"));
    harness.Type(QStringLiteral("ErsetzeText"), QStringLiteral("</td><td>"));
    harness.ClickButton(8);
    QTRY_COMPARE(harness.RunsFinished(), 1);
    QCOMPARE(harness.ReadFile("tabelle.htm"), QByteArray("<tr><td>a</td><td>b</td></tr>\r\n"));
    QCOMPARE(harness.PanelText(2), QStringLiteral("Ersetzen beendet: 1 Dateien verändert."));
  }

  // Alt+C picks "Sichtbarer Text": the PHP code, the script and the quoted title keep the word;
  // the page's text and the same word in mode text do not. The proximity term does not apply.
  void VisibleTextModeLeavesCodeAlone() {
    WindowHarness harness;
    const QByteArray page =
        "<?php $w = new WP_Widget_Factory(); ?>"
        "<p title=\"Zur\xC3\xBC"
        "ck -> Widget\">Widget</p><script>Widget.init();</script>";
    harness.WriteFile("seite.php", page);
    harness.SkipFirstStartWarning();
    Form1& window = harness.LoadedWindow();
    harness.DropUrls({QUrl::fromLocalFile(harness.FilePath("seite.php"))});
    harness.Type(QStringLiteral("SucheText"), QStringLiteral("Widget"));
    harness.Type(QStringLiteral("ErsetzeText"), QStringLiteral("Baustein"));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(harness.Control<QRadioButton>(QStringLiteral("ModeOpt3"))->isChecked());
    QVERIFY(!harness.Control<QWidget>(QStringLiteral("NearChk"))->isEnabled());
    harness.ClickButton(8);
    QTRY_COMPARE(harness.RunsFinished(), 1);
    QByteArray expected = page;
    expected.replace(">Widget</p>", ">Baustein</p>");
    QCOMPARE(harness.ReadFile("seite.php"), expected);
  }

  void WholeWordsLeavesLongerWordsAloneAndIsRemembered() {
    WindowHarness harness;
    harness.WriteFile("py.htm", "<p>Python, CPython und Py_SetPythonHome: python</p>");
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.DropUrls({QUrl::fromLocalFile(harness.FilePath("py.htm"))});
    harness.Click(QStringLiteral("WholeWordsChk"));
    harness.Type(QStringLiteral("SucheText"), QStringLiteral("Python"));
    harness.Type(QStringLiteral("ErsetzeText"), QStringLiteral("Ruby"));
    harness.ClickButton(8);
    QTRY_COMPARE(harness.RunsFinished(), 1);
    QCOMPARE(harness.ReadFile("py.htm"),
             QByteArray("<p>Ruby, CPython und Py_SetPythonHome: Ruby</p>"));

    // Stored for the next start.
    QCOMPARE(harness.Settings()->value(QStringLiteral("Tagfeger/WholeWords")).toString(),
             QStringLiteral("1"));
  }

  void KeepCaseGivesEachOccurrenceItsCaseInEitherEncodingAndIsRemembered() {
    WindowHarness harness;
    // "Straße", in capitals with ß, in small letters, and a mix; and a letter of the encoding.
    harness.WriteFile("utf8.htm",
                      "<p>Stra\xC3\x9F"
                      "e STRA\xC3\x9F"
                      "E stra\xC3\x9F"
                      "e sTRA\xC3\x9F"
                      "E \xC3\xA4</p>");
    harness.WriteFile("latin.htm",
                      "<p>Stra\xDF"
                      "e STRA\xDF"
                      "E stra\xDF"
                      "e sTRA\xDF"
                      "E \xE4</p>");
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.DropUrls({QUrl::fromLocalFile(harness.FilePath("utf8.htm")),
                      QUrl::fromLocalFile(harness.FilePath("latin.htm"))});
    harness.Click(QStringLiteral("KeepCaseChk"));
    QVERIFY(harness.Control<QCheckBox>(QStringLiteral("KeepCaseChk"))->isChecked());
    harness.Type(QStringLiteral("SucheText"), QStringLiteral("straße"));
    harness.Type(QStringLiteral("ErsetzeText"), QStringLiteral("große Allee"));
    harness.ClickButton(8);
    QTRY_COMPARE(harness.RunsFinished(), 1);
    // ß stays ß in capitals; the mix takes the replacement as typed.
    QCOMPARE(harness.ReadFile("utf8.htm"), QByteArray("<p>Gro\xC3\x9F"
                                                      "e Allee GRO\xC3\x9F"
                                                      "E ALLEE gro\xC3\x9F"
                                                      "e allee gro\xC3\x9F"
                                                      "e Allee \xC3\xA4</p>"));
    QCOMPARE(harness.ReadFile("latin.htm"), QByteArray("<p>Gro\xDF"
                                                       "e Allee GRO\xDF"
                                                       "E ALLEE gro\xDF"
                                                       "e allee gro\xDF"
                                                       "e Allee \xE4</p>"));
    QCOMPARE(harness.Settings()->value(QStringLiteral("Tagfeger/KeepCase")).toString(),
             QStringLiteral("1"));
  }

  void KeepCaseIsDisabledWhileTheCaseMustMatch() {
    WindowHarness harness;
    harness.WriteFile("a.htm", "<p>ALT alt</p>");
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    auto* keepCase = harness.Control<QCheckBox>(QStringLiteral("KeepCaseChk"));
    harness.Click(QStringLiteral("KeepCaseChk"));
    harness.Click(QStringLiteral("SameCaseChk"));
    QVERIFY(!keepCase->isEnabled());
    harness.Click(QStringLiteral("KeepCaseChk"));  // a disabled box takes no click
    QVERIFY(keepCase->isChecked());
    // With exact case the tick has no effect: the replacement goes in as typed.
    harness.DropUrls({QUrl::fromLocalFile(harness.FilePath("a.htm"))});
    harness.Type(QStringLiteral("SucheText"), QStringLiteral("ALT"));
    harness.Type(QStringLiteral("ErsetzeText"), QStringLiteral("neu"));
    harness.ClickButton(8);
    QTRY_COMPARE(harness.RunsFinished(), 1);
    QCOMPARE(harness.ReadFile("a.htm"), QByteArray("<p>neu alt</p>"));
    harness.Click(QStringLiteral("SameCaseChk"));
    QVERIFY(keepCase->isEnabled());
    QVERIFY(keepCase->isChecked());
  }

  void LinksLeadingOutsideAreCountedAndNamedInTheLog() {
    WindowHarness harness;
    harness.WriteFile("site/a.htm", "alt");
    harness.WriteFile("outside/app.conf", "alt");
    QVERIFY(QFile::link(harness.FilePath("outside/app.conf"), harness.FilePath("site/notes.htm")));
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.DropFolder(QStringLiteral("site"));
    QCOMPARE(harness.ShownPaths(), QStringList({harness.FilePath("site/a.htm")}));
    QCOMPARE(harness.PanelText(2),
             QStringLiteral("Eintragung beendet (1 Verknüpfung nach außerhalb übergangen)"));
    QFile log(harness.LogPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString logText = QString::fromUtf8(log.readAll());
    QVERIFY2(logText.contains(QStringLiteral("Verknüpfung nach außerhalb übergangen: ") +
                              harness.FilePath("site/notes.htm") + QStringLiteral("\r\n")),
             qPrintable(logText));
  }

  void DropWithoutFilesOnlyExplains() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    auto* text = new QMimeData;
    text->setText(QStringLiteral("nur Text"));
    harness.Drop(text);
    auto* web = new QMimeData;
    web->setUrls({QUrl(QStringLiteral("https://www.vobix.example/a.htm"))});
    harness.Drop(web);
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{2});
    for (const MessageBoxRequest& box : harness.MessageBoxes()) {
      QCOMPARE(box.text, std::string("Bitte nur Datei- und Verzeichnisnamen in die Liste ziehen."));
      QCOMPARE(box.title, std::string("Tagfeger"));
      QCOMPARE(box.icon, MessageIcon::Information);
      QCOMPARE(box.buttons, ButtonSet::Ok);
    }
    QCOMPARE(harness.ShownPaths(), QStringList());
  }

  void DroppedFilesKeepTheirOrderUntilTheListIsOrdered() {
    WindowHarness harness;
    harness.WriteFile("z.htm", "z");
    harness.WriteFile("m.htm", "m");
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.DropUrls({QUrl::fromLocalFile(harness.FilePath("z.htm")),
                      QUrl::fromLocalFile(harness.FilePath("m.htm"))});
    QCOMPARE(harness.ShownPaths(),
             QStringList({harness.FilePath("m.htm"), harness.FilePath("z.htm")}));
  }

  void HeaderClicksKeepThenReverseTheOrder() {
    WindowHarness harness;
    WriteSite(harness);
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.DropFolder(QStringLiteral("site"));
    const QStringList ascending = harness.ShownPaths();
    QHeaderView* header = Liste(harness)->header();
    const QPoint onHeader(header->sectionViewportPosition(0) + 20, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onHeader);
    QCOMPARE(harness.ShownPaths(), ascending);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onHeader);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    QCOMPARE(harness.ShownPaths(), descending);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
  }

  void ListButtonsTickAndEmptyTheListAndFocusIt() {
    WindowHarness harness;
    WriteSite(harness);
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.DropFolder(QStringLiteral("site"));
    ClickCheckBox(harness, 0);
    struct Step {
      int button;
      std::vector<bool> checks;
    };
    const std::vector<Step> steps = {{3, {true, false, false}},
                                     {2, {false, false, false}},
                                     {1, {true, true, true}},
                                     {3, {false, false, false}}};
    for (const Step& step : steps) {
      harness.ClickButton(step.button);
      QCOMPARE(harness.ShownChecks(), step.checks);
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Liste(harness)));
    }
    harness.Click(QStringLiteral("SucheText"));
    harness.ClickButton(0);
    QCOMPARE(harness.ShownPaths(), QStringList());
    QCOMPARE(harness.PanelText(1), QStringLiteral("0 Dateien"));
    QCOMPARE(harness.PanelText(2), QStringLiteral("Eintragung beendet"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Liste(harness)));
  }

  void DoubleClickOpensTheRowsFileForEditing() {
    WindowHarness harness;
    harness.WriteFile("seite.htm", "x");
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.DropUrls({QUrl::fromLocalFile(harness.FilePath("seite.htm"))});
    QTreeView* list = Liste(harness);
    const QRect rect = list->visualRect(list->model()->index(0, 0));
    const QPoint onRow(rect.left() + 40, rect.center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, onRow);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, onRow);
    QCOMPARE(harness.EditedFiles(),
             std::vector<std::string>({harness.FilePath("seite.htm").toStdString()}));
  }

  void DropDuringARunIsRefusedWithAMessage() {
    WindowHarness harness;
    WriteSite(harness);
    harness.WriteFile("later.htm", "alt");
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.DropFolder(QStringLiteral("site"));
    harness.Type(QStringLiteral("SucheText"), QStringLiteral("alt"));
    // The drop's intake is queued now and comes up once the run has started.
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(harness.FilePath("later.htm"))});
    harness.SendDropEvents(data);
    harness.ClickButton(8);
    delete data;
    QTRY_COMPARE(harness.RunsFinished(), 1);
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{1});
    QCOMPARE(harness.MessageBoxes()[0].text,
             std::string("Bitte warten Sie, bis die laufende Aktion beendet ist."));
    QCOMPARE(harness.ShownPaths().size(), 3);
    QCOMPARE(harness.ReadFile("site/a.htm"), QByteArray("<p></p><a href=\".htm\"></a>"));
  }

  // Closing by the title bar saves the placement; "&Ende" ends without saving it.
  void LeavingDuringARunStopsAfterTheCurrentFile_data() {
    QTest::addColumn<bool>("endButton");
    QTest::newRow("window closed") << false;
    QTest::newRow("Ende pressed") << true;
  }

  void LeavingDuringARunStopsAfterTheCurrentFile() {
    QFETCH(bool, endButton);
    PausedFileOperations files;
    WindowHarness harness;
    const auto releaseAtEnd = qScopeGuard([&files] { files.Release(); });
    WriteSite(harness);
    // The run takes the last row (c.php) first and is held in the middle of it.
    files.PauseAt(harness.FilePath("site/sub/c.php").toStdString());
    harness.UseFileOperations(files);
    harness.SkipFirstStartWarning();
    Form1& window = harness.LoadedWindow();
    harness.DropFolder(QStringLiteral("site"));
    harness.Type(QStringLiteral("SucheText"), QStringLiteral("alt"));
    harness.Type(QStringLiteral("ErsetzeText"), QStringLiteral("neu"));
    harness.ClickButton(8);
    QTRY_VERIFY(files.Waiting());
    if (endButton) {
      harness.ClickButton(9);
    } else {
      window.close();
    }
    // The window stays until the file the run is on is done.
    QVERIFY(window.isVisible());
    QCOMPARE(harness.EndCount(), 0);
    files.Release();
    QTRY_COMPARE(harness.RunsFinished(), 1);
    QVERIFY(!window.isVisible());
    QCOMPARE(harness.ReadFile("site/sub/c.php"), QByteArray("<?php echo 'neu'; ?>"));
    QCOMPARE(harness.ReadFile("site/a.htm"), QByteArray("<p>alt</p><a href=\"alt.htm\">alt</a>"));
    QCOMPARE(harness.ReadFile("site/b.html"), QByteArray("<p>Alt und alt</p>"));
    QCOMPARE(harness.PanelText(2), QStringLiteral("Ersetzen beendet: 1 Dateien verändert."));
    QCOMPARE(harness.EndCount(), endButton ? 1 : 0);
    QCOMPARE(harness.Settings()->contains(QStringLiteral("Tagfeger/_Top")), !endButton);
    QFile log(harness.LogPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size() >= 2 ? lines[lines.size() - 2] : QString(),
             QStringLiteral("Anzahl veränderter Dateien: 1"));
    QCOMPARE(lines.back(), QString());  // the total ends the log, with its line break
  }

  void ClosingDuringAnIntakeClosesWhenItEnds() {
    WindowHarness harness;
    WriteSite(harness);
    harness.SkipFirstStartWarning();
    Form1& window = harness.LoadedWindow();
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(harness.FilePath("site"))});
    harness.SendDropEvents(data);
    // Queued behind the drop's intake, so it arrives while the intake is under way.
    QMetaObject::invokeMethod(&window, &QWidget::close, Qt::QueuedConnection);
    QTRY_COMPARE(harness.DropsHandled(), 1);
    delete data;
    QVERIFY(!window.isVisible());
    QCOMPARE(harness.ShownPaths().size(), 3);
    QCOMPARE(harness.PanelText(2), QStringLiteral("Eintragung beendet"));
    QVERIFY(harness.Settings()->contains(QStringLiteral("Tagfeger/_Top")));
  }

  // While an intake waits on its question, what would change the list is refused: a second
  // drop with the message, the list's own commands silently. Ticking stays possible, as the
  // intake only adds rows. After the intake the list is the user's again, even after an intake
  // that was aborted.
  void CommandsDuringAnIntakeWaitForIt() {
    WindowHarness harness;
    WriteSite(harness);
    harness.WriteFile("later.htm", "x");
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.DropUrls({QUrl::fromLocalFile(harness.FilePath("later.htm"))});
    QStringList shownDuringQuestion;
    harness.OnNextMessageBox([&] {
      harness.ClickButton(0);  // empty the list
      harness.ClickButton(2);  // tick none
      harness.ClickButton(3);  // invert the ticks
      ClickHeader(harness);    // twice: ordering on, then the other way round
      ClickHeader(harness);
      auto* second = new QMimeData;
      second->setUrls({QUrl::fromLocalFile(harness.FilePath("site/sub"))});
      harness.SendDropEvents(second);
      QCoreApplication::processEvents();  // the second drop's handler comes up now
      delete second;
      shownDuringQuestion = harness.ShownPaths();
    });
    // The question: a path that is gone, after the folder (a "?" in a name, which was refused
    // with a message here once, is an ordinary character on Linux).
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(harness.FilePath("site")),
                   QUrl::fromLocalFile(harness.FilePath("fehlt.htm"))});
    harness.SendDropEvents(data);
    QTRY_COMPARE(harness.DropsHandled(), 3);  // the first drop, the refused one, this one
    delete data;
    QCOMPARE(shownDuringQuestion,
             QStringList({harness.FilePath("later.htm"), harness.FilePath("site/a.htm"),
                          harness.FilePath("site/b.html"), harness.FilePath("site/sub/c.php")}));
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{2});
    QCOMPARE(harness.MessageBoxes()[1].text,
             std::string("Bitte warten Sie, bis die laufende Aktion beendet ist."));
    QCOMPARE(harness.MessageBoxes()[1].icon, MessageIcon::Information);
    // Nothing of the refused drop, nothing emptied or unticked, and ordered as every intake
    // leaves the list: ascending, not the other way round.
    QCOMPARE(harness.ShownPaths(),
             QStringList({harness.FilePath("later.htm"), harness.FilePath("site/a.htm"),
                          harness.FilePath("site/b.html"), harness.FilePath("site/sub/c.php")}));
    QCOMPARE(harness.ShownChecks(), std::vector<bool>({true, true, true, true}));
    QCOMPARE(Liste(harness)->header()->sortIndicatorOrder(), Qt::AscendingOrder);

    // An intake that stops at a path it cannot examine leaves the list usable as well.
    harness.DropUrls({QUrl::fromLocalFile(harness.FilePath("gone.htm"))});
    QCOMPARE(harness.PanelText(2), QStringLiteral("Eintragung abgebrochen"));
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{3});
    harness.ClickButton(2);
    QCOMPARE(harness.ShownChecks(), std::vector<bool>({false, false, false, false}));
    harness.ClickButton(0);
    QCOMPARE(harness.ShownPaths(), QStringList());
    harness.DropUrls({QUrl::fromLocalFile(harness.FilePath("later.htm"))});
    QCOMPARE(harness.ShownPaths(), QStringList({harness.FilePath("later.htm")}));
  }

  void IntakeShowsTheWaitPointerButNotOverItsMessages() {
    WindowHarness harness;
    harness.WriteFile("gut.htm", "x");
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    QVERIFY(QApplication::overrideCursor() == nullptr);
    std::optional<Qt::CursorShape> pointerOverBox;
    harness.OnNextMessageBox([&] {
      if (QApplication::overrideCursor() != nullptr) {
        pointerOverBox = QApplication::overrideCursor()->shape();
      }
    });
    // A path that is gone: the intake stops and says so (a "?" in a name, which was refused
    // with a message here once, is an ordinary character on Linux).
    harness.DropUrls({QUrl::fromLocalFile(harness.FilePath("gut.htm")),
                      QUrl::fromLocalFile(harness.FilePath("fehlt.htm"))});
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{1});
    QVERIFY(QString::fromStdString(harness.MessageBoxes()[0].text)
                .startsWith(QStringLiteral("Auf ''") + harness.FilePath("fehlt.htm") +
                            QStringLiteral("'' liess sich nicht zugreifen:")));
    // The intake's message comes once the wait pointer is gone.
    QCOMPARE(pointerOverBox.value_or(Qt::ArrowCursor), Qt::ArrowCursor);
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QCOMPARE(harness.ShownPaths(), QStringList({harness.FilePath("gut.htm")}));
  }

  // The logo goes to the maker's site; "&Hilfe" opens the manual that comes with the program,
  // and says so when it is missing instead of offering a page online.
  void LogoAndHelpReachTheMakersSiteAndTheManual() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.Click(QStringLiteral("Image1"));
    harness.ClickButton(10);  // no manual in the program folder yet
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{1});
    QCOMPARE(harness.MessageBoxes()[0].buttons, ButtonSet::Ok);
    QVERIFY(harness.MessageBoxes()[0].text.starts_with(
        "Die Anleitung zu Tagfeger ist nicht installiert."));
    QCOMPARE(harness.Opened().size(), std::size_t{1});

    const QString manual =
        QFileInfo(harness.LogPath()).path() + QStringLiteral("/hilfe/index.html");
    QVERIFY(QDir().mkpath(QFileInfo(manual).path()));
    QFile page(manual);
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html lang=\"de\"></html>");
    page.close();
    harness.ClickButton(10);
    QCOMPARE(harness.Opened().size(), std::size_t{2});
    QCOMPARE(harness.Opened()[0].target, std::string("https://www.vobix.example"));
    QCOMPARE(harness.Opened()[0].showMode, ShowMode::Maximized);
    QCOMPARE(harness.Opened()[1].target, manual.toStdString());
    QCOMPARE(harness.Opened()[1].showMode, ShowMode::Normal);
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{1});  // no notice after the page
  }
};

}  // namespace tagfeger

QTEST_MAIN(tagfeger::Form1WorkflowTest)
#include "form1_workflow_test.moc"
