// The pattern switch as a user meets it: a pattern that cannot be used is named under the
// search box while it is typed and refused by "Er&setzen" and "&Vorschau"; a corrected one
// previews and replaces with its groups; the options file's limits fail a runaway pattern's
// file; the switch is remembered.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include "window_harness.h"

namespace tagfeger {
namespace {

// Reads the whole log as UTF-8, or gives an empty string when the log cannot be opened, so a check
// that the log lacks some text also passes when no log has been written.
QString LogText(const WindowHarness& harness) {
  QFile log(harness.LogPath());
  return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

}  // namespace

// Drives a real window through the harness. Each test makes its own harness, and so its own files
// and settings. Each one that needs the loaded window calls SkipFirstStartWarning before
// LoadedWindow.
class Form1PatternTest : public QObject {
  Q_OBJECT

 private:
  // Looked up afresh on each call. The label is hidden while no pattern problem stands, and its
  // text is then empty.
  static QLabel* Message(WindowHarness& harness) {
    return harness.Control<QLabel>(QStringLiteral("PatternMessage"));
  }

  // The box emptied as a user empties it, then `text` typed.
  static void Retype(WindowHarness& harness, const QString& name, const QString& text) {
    auto* box = harness.Control<QPlainTextEdit>(name);
    box->setFocus();
    // Ctrl+A and Delete empty the box by keys, as a user would, instead of through clear(). The
    // check that runs while typing then sees every step.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
  }

  // nullptr while no preview dialog exists; the tests use that to prove a refused preview opened
  // none.
  static QDialog* PreviewDialog(WindowHarness& harness) {
    return harness.Control<QDialog>(QStringLiteral("PreviewDialog"));
  }

  // Until the command under way has ended: "Sto&pp" reads "Er&setzen" again.
  static bool Idle(WindowHarness& harness) {
    // Button 8 is the one ClickButton(8) presses. Its caption changes while a command runs, so
    // comparing the caption tells when that command has ended; QTRY_VERIFY polls this.
    return harness.Control<QAbstractButton>(QStringLiteral("Btn8"))->text() ==
           QStringLiteral("Er&setzen");
  }

  // Column 1 of row `row` in the file list. With Qt::ToolTipRole it gives the longer explanation
  // behind a short result such as a failure.
  static QString ResultOf(WindowHarness& harness, int row, int role = Qt::DisplayRole) {
    const QAbstractItemModel* model = harness.Control<QTreeView>(QStringLiteral("Liste"))->model();
    return model->index(row, 1).data(role).toString();
  }

 private slots:
  void InvalidPatternIsNamedAndRefusedUntilItIsCorrected() {
    WindowHarness harness;
    const QByteArray original("<p>Firma Alpha und Firma Beta</p>\r\n");
    harness.WriteFile("site/firmen.htm", original);
    harness.SkipFirstStartWarning();
    Form1& window = harness.LoadedWindow();
    harness.DropFolder(QStringLiteral("site"));
    harness.Click(QStringLiteral("PatternChk"));
    QVERIFY(window.PatternTicked());
    QVERIFY(Message(harness)->isHidden());

    // "(abc" has four characters, and the missing ')' is noticed one past its end, hence "Zeichen
    // 5" in the expected message.
    harness.Type(QStringLiteral("SucheText"), QStringLiteral("(abc"));
    QLabel* message = Message(harness);
    QVERIFY(message->isVisible());
    QCOMPARE(message->text(),
             QStringLiteral("Das Suchmuster ist ungültig: missing closing parenthesis (bei "
                            "Zeichen 5)"));
    // Right under the search box, as wide as it, and above the case box, which stays put.
    const QRect box = harness.Control<QWidget>(QStringLiteral("SucheText"))->geometry();
    const QRect caseBox = harness.Control<QWidget>(QStringLiteral("SameCaseChk"))->geometry();
    // Strictly between the search box and the case box, left-aligned with the box and at least one
    // text line tall, so the message is never clipped or overlapping.
    QVERIFY(message->geometry().top() > box.bottom());
    QVERIFY(message->geometry().bottom() < caseBox.top());
    QCOMPARE(message->geometry().left(), box.left());
    QCOMPARE(message->width(), box.width());
    QVERIFY(message->height() >= message->fontMetrics().height());

    // "Er&setzen" shows the message in its box and writes nothing, not even the log's lines.
    harness.Type(QStringLiteral("ErsetzeText"), QStringLiteral("Company $1"));
    // The refused run still counts as finished, which is why RunsFinished reaches 1 although
    // nothing is written.
    harness.ClickButton(8);
    QTRY_COMPARE(harness.RunsFinished(), 1);
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(harness.MessageBoxes().back().text), message->text());
    QCOMPARE(harness.MessageBoxes().back().icon, MessageIcon::Critical);
    QCOMPARE(harness.ReadFile("site/firmen.htm"), original);
    // Checks that the log has no line with the search text. Since LogText gives an empty string
    // when no log exists, this holds either way.
    QVERIFY(!LogText(harness).contains(QStringLiteral("(abc")));
    QVERIFY(harness.Control<QDialog>(QStringLiteral("RunReport")) == nullptr);

