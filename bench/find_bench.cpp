// Times the view "Fundstellen" with 100,000 occurrences against the preview's diff with the same
// 100,000 changes: opening (from the click until the list is painted) and scrolling through it.
// With --files N the occurrences are spread over N files; the preview then diffs the first.
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/window_subjects.h"

namespace tagfeger {
namespace {

constexpr int kOccurrences = 100000;
constexpr int kScrollSteps = 200;  // places across the whole list, each painted
constexpr const char* kSearch = "Firma Alpha";

void Require(bool condition, const char* what) {
  if (!condition) qFatal("bench_find: %s", what);
}

// `files` files with the search text once on each of their lines, as an HTML page's
// paragraphs: kOccurrences in all.
void WriteFiles(const std::string& folder, int files) {
  for (int file = 0; file < files; ++file) {
    std::ofstream out(folder + "/seite" + std::to_string(file) + ".html", std::ios::binary);
    for (int line = 0; line < kOccurrences / files; ++line) {
      out << "<p class=\"text\">Absatz " << line
          << ": Firma Alpha liefert, und noch etwas Text, damit die Zeile lang genug ist.</p>\n";
    }
  }
}

double Seconds(std::chrono::steady_clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void Click(BenchWindow& window, const char* name) {
  auto* button = window.Window().findChild<QWidget*>(QString::fromLatin1(name));
  Require(button != nullptr, name);
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// The dialog once it is shown and, when `ready` says so, its list is complete; then painted.
template <typename Ready>
QDialog* WaitForDialog(BenchWindow& window, const char* name, Ready ready) {
  QDialog* dialog = nullptr;
  while (dialog == nullptr || !dialog->isVisible() || !ready()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    dialog = window.Window().findChild<QDialog*>(QString::fromLatin1(name));
  }
  dialog->repaint();
  return dialog;
}

// Moves the list to kScrollSteps places from its top to its bottom, painting each.
double Scroll(QAbstractItemView& list) {
  const auto start = std::chrono::steady_clock::now();
  QScrollBar& bar = *list.verticalScrollBar();
  for (int step = 1; step <= kScrollSteps; ++step) {
    bar.setValue(static_cast<int>(static_cast<long long>(bar.maximum()) * step / kScrollSteps));
    list.viewport()->repaint();
  }
  return Seconds(std::chrono::steady_clock::now() - start);
}

struct Timing {
  double open = 0;
  double scroll = 0;
  QSize shown;  // the list's viewport while it scrolled
};

// Gives the list of `dialog` a viewport of `size`, so that both lists paint as many rows of the
// same width at each step.
void ShowListAt(QDialog& dialog, QAbstractItemView& list, QSize size) {
  // A scroll bar that comes or goes changes the viewport again: a few rounds settle it.
  for (int round = 0; round < 4 && list.viewport()->size() != size; ++round) {
    dialog.resize(dialog.size() + size - list.viewport()->size());
    for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
  }
  if (list.viewport()->size() != size) {
    qFatal("bench_find: the list cannot take the preview's size: %dx%d, not %dx%d",
           list.viewport()->width(), list.viewport()->height(), size.width(), size.height());
  }
}

Timing Preview(BenchWindow& window, int files) {
  const auto start = std::chrono::steady_clock::now();
  Click(window, "PreviewButton");
  QDialog* dialog = WaitForDialog(window, "PreviewDialog", [] { return true; });
  Timing timing{Seconds(std::chrono::steady_clock::now() - start), 0, {}};
  auto* diff = dialog->findChild<QAbstractItemView*>(QStringLiteral("PreviewDiff"));
  Require(diff != nullptr && diff->model()->rowCount() > 2 * kOccurrences / files, "no diff");
  timing.shown = diff->viewport()->size();
  timing.scroll = Scroll(*diff);
  dialog->reject();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return timing;
}

Timing Find(BenchWindow& window, int files, QSize shown) {
  bool ended = false;
  const QMetaObject::Connection connection =
      QObject::connect(&window.Window(), &Form1::FindFinished, [&ended] { ended = true; });
  const auto start = std::chrono::steady_clock::now();
  Click(window, "FindButton");
  QDialog* dialog = WaitForDialog(window, "FindDialog", [&ended] { return ended; });
  Timing timing{Seconds(std::chrono::steady_clock::now() - start), 0, {}};
  QObject::disconnect(connection);
  auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("FindList"));
  Require(list != nullptr && list->model()->rowCount() == kOccurrences + files, "not all found");
  ShowListAt(*dialog, *list, shown);
  timing.shown = list->viewport()->size();
  timing.scroll = Scroll(*list);
  dialog->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return timing;
}

int Run(int repetitions, int files) {
  QTemporaryDir tree;
  Require(tree.isValid(), "no temporary folder");
  WriteFiles(tree.path().toStdString(), files);
  ProgramFolder program("html");
  BenchWindow window(program);
  window.DropFolder(tree.path().toStdString());
  window.SetSearchText(kSearch);
  std::vector<double> previewOpen, previewScroll, findOpen, findScroll;
  QSize shown;
  for (int repetition = 0; repetition < repetitions; ++repetition) {
    const Timing preview = Preview(window, files);
    previewOpen.push_back(preview.open);
    previewScroll.push_back(preview.scroll);
    shown = preview.shown;
    const Timing find = Find(window, files, preview.shown);
    findOpen.push_back(find.open);
    findScroll.push_back(find.scroll);
  }
  const double open = Median(findOpen) / Median(previewOpen);
  const double scroll = Median(findScroll) / Median(previewScroll);
  std::printf(
      "The view \"Fundstellen\" with %d occurrences in %d file(s) against the preview's diff of\n"
      "the first file's %d changes: opening (click to list painted) and %d scroll steps, each\n"
      "painted in a list of the same size (%dx%d pixels); medians of %d.\n\n",
      kOccurrences, files, kOccurrences / files, kScrollSteps, shown.width(), shown.height(),
      repetitions);
  std::printf("| | preview | find | ratio | target |\n|---|---|---|---|---|\n");
  std::printf("| opening | %.3f s | %.3f s | %.2f | at most 1.5: %s |\n", Median(previewOpen),
              Median(findOpen), open, open <= 1.5 ? "met" : "MISSED");
  std::printf("| scrolling | %.3f s | %.3f s | %.2f | at most 1.5: %s |\n", Median(previewScroll),
              Median(findScroll), scroll, scroll <= 1.5 ? "met" : "MISSED");
  return 0;
}

}  // namespace
}  // namespace tagfeger

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int repetitions = 5;
  int files = 1;
  const QStringList arguments = QCoreApplication::arguments();
  for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
    if (arguments[i] == QLatin1String("--repetitions"))
      repetitions = std::max(1, arguments[i + 1].toInt());
    if (arguments[i] == QLatin1String("--files"))
      files = std::clamp(arguments[i + 1].toInt(), 1, 1000);
  }
  return tagfeger::Run(repetitions, files);
}
