// The replace run on its worker, as the window shows it: the window stays responsive while a
// file is being replaced, refuses what would disturb the run, shows the run's questions and
// follows the settings changed meanwhile.
#include <QAbstractButton>
#include <QDialog>
#include <QEvent>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <functional>

#include "paused_file_operations.h"
#include "window_harness.h"

namespace tagfeger {
namespace {

// Counts the paint events of one widget that arrive while `when` holds.
class PaintCounter : public QObject {
 public:
  PaintCounter(QWidget& widget, std::function<bool()> when) : when_(std::move(when)) {
    widget.installEventFilter(this);
  }
  [[nodiscard]] int Count() const { return count_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && when_()) ++count_;
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<bool()> when_;
  int count_ = 0;
};

QStringList LogLines(const WindowHarness& harness) {
  QFile log(harness.LogPath());
  if (!log.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

}  // namespace

class Form1RunTest : public QObject {
  Q_OBJECT

 private:
  // Three listed files, searched for "alt" to become "neu" in whole-document mode. The run
  // takes the last row (c.php) first and is held in the middle of it.
  static void StartHeldRun(WindowHarness& harness, PausedFileOperations& files) {
    harness.WriteFile("site/a.htm", "<p>alt</p><a href=\"alt.htm\">alt</a>");
    harness.WriteFile("site/b.html", "<p>Alt und alt</p>");
    harness.WriteFile("site/sub/c.php", "<?php echo 'alt'; ?>");
    files.PauseAt(harness.FilePath("site/sub/c.php").toStdString());
    harness.UseFileOperations(files);
    harness.ReadyToReplace(QStringLiteral("site"), QStringLiteral("alt"), QStringLiteral("neu"));
    harness.ClickButton(8);
  }

  static void ClickCheckBox(WindowHarness& harness, int row) {
    auto* list = harness.Control<QTreeView>(QStringLiteral("Liste"));
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(rect.left() + rect.height() / 2 + 2, rect.center().y()));
  }

  static void ClickHeader(WindowHarness& harness) {
    QHeaderView* header = harness.Control<QTreeView>(QStringLiteral("Liste"))->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 20, header->height() / 2));
  }