    // "&Vorschau" likewise, and opens no dialog after the box.
    harness.Click(QStringLiteral("PreviewButton"));
    // QTRY because the preview's refusal may arrive later than the click returns.
    QTRY_COMPARE(harness.MessageBoxes().size(), std::size_t{2});
    QCOMPARE(QString::fromStdString(harness.MessageBoxes().back().text), message->text());
    QTRY_VERIFY(Idle(harness));
    // Lets any queued event run, so a dialog that a refused preview opened late would exist before
    // the check for none.
    QCoreApplication::processEvents();
    QVERIFY(PreviewDialog(harness) == nullptr);

    // Corrected, the message goes and the search box has its whole height again.
    Retype(harness, QStringLiteral("SucheText"), QStringLiteral("Firma (\\w+)"));
    QVERIFY(message->isHidden());
    QCOMPARE(harness.Control<QWidget>(QStringLiteral("SucheText"))->geometry().bottom(),
             message->geometry().bottom());

    harness.Click(QStringLiteral("PreviewButton"));
    QTRY_VERIFY(PreviewDialog(harness) != nullptr && PreviewDialog(harness)->isVisible());
    auto* files = PreviewDialog(harness)->findChild<QTreeWidget*>(QStringLiteral("PreviewFiles"));
    QCOMPARE(files->topLevelItemCount(), 1);
    QVERIFY(files->topLevelItem(0)->text(0).endsWith(QStringLiteral("firmen.htm")));
    // Two occurrences: "Firma Alpha" and "Firma Beta", each matching "Firma (\w+)".
    QCOMPARE(files->topLevelItem(0)->text(1), QStringLiteral("2"));
    // Rejecting the preview closes it without replacing, so the file stays unchanged.
    PreviewDialog(harness)->reject();
    QCOMPARE(harness.ReadFile("site/firmen.htm"), original);

    harness.ClickButton(8);
    QTRY_COMPARE(harness.RunsFinished(), 2);
    // "$1" brings back the captured word: "Firma Alpha" becomes "Company Alpha". The trailing CRLF
    // is kept as it was.
    QCOMPARE(harness.ReadFile("site/firmen.htm"),
             QByteArray("<p>Company Alpha und Company Beta</p>\r\n"));
    // The valid run adds no message box to the two from the refusals.
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{2});
    QVERIFY(LogText(harness).contains(QStringLiteral("Suche als Muster (regulärer Ausdruck)")));
  }

  // Each text is checked as the run would use it; the proximity term only where it applies.
  // The switch is ticked last: ticking it checks what was typed before.
  void EachTextIsCheckedWhereTheRunWouldUseIt_data() {
    QTest::addColumn<bool>("pattern");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("near");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("nearTerm");
    QTest::addColumn<QString>("shown");  // the message's start; empty: none
    // An unclosed character class makes the search itself invalid.
    QTest::newRow("search") << true << "ModeOpt2" << false << "a[b"
                            << ""
                            << ""
                            << "Das Suchmuster ist ungültig: ";
    // "(a)" has only group 1, so "$2" refers to a group that does not exist.
    QTest::newRow("replacement naming a group the pattern lacks")
        << true << "ModeOpt2" << false << "(a)"
        << "x$2"
        << ""
        << "Die Ersetzung passt nicht zum Suchmuster: ";
    // "b)" has an unmatched ')'. It is checked because the proximity box is ticked and mode 2 is
    // chosen.
    QTest::newRow("proximity term where it applies")
        << true << "ModeOpt2" << true << "a"
        << ""
        << "b)"
        << "Der Begriff für ''nach'' ist als Suchmuster ungültig: ";
    // The same bad term stands in the box, but with the box unticked it is not checked and no
    // message shows.
    QTest::newRow("proximity term of an unticked box") << true << "ModeOpt2" << false << "a"
                                                       << ""
                                                       << "b)"
                                                       << "";
    QTest::newRow("proximity term outside text and HTML mode") << true << "ModeOpt1" << true << "a"
                                                               << ""
                                                               << "b)"
                                                               << "";
    // The named group "e" and group 1 both exist, so "${e}$1" is accepted.
    QTest::newRow("valid pattern with groups") << true << "ModeOpt3" << false << "(\\d+) (?<e>Euro)"
                                               << "${e}$1"
                                               << ""
                                               << "";
    // With the switch off, "a[b" is plain text and nothing is checked.
    QTest::newRow("switch off: plain text") << false << "ModeOpt2" << false << "a[b"
                                            << ""
                                            << ""
                                            << "";
  }

