// The main window's controls as the user finds them: names, captions, tooltips, fonts, tab
// order, the state after start-up, and the proximity controls following mode and slider.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <QTreeView>

#include "ui/first_start_warning.h"
#include "window_harness.h"

namespace tagfeger {

// Exercises the main window through a WindowHarness, and each slot builds its own harness. One
// data-driven pair checks captions, tooltips and boldness control by control, looking each control
// up by object name. Other slots walk the window's widget tree to check access keys, button
// indexes and the focus chain. Slots that call SkipFirstStartWarning before LoadedWindow test a
// started window with no warning box; the warning slot leaves that call out and inspects the one
// box the harness records. The rest drive clicks, typing and keys, then read the results back
// through the window's accessors and the controls themselves.
class Form1ControlsTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row names one control and its expected caption, tooltip and boldness. The tooltip is
  // always compared, so a row with `none` there requires the control to have no tooltip. The
  // caption is compared for group boxes, and for other widgets only when it is not empty.
  void ControlsCarryTheirCaptionsAndTips_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<bool>("bold");
    // A null QString compares equal to the empty tooltip or title that Qt returns, so one value
    // serves both "no caption to check" and "no tooltip expected".
    const QString none;
    QTest::newRow("Frame1") << "Frame1"
                            << "Kandidaten für Suchen und Ersetzen ..." << none << true;
    QTest::newRow("Frame2") << "Frame2"
                            << "Steuerung" << none << true;
    QTest::newRow("Liste") << "Liste" << none
                           << "Relevante Dateien hier hineinziehen, Doppelklick = Edit" << false;
    QTest::newRow("Btn1") << "Btn1"
                          << "&Alle auswählen" << none << false;
    QTest::newRow("Btn2") << "Btn2"
                          << "&Keine Auswahl" << none << false;
    QTest::newRow("Btn3") << "Btn3"
                          << "Auswahl &umkehren" << none << false;
    QTest::newRow("Btn0") << "Btn0"
                          << "Liste l&öschen" << none << false;
    QTest::newRow("Label14") << "Label14"
                             << "Suche in" << none << false;
    QTest::newRow("ModeOpt0") << "ModeOpt0"
                              << "&Text" << none << false;
    QTest::newRow("ModeOpt1") << "ModeOpt1"
                              << "&HTML" << none << false;
    // The caption is compared character for character, so the run of spaces must match exactly.
    // The same holds for SameCaseChk below.
    QTest::newRow("ModeOpt2") << "ModeOpt2"
                              << "Te&xt+HTML     nach" << none << false;
    QTest::newRow("ModeOpt3") << "ModeOpt3"
                              << "Si&chtbarer Text" << none << false;
    QTest::newRow("SucheText") << "SucheText" << none
                               << "Geben Sie hier den zu suchenden Text ein ..." << false;
    QTest::newRow("SameCaseChk") << "SameCaseChk"
                                 << "bei gleicher &Schreibweise            und ersetze durch"
                                 << none << false;
    QTest::newRow("ErsetzeText")
        << "ErsetzeText" << none
        << "Geben Sie hier den Text ein, durch den der gesuchte ersetzt werden soll ..." << false;
    QTest::newRow("NearText") << "NearText" << none
                              << "Tragen Sie hier ggf. ein weiteres Suchkriterium ein ..." << false;
    // Btn8 is the only button marked bold. The two frames are the only other bold rows.
    QTest::newRow("Btn8") << "Btn8"
                          << "Er&setzen"
                          << "Ersetzt in den angekreuzten Dateien (Strg+Eingabe)" << true;
    QTest::newRow("Btn4") << "Btn4"
                          << "&Log öffnen" << none << false;
    // The raw text is compared with both ampersands in place, because the "text" property holds
    // the caption before Qt renders the access-key underline.
    QTest::newRow("Btn5") << "Btn5"
                          << "&Log l&öschen" << none << false;
    QTest::newRow("Btn6") << "Btn6"
                          << "&Opt. öffnen" << none << false;
    QTest::newRow("Btn25") << "Btn25"
                           << "&Info" << none << false;
    QTest::newRow("Btn10") << "Btn10"
                           << "&Hilfe" << none << false;
    QTest::newRow("Btn9") << "Btn9"
                          << "&Ende" << none << false;
    QTest::newRow("Btn27") << "Btn27"
                           << "&Rückgängig" << none << false;
    QTest::newRow("KeepDateChk") << "KeepDateChk"
                                 << "Datum &beibehalten" << none << false;
    QTest::newRow("FindButton") << "FindButton"
                                << "&Finden" << none << false;
    QTest::newRow("WholeWordsChk") << "WholeWordsChk"
                                   << "Ganze &Wörter" << none << false;
    QTest::newRow("PatternChk") << "PatternChk"
                                << "Such&muster"
                                << "Der Suchtext ist ein regulärer Ausdruck (PCRE2); in der "
                                   "Ersetzung steht $1 für die erste Gruppe in Klammern und $0 "
                                   "für den ganzen Fund."
                                << false;
    QTest::newRow("KeepCaseChk")
        << "KeepCaseChk"
        << "Groß-/Klei&nschreibung erhalten"
        << "Die Ersetzung übernimmt die Schreibweise jedes Fundes: ganz in Großbuchstaben, ganz in "
           "Kleinbuchstaben oder mit großem Anfangsbuchstaben; ein anders geschriebener Fund "
           "bekommt sie wie eingegeben. Nicht zusammen mit »bei gleicher Schreibweise«."
        << false;
    QTest::newRow("Image1")
        << "Image1" << none
        << "Klicken Sie hier, um noch mehr interessante Vobix-Programme kennenzulernen ..."
        << false;
  }

  // Runs once per data row with a fresh harness, so no earlier row's changes can leak into this
  // one.
  void ControlsCarryTheirCaptionsAndTips() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, toolTip);
    QFETCH(bool, bold);
    WindowHarness harness;
    QWidget* control = harness.Control<QWidget>(name);
    QVERIFY(control != nullptr);
    // Group boxes keep their caption in title(), not in a "text" property, so they are handled
    // separately. Other widgets read "text" through the property system, so one comparison covers
    // buttons, labels and check boxes alike.
    if (auto* frame = qobject_cast<QGroupBox*>(control)) {
      QCOMPARE(frame->title(), caption);
    } else if (!caption.isEmpty()) {
      // A widget without a "text" property yields an invalid QVariant and an empty string. That is
      // why rows with no caption skip this comparison.
      QCOMPARE(control->property("text").toString(), caption);
    }
    QCOMPARE(control->toolTip(), toolTip);
    // font() returns the resolved font, so boldness inherited from a parent frame counts as bold
    // here.
    QCOMPARE(control->font().bold(), bold);
  }

  // The controls added to the design each take an access key that no other control of the
  // window uses, so Alt with that key reaches exactly one control.
  void AddedControlsTakeAccessKeysOfTheirOwn() {
    WindowHarness harness;
    // These names are checked only against the map built below. That map counts every button of
    // the window, including these.
    const QStringList added = {"PreviewButton", "FindButton", "Btn27",      "KeepDateChk",
                               "WholeWordsChk", "ModeOpt3",   "PatternChk", "KeepCaseChk"};
    // Captures the character that follows an ampersand, provided it is not another ampersand. For
    // example, "Such&muster" gives m.
    static const QRegularExpression accessKey(QStringLiteral("&([^&])"));
    QMap<QChar, QStringList> users;  // key -> the controls whose captions name it
    // globalMatch records every marked key in a caption, lowercased. "&Log l&öschen" therefore
    // registers Btn5 under both l and ö.
    for (const QAbstractButton* button : harness.Window().findChildren<QAbstractButton*>()) {
      QRegularExpressionMatchIterator keys = accessKey.globalMatch(button->text());
      while (keys.hasNext()) users[keys.next().captured(1).at(0).toLower()] << button->objectName();
    }
    // Only the first key of each added caption is checked. The map entry must hold exactly that
    // one name; any other button marking the same key, in either case, lengthens the list and
    // fails the comparison. For example, KeepCaseChk's n must map to {"KeepCaseChk"}.
    for (const QString& name : added) {
      const QString caption = harness.Control<QAbstractButton>(name)->text();
      const QRegularExpressionMatch key = accessKey.match(caption);
      QVERIFY2(key.hasMatch(), qPrintable(name + QStringLiteral(" has no access key")));
      QCOMPARE(users.value(key.captured(1).at(0).toLower()), QStringList{name});
    }
  }

  // Gathers the "index" property of every button named Btn…, whatever the suffix. A button lacking
  // the property reads as 0 through toInt().
  void ButtonIndexesAreTheCommandNumbers() {
    WindowHarness harness;
    QList<int> indexes;
    for (const QAbstractButton* button : harness.Window().findChildren<QAbstractButton*>()) {
      if (button->objectName().startsWith(QStringLiteral("Btn"))) {
        indexes << button->property("index").toInt();
      }
    }
    // Sorting removes any dependence on child order. The exact list then proves there are no
    // duplicates and that 7, 11 to 24 and 26 are absent.
    std::sort(indexes.begin(), indexes.end());
    QCOMPARE(indexes, QList<int>({0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 25, 27}));
  }

  // Follows nextInFocusChain from Liste and keeps only the first visit to each expected name.
  // Widgets in between are ignored, so only the relative order of the listed controls is asserted.
  void TabOrderRunsFromTheListToTheEndButton() {
    WindowHarness harness;
    Form1& window = harness.Window();
    const QStringList expected = {
        "Liste",     "Btn1",        "Btn2",        "Btn3",          "Btn0",       "ModeOpt0",
        "ModeOpt1",  "ModeOpt2",    "ModeOpt3",    "WholeWordsChk", "PatternChk", "KeepCaseChk",
        "SucheText", "SameCaseChk", "ErsetzeText", "NearChk",       "NearSlider", "NearText",
        "Btn8",      "Btn4",        "Btn5",        "Btn6",          "Btn25",      "Btn10",
        "Btn9",      "Btn27",       "KeepDateChk"};
    QStringList chain;
    QWidget* widget = harness.Control<QWidget>(QStringLiteral("Liste"));
    // The focus chain is circular. The 200-step cap ends the walk if some expected control is
    // never reached, and the comparison then fails on the shorter chain.
    for (int steps = 0; steps < 200 && chain.size() < expected.size(); ++steps) {
      if (expected.contains(widget->objectName()) && !chain.contains(widget->objectName())) {
        chain << widget->objectName();
      }
      widget = widget->nextInFocusChain();
    }
    QCOMPARE(chain, expected);
    // Frames, label, progress bar, image and status widget must refuse focus, so tabbing never
    // stops on them.
    for (const char* still : {"Frame1", "Frame2", "Frame3", "Frame4", "Frame5", "Frame6", "Frame7",
                              "Label14", "Bar", "Image1", "Status"}) {
      QCOMPARE(window.findChild<QWidget*>(still)->focusPolicy(), Qt::NoFocus);
    }
  }

  // The window starts in Text+HTML mode with radius 200. The proximity box is enabled but
  // unticked, so its slider and term field stay disabled until it is ticked.
  void StartUpSetsTitleModeRadiusAndFocus() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    Form1& window = harness.LoadedWindow();
    QCOMPARE(window.windowTitle(), QStringLiteral("Tagfeger"));
    QVERIFY(window.isVisible());
    QVERIFY(harness.Control<QRadioButton>(QStringLiteral("ModeOpt2"))->isChecked());
    QCOMPARE(window.CurrentMode(), ReplaceMode::ModeTextHtml);
    QCOMPARE(window.NearRadius(), 200);
    QCOMPARE(harness.Control<QCheckBox>(QStringLiteral("NearChk"))->text(),
             QStringLiteral("falls in der Nähe (Umkreis: 200 Z.)  von"));
    QVERIFY(window.NearEnabled());
    QVERIFY(!window.NearTicked() && !window.SameCaseTicked());
    QVERIFY(!harness.Control<QSlider>(QStringLiteral("NearSlider"))->isEnabled());
    QVERIFY(!harness.Control<QPlainTextEdit>(QStringLiteral("NearText"))->isEnabled());
    QVERIFY(window.SearchText().empty() && window.ReplaceText().empty() &&
            window.NearTermText().empty());
    // Panel 1 counts the files in the list, which is empty at start-up. Panel 2 stays blank.
    QCOMPARE(harness.PanelText(1), QStringLiteral("0 Dateien"));
    QCOMPARE(harness.PanelText(2), QString());
    // Accepting values at or below 0 covers both a bar left at 0 and one reset by
    // QProgressBar::reset(), which sets the value to one below the minimum, here -1.
    QVERIFY(harness.Control<QProgressBar>(QStringLiteral("Bar"))->value() <= 0);
    QCOMPARE(window.focusWidget(), harness.Control<QWidget>(QStringLiteral("Liste")));
    // SkipFirstStartWarning keeps the one-time box away, so no message box may appear at all.
    QVERIFY(harness.MessageBoxes().empty());
  }

  // Without SkipFirstStartWarning, loading shows the one-time warning. The callback runs when the
  // harness intercepts that box and records whether the window was already visible at that moment.
  void FirstStartShowsTheWarningOverTheVisibleWindowOnce() {
    WindowHarness harness;
    bool visibleDuringWarning = false;
    harness.OnNextMessageBox([&] { visibleDuringWarning = harness.Window().isVisible(); });
    harness.LoadedWindow();
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{1});
    const MessageBoxRequest& box = harness.MessageBoxes()[0];
    QCOMPARE(box.text, FirstStartWarningText());
    // Paragraphs in the warning text are separated by double carriage returns, and both ends are
    // checked literally.
    QVERIFY(box.text.starts_with(
        "BITTE UNBEDINGT LESEN - dieser Dialog erscheint nur ein einziges Mal!\r\r"
        "Dieses Programm wurde"));
    QVERIFY(box.text.ends_with(
        "Bitte beherzigen Sie diesen Vorschlag, auch wenn sich die letzten Läufe mit der "
        "Schaltfläche »Rückgängig« (bzw. mit tagfeger-cli --undo) zurücknehmen lassen, solange "
        "die Dateien seither nicht geändert wurden.\r\rEventuelle Fragen und Anregungen zu diesem "
        "Produkt werden unter "
        "der E-Mail-Adresse feedback@vobix.example gerne angenommen."));
    QCOMPARE(box.title, std::string("Tagfeger"));
    QCOMPARE(box.icon, MessageIcon::Warning);
    QCOMPARE(box.buttons, ButtonSet::Ok);
    QVERIFY(visibleDuringWarning);
    // After the warning, the test expects this settings key to be written with the program's
    // version string.
    QCOMPARE(harness.Settings()->value(QStringLiteral("Tagfeger/ShowOnceWarning")).toString(),
             QStringLiteral("4.5.114"));
  }

  // The accessors must return what the controls hold at the moment of the call. Typing " alt ",
  // Return and "x" gives " alt \nx", so line breaks and surrounding spaces are kept.
  void InputsAreReadFromTheControlsAtEachCall() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    Form1& window = harness.LoadedWindow();
    harness.Type(QStringLiteral("SucheText"), QStringLiteral(" alt "));
    QTest::keyClick(harness.Control<QWidget>(QStringLiteral("SucheText")), Qt::Key_Return);
    harness.Type(QStringLiteral("SucheText"), QStringLiteral("x"));
    harness.Type(QStringLiteral("ErsetzeText"), QStringLiteral("<b>"));
    harness.Click(QStringLiteral("SameCaseChk"));
    harness.Click(QStringLiteral("NearChk"));
    harness.Type(QStringLiteral("NearText"), QStringLiteral("nah"));
    QCOMPARE(window.SearchText(), std::string(" alt \nx"));
    QCOMPARE(window.ReplaceText(), std::string("<b>"));
    QCOMPARE(window.NearTermText(), std::string("nah"));
    QVERIFY(window.SameCaseTicked());
    QVERIFY(window.NearTicked());
    // HTML mode disables the proximity box but leaves its tick untouched.
    harness.Click(QStringLiteral("ModeOpt1"));
    QCOMPARE(window.CurrentMode(), ReplaceMode::ModeHtml);
    QVERIFY(!window.NearEnabled());
    QVERIFY(window.NearTicked());  // still ticked, without effect outside text and HTML mode
  }

  // The term field's background follows its enabled state. It uses the window colour while
  // disabled and the search field's colour while enabled.
  void ProximityControlsFollowTheModeAndTheBox() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    Form1& window = harness.LoadedWindow();
    auto* slider = harness.Control<QSlider>(QStringLiteral("NearSlider"));
    auto* term = harness.Control<QPlainTextEdit>(QStringLiteral("NearText"));
    const QColor searchColour = harness.Control<QPlainTextEdit>(QStringLiteral("SucheText"))
                                    ->palette()
                                    .color(QPalette::Base);
    const QColor windowColour = window.palette().color(QPalette::Window);
    // If the two colours were equal, the later comparisons could not tell the two states apart.
    QVERIFY(searchColour != windowColour);
    QCOMPARE(term->palette().color(QPalette::Base), windowColour);

    harness.Click(QStringLiteral("NearChk"));
    QVERIFY(slider->isEnabled() && term->isEnabled());
    QCOMPARE(term->palette().color(QPalette::Base), searchColour);

    // Text-only mode disables the box, slider and term field even though the box stays ticked.
    harness.Click(QStringLiteral("ModeOpt0"));
    QVERIFY(!window.NearEnabled() && !slider->isEnabled() && !term->isEnabled());
    QCOMPARE(term->palette().color(QPalette::Base), windowColour);
    // Clicking the disabled box leaves its tick unchanged.
    harness.Click(QStringLiteral("NearChk"));  // disabled: the click changes nothing
    QVERIFY(window.NearTicked());

    // Returning to Text+HTML re-enables everything, because the box is still ticked.
    harness.Click(QStringLiteral("ModeOpt2"));
    QVERIFY(window.NearEnabled() && slider->isEnabled() && term->isEnabled());
    QCOMPARE(term->palette().color(QPalette::Base), searchColour);
  }

  // Starting from 200, PageUp moves up one page step to 400 and Left moves down one single step to
  // 399. End reaches the maximum, 2000, and Home the minimum, 1. The caption is checked after each
  // key, so it must follow every value change.
  void SliderChangesTheCaptionAtOnce() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    // The box is ticked first, because the slider is disabled while it is unticked.
    harness.Click(QStringLiteral("NearChk"));
    auto* slider = harness.Control<QSlider>(QStringLiteral("NearSlider"));
    auto* box = harness.Control<QCheckBox>(QStringLiteral("NearChk"));
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_PageUp);
    QCOMPARE(box->text(), QStringLiteral("falls in der Nähe (Umkreis: 400 Z.)  von"));
    QTest::keyClick(slider, Qt::Key_Left);
    QCOMPARE(box->text(), QStringLiteral("falls in der Nähe (Umkreis: 399 Z.)  von"));
    QTest::keyClick(slider, Qt::Key_End);
    QCOMPARE(box->text(), QStringLiteral("falls in der Nähe (Umkreis: 2000 Z.)  von"));
    QTest::keyClick(slider, Qt::Key_Home);
    QCOMPARE(harness.Window().NearRadius(), 1);
  }

  // Focus is moved to SucheText before each click, so every check shows that the button itself
  // returns focus to Liste.
  void ListButtonsFocusTheEmptyList() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    for (const int button : {0, 1, 2, 3}) {
      harness.Click(QStringLiteral("SucheText"));
      harness.ClickButton(button);
      QCOMPARE(QApplication::focusWidget(), harness.Control<QWidget>(QStringLiteral("Liste")));
    }
    // With an empty list, none of the four buttons changes the file count.
    QCOMPARE(harness.PanelText(1), QStringLiteral("0 Dateien"));
  }

  // Clicking Info twice must leave exactly one visible top-level widget named InfoFormFreeware.
  void AboutDialogOpensOnceFromInfo() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.ClickButton(25);
    harness.ClickButton(25);
    QList<QWidget*> dialogs;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == QStringLiteral("InfoFormFreeware") && widget->isVisible()) {
        dialogs << widget;
      }
    }
    QCOMPARE(dialogs.size(), 1);
    QCOMPARE(dialogs[0]->windowTitle(), QStringLiteral("Info über Tagfeger"));
    // Deleting the dialog keeps it out of the top-level widgets that later slots see within the
    // same application.
    delete dialogs[0];
  }
};

}  // namespace tagfeger

// QTEST_MAIN creates the application and runs each private slot in declaration order, with each
// _data slot supplying the rows for its namesake.
QTEST_MAIN(tagfeger::Form1ControlsTest)
#include "form1_controls_test.moc"