 private slots:
  // Alt+S belongs to "Er&setzen" and "bei gleicher &Schreibweise" alike and only moves the
  // focus; Ctrl+Return runs, also from a text box that would take Return as a line break, and
  // so does Ctrl+Enter on the keypad. The button's tooltip names the key.
  void CtrlReturnRunsFromATextBox() {
    WindowHarness harness;
    harness.WriteFile("site/a.htm", "<p>alt</p>");
    harness.ReadyToReplace(QStringLiteral("site"), QStringLiteral("alt"), QStringLiteral("neu"));
    auto* search = harness.Control<QPlainTextEdit>(QStringLiteral("SucheText"));
    search->setFocus();
    QTest::keyClick(search, Qt::Key_Return, Qt::ControlModifier);
    QTRY_COMPARE(harness.RunsFinished(), 1);
    QCOMPARE(harness.ReadFile("site/a.htm"), QByteArray("<p>neu</p>"));
    QCOMPARE(search->toPlainText(), QStringLiteral("alt"));
    // The report has taken the keys; the user closes it and is back in the window.
    for (QDialog* dialog : harness.Window().findChildren<QDialog*>()) dialog->close();
    harness.Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&harness.Window()));

    search->clear();
    harness.Type(QStringLiteral("SucheText"), QStringLiteral("neu"));
    auto* replacement = harness.Control<QPlainTextEdit>(QStringLiteral("ErsetzeText"));
    replacement->clear();
    harness.Type(QStringLiteral("ErsetzeText"), QStringLiteral("alt"));
    QTest::keyClick(replacement, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    QTRY_COMPARE(harness.RunsFinished(), 2);
    QCOMPARE(harness.ReadFile("site/a.htm"), QByteArray("<p>alt</p>"));
    QCOMPARE(replacement->toPlainText(), QStringLiteral("alt"));

    QVERIFY(harness.Control<QAbstractButton>(QStringLiteral("Btn8"))
                ->toolTip()
                .contains(QStringLiteral("Strg+Eingabe")));
  }

  void WindowRepaintsAndRunsTimersWhileAFileIsReplaced() {
    PausedFileOperations files;
    WindowHarness harness;
    const auto releaseAtEnd = qScopeGuard([&files] { files.Release(); });
    StartHeldRun(harness, files);
    auto* panel = harness.Control<QWidget>(QStringLiteral("StatusPanel2"));
    const PaintCounter paintsWhileHeld(*panel, [&files] { return files.Waiting(); });
    // The click has returned while the run is still in its first file.
    QTRY_VERIFY(files.Waiting());
    QCOMPARE(harness.RunsFinished(), 0);
    QCOMPARE(harness.ReadFile("site/sub/c.php"), QByteArray("<?php echo 'alt'; ?>"));
    QTRY_COMPARE(harness.PanelText(2), QStringLiteral("Ersetzen läuft ..."));

    bool timerFiredWhileHeld = false;
    QTimer::singleShot(0, &harness.Window(), [&] { timerFiredWhileHeld = files.Waiting(); });
    panel->update();
    QTRY_VERIFY(timerFiredWhileHeld);
    QTRY_VERIFY(paintsWhileHeld.Count() > 0);
    QVERIFY(files.Waiting());

    files.Release();
    QTRY_COMPARE(harness.RunsFinished(), 1);
    QCOMPARE(harness.ReadFile("site/sub/c.php"), QByteArray("<?php echo 'neu'; ?>"));
    QCOMPARE(harness.ReadFile("site/a.htm"), QByteArray("<p>neu</p><a href=\"neu.htm\">neu</a>"));
    QCOMPARE(harness.ReadFile("site/b.html"), QByteArray("<p>neu und neu</p>"));
    QCOMPARE(harness.PanelText(2), QStringLiteral("Ersetzen beendet: 3 Dateien verändert."));
    QVERIFY(harness.MessageBoxes().empty());
  }

  // The run works on the rows and ticks as they were at its start; what would change them
  // waits, silently, and a drop is refused with the message ("Er&setzen" reads "Sto&pp" now).
  void CommandsThatWouldChangeTheListWaitForTheRun() {
    PausedFileOperations files;
    WindowHarness harness;
    const auto releaseAtEnd = qScopeGuard([&files] { files.Release(); });
    StartHeldRun(harness, files);
    QTRY_VERIFY(files.Waiting());
    const QStringList paths = harness.ShownPaths();
    const std::vector<bool> checks = harness.ShownChecks();
    QCOMPARE(checks, std::vector<bool>({true, true, true}));
    struct Attempt {
      const char* name;
      std::function<void()> act;
    };
    const std::vector<Attempt> attempts = {
        {"empty the list", [&] { harness.ClickButton(0); }},
        {"tick none", [&] { harness.ClickButton(2); }},
        {"invert the ticks", [&] { harness.ClickButton(3); }},
        {"untick the first row", [&] { ClickCheckBox(harness, 0); }},
        {"order twice by the header",
         [&] {
           ClickHeader(harness);
           ClickHeader(harness);
         }},
    };
    for (const Attempt& attempt : attempts) {
      attempt.act();
      QVERIFY2(harness.ShownPaths() == paths, attempt.name);
      QVERIFY2(harness.ShownChecks() == checks, attempt.name);
    }
    QVERIFY(harness.MessageBoxes().empty());
    harness.DropFolder(QStringLiteral("site"));
    QCOMPARE(harness.ShownPaths(), paths);
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{1});
    QCOMPARE(harness.MessageBoxes()[0].text,
             std::string("Bitte warten Sie, bis die laufende Aktion beendet ist."));
    QCOMPARE(harness.MessageBoxes()[0].icon, MessageIcon::Information);

    files.Release();
    QTRY_COMPARE(harness.RunsFinished(), 1);
    QCOMPARE(harness.ReadFile("site/a.htm"), QByteArray("<p>neu</p><a href=\"neu.htm\">neu</a>"));
    QCOMPARE(harness.PanelText(2), QStringLiteral("Ersetzen beendet: 3 Dateien verändert."));
    // Once the run is over, the list is the user's again.
    harness.ClickButton(2);
    QCOMPARE(harness.ShownChecks(), std::vector<bool>({false, false, false}));
    harness.ClickButton(0);
    QCOMPARE(harness.ShownPaths(), QStringList());
  }

  // The run reads the mode afresh for every file: a mode chosen while a file is being replaced
  // counts from the next file on.
  void ModeChosenDuringARunCountsFromTheNextFile() {
    PausedFileOperations files;
    WindowHarness harness;
    const auto releaseAtEnd = qScopeGuard([&files] { files.Release(); });
    StartHeldRun(harness, files);
    QTRY_VERIFY(files.Waiting());
    harness.Click(QStringLiteral("ModeOpt0"));  // text between tags only
    files.Release();
    QTRY_COMPARE(harness.RunsFinished(), 1);
    // Whole document, as at the start: the code inside the tag changed too.
    QCOMPARE(harness.ReadFile("site/sub/c.php"), QByteArray("<?php echo 'neu'; ?>"));
    // Text only: the link target inside the tag stays.
    QCOMPARE(harness.ReadFile("site/a.htm"), QByteArray("<p>neu</p><a href=\"alt.htm\">neu</a>"));
    QVERIFY(LogLines(harness).contains(QStringLiteral("Mode=2")));
  }

  // Whole words are read afresh for every file as well: ticked while a file is being replaced,
  // they count from the next file on.
  void WholeWordsTickedDuringARunCountFromTheNextFile() {
    PausedFileOperations files;
    WindowHarness harness;
    const auto releaseAtEnd = qScopeGuard([&files] { files.Release(); });
    harness.WriteFile("site/a.htm", "<p>alt und alte</p>");
    harness.WriteFile("site/sub/c.php", "<?php echo 'alte alt'; ?>");
    files.PauseAt(harness.FilePath("site/sub/c.php").toStdString());
    harness.UseFileOperations(files);
    harness.ReadyToReplace(QStringLiteral("site"), QStringLiteral("alt"), QStringLiteral("neu"));
    harness.ClickButton(8);
    QTRY_VERIFY(files.Waiting());
    harness.Click(QStringLiteral("WholeWordsChk"));
    files.Release();
    QTRY_COMPARE(harness.RunsFinished(), 1);
    QCOMPARE(harness.ReadFile("site/sub/c.php"), QByteArray("<?php echo 'neue neu'; ?>"));
    QCOMPARE(harness.ReadFile("site/a.htm"), QByteArray("<p>neu und alte</p>"));
  }

  // A failure is asked about by the window, on its own thread, and the run waits for the
  // answer: Cancel ends it there, and the files after it stay as they are.
  void FailureIsAskedOnTheWindowAndCancelEndsTheRun() {
    WindowHarness harness;
    harness.WriteFile("site/a.htm", "alt");
    harness.WriteFile("site/b.htm", "alt");
    harness.WriteFile("site/c.htm", "alt");
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.DropFolder(QStringLiteral("site"));
    QVERIFY(QFile::remove(harness.FilePath("site/b.htm")));  // listed, then gone
    harness.Type(QStringLiteral("SucheText"), QStringLiteral("alt"));
    harness.Type(QStringLiteral("ErsetzeText"), QStringLiteral("neu"));
    bool askedOnTheWindowsThread = false;
    harness.OnNextMessageBox(
        [&] { askedOnTheWindowsThread = QThread::currentThread() == harness.Window().thread(); });
    harness.QueueAnswer(ButtonPressed::Cancel);
    harness.ClickButton(8);
    QTRY_COMPARE(harness.RunsFinished(), 1);

    QCOMPARE(harness.MessageBoxes().size(), std::size_t{1});
    const MessageBoxRequest& box = harness.MessageBoxes()[0];
    QVERIFY2(box.text.starts_with("Folgende Datei liess sich nicht bearbeiten: \r\r" +
                                  harness.FilePath("site/b.htm").toStdString() + "\r"),
             box.text.c_str());
    QCOMPARE(box.buttons, ButtonSet::OkCancel);
    QVERIFY(askedOnTheWindowsThread);
    QCOMPARE(harness.ReadFile("site/c.htm"), QByteArray("neu"));
    QCOMPARE(harness.ReadFile("site/a.htm"), QByteArray("alt"));
    QCOMPARE(harness.PanelText(2), QStringLiteral("Ersetzen beendet: 1 Dateien verändert."));
    const QStringList lines = LogLines(harness);
    QVERIFY(lines.size() >= 3);
    QVERIFY2(lines[lines.size() - 2].startsWith(QStringLiteral("Fehler bei Datei ") +
                                                harness.FilePath("site/b.htm")),
             qPrintable(lines.join(u'\n')));
    QCOMPARE(lines.back(), QStringLiteral("Anzahl veränderter Dateien: 1"));
  }
};

}  // namespace tagfeger

QTEST_MAIN(tagfeger::Form1RunTest)
#include "form1_run_test.moc"