  void EachTextIsCheckedWhereTheRunWouldUseIt() {
    QFETCH(bool, pattern);
    QFETCH(QString, mode);
    QFETCH(bool, near);
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    QFETCH(QString, nearTerm);
    QFETCH(QString, shown);
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    if (near) harness.Click(QStringLiteral("NearChk"));
    if (!nearTerm.isEmpty()) {
      // Typed while the box can take it; the mode comes afterwards.
      if (!near) harness.Click(QStringLiteral("NearChk"));
      harness.Type(QStringLiteral("NearText"), nearTerm);
      if (!near) harness.Click(QStringLiteral("NearChk"));
    }
    harness.Click(mode);
    harness.Type(QStringLiteral("SucheText"), search);
    harness.Type(QStringLiteral("ErsetzeText"), replacement);
    // Before the switch is ticked no message shows, whatever was typed. Ticking it in the next
    // step is what triggers the check.
    QVERIFY(Message(harness)->isHidden());
    if (pattern) harness.Click(QStringLiteral("PatternChk"));
    const QString text = Message(harness)->text();
    QCOMPARE(Message(harness)->isVisible(), !shown.isEmpty());
    if (shown.isEmpty()) {
      QCOMPARE(text, QString());
    } else {
      // A message names the position at its end, in the form "(bei Zeichen n)", hence the closing
      // ')'.
      QVERIFY2(text.startsWith(shown) && text.endsWith(QLatin1Char(')')), qPrintable(text));
    }
  }

  // Unticked, the message goes and the same text is replaced as plain text.
  void SwitchingOffHidesTheMessageAndSearchesPlainText() {
    WindowHarness harness;
    harness.WriteFile("site/a.htm", "<p>f(abc und f(abc</p>");
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.DropFolder(QStringLiteral("site"));
    // Measured before the switch is ticked. A shown message takes height from the search box, as
    // the next check proves.
    const int searchHeight = harness.Control<QWidget>(QStringLiteral("SucheText"))->height();
    harness.Click(QStringLiteral("PatternChk"));
    harness.Type(QStringLiteral("SucheText"), QStringLiteral("(abc"));
    harness.Type(QStringLiteral("ErsetzeText"), QStringLiteral("(xyz"));
    QVERIFY(Message(harness)->isVisible());
    QVERIFY(harness.Control<QWidget>(QStringLiteral("SucheText"))->height() < searchHeight);

    harness.Click(QStringLiteral("PatternChk"));
    QVERIFY(Message(harness)->isHidden());
    QCOMPARE(Message(harness)->text(), QString());
    QCOMPARE(harness.Control<QWidget>(QStringLiteral("SucheText"))->height(), searchHeight);
    harness.ClickButton(8);
    QTRY_COMPARE(harness.RunsFinished(), 1);
    // As plain text, "(abc" matches literally twice, and "(xyz" is put in literally.
    QCOMPARE(harness.ReadFile("site/a.htm"), QByteArray("<p>f(xyz und f(xyz</p>"));
  }

