// Times the window's "&Vorschau" on 1,000 files that would change, from the click to the dialog
// painted with the first file's diff, against a dry run of the same files without a window.
#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/window_subjects.h"
#include "filelist/drop_intake.h"
#include "filelist/list_commands.h"
#include "filelist/replace_command.h"

namespace tagfeger {
namespace {

// Each file contains the search text, so the dry run must report exactly this many changed files.
constexpr int kFiles = 1000;
constexpr int kParagraphs = 200;  // about 20 KB per file
// With 200 paragraphs, the paragraphs 0, 20, …, 180 carry the search text: ten changes per file,
// 20 paragraphs apart.
constexpr int kChangeEvery = 20;  // ten changes per file, far apart
constexpr const char* kSearch = "Firma Alpha";

void Require(bool condition, const char* what) {
  if (!condition) qFatal("bench_preview: %s", what);
}

// Writes page0.html to page999.html into `folder`. Paragraph 0 of each file always holds the
// search text, so every file would change.
void WriteTree(const std::string& folder) {
  for (int file = 0; file < kFiles; ++file) {
    std::ofstream out(folder + "/page" + std::to_string(file) + ".html", std::ios::binary);
    out << "<html>\n<body>\n";
    for (int p = 0; p < kParagraphs; ++p) {
      out << "<p class=\"text\">Absatz " << p << " der Seite " << file
          << (p % kChangeEvery == 0 ? ": Firma Alpha liefert" : ": nichts zu ersetzen hier")
          << ", und noch etwas Text, damit die Zeile lang genug ist.</p>\n";
    }
    out << "</body>\n</html>\n";
  }
}

double Seconds(std::chrono::steady_clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

// Takes the values by copy, so sorting leaves the caller's vector in its measured order. For an
// even count the two middle values are averaged: {3, 1, 2, 4} sorts to 1, 2, 3, 4, middle is 2,
// and the result is (2 + 3) / 2 = 2.5. `repetitions` is at least 1, so `values` is never empty
// here.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

QDialog* OpenPreview(BenchWindow& window) {
  auto* button = window.Window().findChild<QWidget*>(QStringLiteral("PreviewButton"));
  Require(button != nullptr, "no preview button");
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  // The dialog is created only later, so it is looked up by object name on every round of the
  // event loop.
  QDialog* dialog = nullptr;
  // The dialog opens once the dry run on the worker has ended; that arrives as a posted event.
  while (dialog == nullptr || !dialog->isVisible()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    dialog = window.Window().findChild<QDialog*>(QStringLiteral("PreviewDialog"));
  }
  // `repaint` paints at once rather than scheduling a paint, so the measured time includes the
  // painting.
  dialog->repaint();  // the list and the first file's diff, painted
  return dialog;
}

int Run(int repetitions) {
  QTemporaryDir tree;
  Require(tree.isValid(), "no temporary folder");
  WriteTree(tree.path().toStdString());
  ProgramFolder program("html");
  // A view without a window that is given the same folder, so the dry run reads the same files as
  // the window's preview.
  BareView bare;
  bare.searchText = kSearch;
  Liste_OLEDragDrop(bare, program.Extensions(),
                    DroppedPaths{std::vector<std::string>{tree.path().toStdString()}});
  BenchWindow window(program);
  window.DropFolder(tree.path().toStdString());
  window.SetSearchText(kSearch);
  ReplaceRunOptions dryRun;
  // Nothing is written, so every repetition again finds all kFiles files changed.
  dryRun.writeFiles = false;
  SystemFileOperations files;
  std::vector<double> dry, preview;
  for (int repetition = 0; repetition < repetitions; ++repetition) {
    const auto dryStart = std::chrono::steady_clock::now();
    const ReplaceRunResult result = SuchenUndErsetzen(bare, program.Log(), files, dryRun);
    dry.push_back(Seconds(std::chrono::steady_clock::now() - dryStart));
    Require(result.changed == kFiles, "the dry run did not find every file changed");
    const auto previewStart = std::chrono::steady_clock::now();
    QDialog* dialog = OpenPreview(window);
    preview.push_back(Seconds(std::chrono::steady_clock::now() - previewStart));
    dialog->reject();  // the dialog deletes itself on closing
    // Deletes the rejected dialog now; otherwise the next round's `findChild` could return the
    // old, still-existing dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Require(window.Window().findChild<QDialog*>(QStringLiteral("PreviewDialog")) == nullptr,
            "the closed preview is still there");
  }
  // The target is on the preview's time beyond the dry run, not on the ratio: with a 4 s dry run
  // and a 4.6 s preview the extra 0.6 s meets it.
  const double dryMedian = Median(dry), previewMedian = Median(preview);
  std::printf(
      "\"&Vorschau\" of %d changed files (about 20 KB, 10 changes each), click to dialog\n"
      "painted, against a dry run of the same files without a window; medians of %d.\n\n",
      kFiles, repetitions);
  std::printf(
      "dry run %.3f s, preview %.3f s, ratio %.2f, beyond the dry run %.3f s "
      "(target: under 1 s): %s\n",
      dryMedian, previewMedian, previewMedian / dryMedian, previewMedian - dryMedian,
      previewMedian - dryMedian < 1.0 ? "met" : "MISSED");
  return 0;
}

}  // namespace
}  // namespace tagfeger

int main(int argc, char* argv[]) {
  // Uses the offscreen platform so the benchmark runs without a display, unless the caller chose a
  // platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int repetitions = 5;
  const QStringList arguments = QCoreApplication::arguments();
  // `i + 1 < size` means a flag counts only when a value follows it. A value that is not a number
  // reads as 0 and becomes 1.
  for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
    if (arguments[i] == QLatin1String("--repetitions"))
      repetitions = std::max(1, arguments[i + 1].toInt());
  }
  return tagfeger::Run(repetitions);
}
