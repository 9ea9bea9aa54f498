// The window's stop command and its report: "Er&setzen" reads "Sto&pp" while a run or an
// intake goes on, the button or Escape stops it with every file old or new, and a report
// dialog follows every run.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>

#include "paused_file_operations.h"
#include "window_harness.h"

namespace tagfeger {
namespace {

const QString kOld = QStringLiteral("<p>alt</p>");
const QString kNew = QStringLiteral("<p>neu</p>");

QString Numbered(int i) { return QStringLiteral("site/f%1.htm").arg(i, 4, 10, QLatin1Char('0')); }

QAbstractButton* ReplaceButton(WindowHarness& harness) {
  return harness.Control<QAbstractButton>(QStringLiteral("Btn8"));
}

// The number in "Ersetzen gestoppt: N Dateien verändert.", or -1.
int StoppedCount(const QString& status) {
  static const QString before = QStringLiteral("Ersetzen gestoppt: ");
  static const QString after = QStringLiteral(" Dateien verändert.");
  if (!status.startsWith(before) || !status.endsWith(after)) return -1;
  bool ok = false;
  const int count =
      status.mid(before.size(), status.size() - before.size() - after.size()).toInt(&ok);
  return ok ? count : -1;
}

QDialog* ReportDialog(WindowHarness& harness) {
  return harness.Window().findChild<QDialog*>(QStringLiteral("RunReport"));
}

}  // namespace

class Form1StopTest : public QObject {
  Q_OBJECT

 private:
  // `count` files holding "alt", listed, with "alt" to become "neu"; the run is held in the
  // middle of `heldFile`.
  static void ListHeldRun(WindowHarness& harness, PausedFileOperations& files, int count,
                          int heldFile) {
    for (int i = 0; i < count; ++i) harness.WriteFile(Numbered(i), kOld.toUtf8());
    files.PauseAt(harness.FilePath(Numbered(heldFile)).toStdString());
    harness.UseFileOperations(files);
    harness.ReadyToReplace(QStringLiteral("site"), QStringLiteral("alt"), QStringLiteral("neu"));
  }

  // Every file is wholly old or wholly new; returns how many are new.
  static int CountNewFiles(WindowHarness& harness, int count) {
    int changed = 0;
    for (int i = 0; i < count; ++i) {
      const QByteArray content = harness.ReadFile(Numbered(i));
      if (content == kNew.toUtf8()) {
        ++changed;
      } else if (content != kOld.toUtf8()) {
        qWarning("%s is neither old nor new: %s", qPrintable(Numbered(i)), content.constData());
        return -1;
      }
    }
    return changed;
  }

  // Stops a held run of `count` files with `stop`, and checks what the stop left.
  static void StopHeldRun(int count, const std::function<void(WindowHarness&)>& stop) {
    PausedFileOperations files;
    WindowHarness harness;
    const auto releaseAtEnd = qScopeGuard([&files] { files.Release(); });
    ListHeldRun(harness, files, count, count / 2);
    QCOMPARE(ReplaceButton(harness)->text(), QStringLiteral("Er&setzen"));
    harness.ClickButton(8);
    QTRY_VERIFY(files.Waiting());
    QCOMPARE(ReplaceButton(harness)->text(), QStringLiteral("Sto&pp"));

    stop(harness);
    QCOMPARE(harness.RunsFinished(), 0);  // the file in hand is finished first
    files.Release();
    QTRY_COMPARE(harness.RunsFinished(), 1);

    QVERIFY(harness.MessageBoxes().empty());  // a stop is no second run to refuse
    QCOMPARE(ReplaceButton(harness)->text(), QStringLiteral("Er&setzen"));
    const int changed = CountNewFiles(harness, count);
    QVERIFY(changed > 0);
    QVERIFY2(changed < count, "the run went on after the stop");
    QCOMPARE(StoppedCount(harness.PanelText(2)), changed);
    QCOMPARE(harness.ReadFile(Numbered(count / 2)), kNew.toUtf8());  // the file in hand is done
    // The end steps ran: the log ends with the stop and the count.
    QFile log(harness.LogPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QVERIFY(lines.size() >= 2);
    QCOMPARE(StoppedCount(lines[lines.size() - 2]), changed);
    QCOMPARE(lines.back(), QStringLiteral("Anzahl veränderter Dateien: %1").arg(changed));
    // The report counts the rows left alone.
    QDialog* report = ReportDialog(harness);
    QVERIFY(report != nullptr);
    const QString summary = report->findChild<QLabel*>(QStringLiteral("ReportSummary"))->text();
    QVERIFY2(summary.startsWith(QStringLiteral("Bericht: %1 Dateien verändert, %1 Ersetzungen, "
                                               "0 unverändert, 0 fehlgeschlagen, 0 übergangen")
                                    .arg(changed)),
             qPrintable(summary));
    QVERIFY2(summary.contains(
                 QStringLiteral("Nicht mehr bearbeitet (Lauf beendet): %1").arg(count - changed)),
             qPrintable(summary));
  }

 private slots:
  void StopButtonEndsARunOfThousandsAfterTheFileInHand() {
    StopHeldRun(2000, [](WindowHarness& harness) { harness.ClickButton(8); });
  }

  void EscapeStopsTheRunToo() {
    StopHeldRun(60, [](WindowHarness& harness) {
      Form1& window = harness.Window();
      window.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&window));
      QWidget* focus = QApplication::focusWidget();
      QTest::keyClick(focus != nullptr ? focus : &window, Qt::Key_Escape);
    });
  }