  // The message stays under the box, which grows with the window while the case box moves.
  void TheMessageFollowsTheSearchBoxWhenTheWindowGrows() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    Form1& window = harness.LoadedWindow();
    harness.Click(QStringLiteral("PatternChk"));
    // A quantifier whose minimum exceeds its maximum; the test expects it to be named.
    harness.Type(QStringLiteral("SucheText"), QStringLiteral("a{2,1}"));
    QLabel* message = Message(harness);
    QVERIFY(message->isVisible());
    const QRect before = harness.Control<QWidget>(QStringLiteral("SucheText"))->geometry();
    // The window grows by 150 wide and 300 high; only the search box is expected to take the extra
    // height.
    window.resize(window.width() + 150, window.height() + 300);
    QCoreApplication::processEvents();
    const QRect box = harness.Control<QWidget>(QStringLiteral("SucheText"))->geometry();
    const QRect caseBox = harness.Control<QWidget>(QStringLiteral("SameCaseChk"))->geometry();
    QVERIFY(box.height() > before.height());
    QVERIFY(message->geometry().top() > box.bottom());
    QVERIFY(message->geometry().bottom() < caseBox.top());
    QCOMPARE(message->width(), box.width());
  }

  // The limits of options.ini, section [Patterns], reach the window's runs; an edit counts
  // from the next run on.
  void TheOptionsFilesLimitsFailARunawayPatternsFile() {
    WindowHarness harness;
    // Twenty-four 'a's then 'c' give no 'b' to end a match there. "(a|aa)+b" can split those a's
    // into ones and twos in 75025 ways, and the test expects trying them to exceed
    // MatchLimit=1000. Only the final "ab" matches.
    const QByteArray original = QByteArray(24, 'a') + "c ab";
    harness.WriteFile("site/a.htm", original);
    QFile options(harness.OptionsPath());
    QVERIFY(options.open(QIODevice::WriteOnly));
    // The options file is written with CRLF line ends.
    options.write("[Patterns]\r\nMatchLimit=1000\r\n");
    options.close();
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.DropFolder(QStringLiteral("site"));
    harness.Click(QStringLiteral("PatternChk"));
    harness.Type(QStringLiteral("SucheText"), QStringLiteral("(a|aa)+b"));
    harness.Type(QStringLiteral("ErsetzeText"), QStringLiteral("X"));
    harness.ClickButton(8);
    QTRY_COMPARE(harness.RunsFinished(), 1);
    QCOMPARE(harness.ReadFile("site/a.htm"), original);
    // The file fails as a whole and stays byte for byte as it was.
    QCOMPARE(ResultOf(harness, 0), QStringLiteral("fehlgeschlagen: Suchmuster zu aufwendig"));
    QVERIFY2(ResultOf(harness, 0, Qt::ToolTipRole).contains(QStringLiteral("MatchLimit")),
             qPrintable(ResultOf(harness, 0, Qt::ToolTipRole)));
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{1});
    QVERIFY(QString::fromStdString(harness.MessageBoxes()[0].text)
                .contains(QStringLiteral("(Grenze MatchLimit im Abschnitt [Patterns]")));

    // Truncating the file to empty takes the limit away. The next run reads the file again,
    // replaces the single "ab" with "X" and reports one change.
    QVERIFY(options.open(QIODevice::WriteOnly | QIODevice::Truncate));
    options.close();
    harness.ClickButton(8);
    QTRY_COMPARE(harness.RunsFinished(), 2);
    QCOMPARE(harness.ReadFile("site/a.htm"), QByteArray(24, 'a') + "c X");
    QCOMPARE(ResultOf(harness, 0), QStringLiteral("verändert (1)"));
  }

  void TheSwitchIsRememberedFromOneStartToTheNext() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    // The stored "1" is read at load, so the box starts ticked. Each click then writes "0" or "1"
    // back at once.
    harness.Settings()->setValue(QStringLiteral("Tagfeger/Pattern"), QStringLiteral("1"));
    Form1& window = harness.LoadedWindow();
    QVERIFY(harness.Control<QCheckBox>(QStringLiteral("PatternChk"))->isChecked());
    QVERIFY(window.PatternTicked());
    harness.Click(QStringLiteral("PatternChk"));
    QVERIFY(!window.PatternTicked());
    QCOMPARE(harness.Settings()->value(QStringLiteral("Tagfeger/Pattern")).toString(),
             QStringLiteral("0"));
    harness.Click(QStringLiteral("PatternChk"));
    QCOMPARE(harness.Settings()->value(QStringLiteral("Tagfeger/Pattern")).toString(),
             QStringLiteral("1"));
  }
};

}  // namespace tagfeger

QTEST_MAIN(tagfeger::Form1PatternTest)
#include "form1_pattern_test.moc"