  void EscapeWithNothingRunningDoesNothing() {
    WindowHarness harness;
    harness.WriteFile(QStringLiteral("site/a.htm"), "alt");
    harness.SkipFirstStartWarning();
    Form1& window = harness.LoadedWindow();
    harness.DropFolder(QStringLiteral("site"));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Escape);
    QCOMPARE(ReplaceButton(harness)->text(), QStringLiteral("Er&setzen"));
    QCOMPARE(harness.ShownPaths().size(), 1);
    QVERIFY(harness.MessageBoxes().empty());
    QCOMPARE(harness.RunsFinished(), 0);
  }

  // The stop is clicked as soon as the first rows of a big drop of many folders reach the
  // list: the rows of an earlier drop and those added so far stay, the rest of the drop is not
  // taken in, and the caption comes back.
  void StopDuringAnIntakeKeepsTheRowsAddedSoFar() {
    constexpr qsizetype kFolders = 100;
    constexpr qsizetype kFilesPerFolder = 100;
    WindowHarness harness;
    QList<QUrl> folders;
    for (int folder = 0; folder < kFolders; ++folder) {
      for (int file = 0; file < kFilesPerFolder; ++file) {
        harness.WriteFile(QStringLiteral("site/d%1/f%2.htm").arg(folder).arg(file), "alt");
      }
      folders.append(QUrl::fromLocalFile(harness.FilePath(QStringLiteral("site/d%1").arg(folder))));
    }
    harness.WriteFile(QStringLiteral("vorher/a.htm"), "alt");
    harness.WriteFile(QStringLiteral("vorher/b.htm"), "alt");
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.DropFolder(QStringLiteral("vorher"));
    const QStringList before = harness.ShownPaths();
    QCOMPARE(before.size(), 2);
    auto* list = harness.Control<QTreeView>(QStringLiteral("Liste"));
    QString captionDuringIntake;
    bool stopClicked = false;
    QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, &harness.Window(), [&] {
      if (stopClicked) return;
      stopClicked = true;
      captionDuringIntake = ReplaceButton(harness)->text();
      harness.ClickButton(8);
    });
    // Waits in an event loop that wakes for every batch, so the click comes at the first one.
    QEventLoop loop;
    QObject::connect(&harness.Window(), &Form1::DropHandled, &loop, &QEventLoop::quit);
    QTimer::singleShot(0, &harness.Window(), [&harness, &folders] {
      QMimeData data;
      data.setUrls(folders);
      harness.SendDropEvents(&data);
    });
    loop.exec();

    QVERIFY(stopClicked);
    QCOMPARE(captionDuringIntake, QStringLiteral("Sto&pp"));
    QCOMPARE(ReplaceButton(harness)->text(), QStringLiteral("Er&setzen"));
    const QStringList shown = harness.ShownPaths();
    for (const QString& path : before) QVERIFY2(shown.contains(path), qPrintable(path));
    QVERIFY2(shown.size() > before.size(), "the rows added before the stop are gone");
    QVERIFY2(shown.size() < before.size() + kFolders * kFilesPerFolder,
             "the intake went on after the stop");
    for (const QString& path : shown) QVERIFY2(QFile::exists(path), qPrintable(path));
    QCOMPARE(harness.PanelText(2), QStringLiteral("Eintragung gestoppt"));
    QCOMPARE(harness.PanelText(1), QStringLiteral("%1 Dateien").arg(shown.size()));
    QVERIFY(harness.MessageBoxes().empty());
    QCOMPARE(ReportDialog(harness), nullptr);  // an intake has no run report
    // The list is the user's again: a run goes over the rows that stayed.
    harness.Type(QStringLiteral("SucheText"), QStringLiteral("alt"));
    harness.Type(QStringLiteral("ErsetzeText"), QStringLiteral("neu"));
    harness.ClickButton(8);
    QTRY_COMPARE(harness.RunsFinished(), 1);
    QCOMPARE(harness.PanelText(2),
             QStringLiteral("Ersetzen beendet: %1 Dateien verändert.").arg(shown.size()));
  }

  // The report after a run: counts that add up to the list, failures and skips grouped by
  // reason with their paths, capped; a button to the log and one that closes it.
  void ReportDialogGroupsFailuresAndSkipsAndOpensTheLog() {
    constexpr int kBinaries = 22;  // two more than the report lists
    WindowHarness harness;
    harness.WriteFile(QStringLiteral("site/a.htm"), "alt alt");
    harness.WriteFile(QStringLiteral("site/b.htm"), "nichts");
    harness.WriteFile(QStringLiteral("site/weg.htm"), "alt");
    for (int i = 0; i < kBinaries; ++i) {
      harness.WriteFile(QStringLiteral("site/bild%1.htm").arg(i), QByteArray("alt\0alt", 7));
    }
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.DropFolder(QStringLiteral("site"));
    QVERIFY(QFile::remove(harness.FilePath(QStringLiteral("site/weg.htm"))));  // listed, gone
    harness.Type(QStringLiteral("SucheText"), QStringLiteral("alt"));
    harness.Type(QStringLiteral("ErsetzeText"), QStringLiteral("neu"));
    harness.ClickButton(8);
    QTRY_COMPARE(harness.RunsFinished(), 1);
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{1});  // the failure, answered OK
    QCOMPARE(harness.PanelText(2), QStringLiteral("Ersetzen beendet: 1 Dateien verändert."));

    QDialog* report = ReportDialog(harness);
    QVERIFY(report != nullptr);
    QVERIFY(report->isVisible());
    QVERIFY(!report->isModal());
    QCOMPARE(report->windowTitle(), QStringLiteral("Bericht"));
    const QString summary = report->findChild<QLabel*>(QStringLiteral("ReportSummary"))->text();
    QVERIFY2(summary.startsWith(QStringLiteral("Bericht: 1 Dateien verändert, 2 Ersetzungen, "
                                               "1 unverändert, 1 fehlgeschlagen, %1 übergangen")
                                    .arg(kBinaries)),
             qPrintable(summary));
    const QString details =
        report->findChild<QPlainTextEdit*>(QStringLiteral("ReportDetails"))->toPlainText();
    const QStringList lines = details.split(u'\n');
    const qsizetype failedAt =
        lines.indexOf(QStringLiteral("Fehlgeschlagen (nicht mehr vorhanden): 1"));
    QVERIFY2(failedAt >= 0, qPrintable(details));
    QCOMPARE(lines.value(failedAt + 1), QStringLiteral("  ") +
                                            harness.FilePath(QStringLiteral("site/weg.htm")) +
                                            QStringLiteral(": No such file or directory [2]"));
    const qsizetype skippedAt =
        lines.indexOf(QStringLiteral("Übergangen (Binärdatei): %1").arg(kBinaries));
    QVERIFY2(skippedAt > failedAt, qPrintable(details));
    QCOMPARE(lines.filter(QStringLiteral("/site/bild")).size(), 20);
    QCOMPARE(lines.value(skippedAt + 21), QStringLiteral("  und 2 weitere"));

    harness.Click(QStringLiteral("ReportOpenLog"));
    QCOMPARE(harness.EditorPaths().size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(harness.EditorPaths()[0]), harness.LogPath());
    QVERIFY(report->findChild<QAbstractButton*>(QStringLiteral("ReportClose")) != nullptr);
    QTest::mouseClick(report->findChild<QAbstractButton*>(QStringLiteral("ReportClose")),
                      Qt::LeftButton);
    QTRY_COMPARE(ReportDialog(harness), nullptr);
  }
};

}  // namespace tagfeger

QTEST_MAIN(tagfeger::Form1StopTest)
#include "form1_stop_test.moc"
