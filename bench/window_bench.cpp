// Times the main window on the offscreen platform against a view without a window, on a list of
// 100,000 rows: dropping the tree, ordering by the header, "&Alle auswählen" and replace runs.
#include <QApplication>
#include <QStringList>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/window_subjects.h"
#include "filelist/drop_intake.h"
#include "filelist/list_commands.h"
#include "filelist/replace_command.h"
#include "run/run_messages.h"

namespace tagfeger {
namespace {

// Every ending in the generated tree, so that each of its files becomes a row.
constexpr const char* kAllEndings = "htm,html,shtml,php,css,js,jpg,png,txt,gif";
// In no generated file: a run over ticked rows reads every file and writes none.
constexpr const char* kAbsentText = "Tagfeger-Bench-ohne-Treffer-7f3a";
constexpr int kSelectAllButton = 1;
constexpr int kSelectNoneButton = 2;

struct Sample {
  double wall = 0;  // seconds
  double cpu = 0;   // seconds of the process's processor time
};

template <typename Action>
Sample Time(Action&& action) {
  const auto wallStart = std::chrono::steady_clock::now();
  const std::clock_t cpuStart = std::clock();
  action();
  const std::clock_t cpuEnd = std::clock();
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
  return {wall.count(), static_cast<double>(cpuEnd - cpuStart) / CLOCKS_PER_SEC};
}

// One command timed both ways, the two alternating so that a change of load hits both alike.
struct Case {
  std::string name;
  double target = 0;  // the most the window may cost, as a multiple of the bare view; 0: none
  bool perRow = false;
  std::vector<Sample> bare{};
  std::vector<Sample> window{};
};

double Median(const std::vector<Sample>& samples, double Sample::*field) {
  std::vector<double> values;
  values.reserve(samples.size());
  for (const Sample& sample : samples) values.push_back(sample.*field);
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Both views with the same rows.
struct Subjects {
  std::unique_ptr<BareView> bare;
  std::unique_ptr<BenchWindow> window;
};

void Require(bool condition, const char* what) {
  if (!condition) qFatal("bench_window: %s", what);
}

Case MeasureDrop(const ProgramFolder& program, const std::string& tree, int repetitions,
                 Subjects& subjects) {
  Case drop{.name = "Drop of the tree", .target = 2.0};
  const DroppedPaths dropped{std::vector<std::string>{tree}};
  for (int repetition = 0; repetition < repetitions; ++repetition) {
    subjects.bare = std::make_unique<BareView>();
    drop.bare.push_back(
        Time([&] { Liste_OLEDragDrop(*subjects.bare, program.Extensions(), dropped); }));
    subjects.window.reset();
    subjects.window = std::make_unique<BenchWindow>(program);
    drop.window.push_back(Time([&] { subjects.window->DropFolder(tree); }));
  }
  Require(subjects.bare->RowCount() > 0 &&
              subjects.bare->RowCount() == subjects.window->Window().RowCount(),
          "the window and the bare view took in different rows");
  return drop;
}

Case MeasureSort(int repetitions, Subjects& subjects) {
  Case sort{.name = "Header click (reverses the order)"};
  // The first click only records the column and keeps the direction; the later ones reverse.
  std::int32_t sortColumn = 0;
  Liste_ColumnClick(*subjects.bare, 1, sortColumn);
  subjects.window->ClickHeader();
  for (int repetition = 0; repetition < repetitions; ++repetition) {
    sort.bare.push_back(Time([&] { Liste_ColumnClick(*subjects.bare, 1, sortColumn); }));
    sort.window.push_back(Time([&] { subjects.window->ClickHeader(); }));
  }
  Require(subjects.bare->RowPath(1) == subjects.window->Window().RowPath(1),
          "the header clicks ordered the views differently");
  return sort;
}

Case MeasureSelectAll(int repetitions, Subjects& subjects) {
  Case select{.name = "\"&Alle auswählen\" (after \"&Keine Auswahl\")"};
  for (int repetition = 0; repetition < repetitions; ++repetition) {
    ListeSelect(*subjects.bare, SelectMode::None);
    select.bare.push_back(Time([&] { ListeSelect(*subjects.bare, SelectMode::All); }));
    subjects.window->ClickButton(kSelectNoneButton);
    select.window.push_back(Time([&] { subjects.window->ClickButton(kSelectAllButton); }));
  }
  const std::int64_t last = subjects.window->Window().RowCount();
  Require(subjects.window->Window().RowChecked(1) && subjects.window->Window().RowChecked(last),
          "\"&Alle auswählen\" left rows unticked");
  return select;
}

// A run over every row that changes no file: with the rows unticked it is the run's own
// per-row work and yield; ticked, every file is also read and searched.
Case MeasureRun(ProgramFolder& program, int repetitions, bool ticked, Subjects& subjects) {
  Case run{.name = ticked ? "Run, all ticked, no file matches" : "Run, no row ticked",
           .perRow = true};
  subjects.bare->searchText = kAbsentText;
  subjects.window->SetSearchText(kAbsentText);
  ListeSelect(*subjects.bare, ticked ? SelectMode::All : SelectMode::None);
  subjects.window->ClickButton(ticked ? kSelectAllButton : kSelectNoneButton);
  // A dry run first: it brings the files into the page cache and makes sure that the timed
  // runs, which write what they change, find nothing to write into the tree.
  ReplaceRunOptions dryRun;
  dryRun.writeFiles = false;
  SystemFileOperations files;
  const ReplaceRunResult checked = SuchenUndErsetzen(*subjects.bare, program.Log(), files, dryRun);
  Require(checked.started && checked.changed == 0, "a file of the tree holds the search text");
  const std::string finished =
      std::string(messages::kRunFinishedBefore) + "0" + std::string(messages::kRunFinishedAfter);
  for (int repetition = 0; repetition < repetitions; ++repetition) {
    ReplaceRunResult result;
    run.bare.push_back(
        Time([&] { result = SuchenUndErsetzen(*subjects.bare, program.Log(), files); }));
    Require(result.started && result.changed == 0 && result.failed == 0,
            "the run on the bare view changed or missed files");
    run.window.push_back(Time([&] { subjects.window->Replace(); }));
    Require(subjects.window->PanelText(kMessagePanel) == finished,
            "the run in the window did not end with no file changed");
  }
  return run;
}

// One number in printf's format.
std::string Format(const char* format, double value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), format, value);
  return text.data();
}

std::string FormatSeconds(double seconds) {
  if (seconds >= 1) return Format("%.2f s", seconds);
  if (seconds >= 1e-3) return Format("%.1f ms", seconds * 1e3);
  return Format("%.2f µs", seconds * 1e6);
}

std::string FormatRatio(double window, double bare) {
  return bare > 0 ? Format("%.2f", window / bare) : "-";
}

// Pads to `width` characters (not bytes: the names hold umlauts), right-aligned when asked.
std::string Pad(const std::string& text, std::size_t width, bool right = false) {
  const auto characters = static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
  const std::string fill(width > characters ? width - characters : 0, ' ');
  return right ? fill + text : text + fill;
}

// One line of the table: the case, the two times, the ratios and the target.
void PrintRow(const std::string& name, const std::string& bare, const std::string& window,
              const std::string& ratio, const std::string& cpuRatio, const std::string& target) {
  std::string line = Pad(name, 46) + Pad(bare, 11, true) + Pad(window, 11, true) +
                     Pad(ratio, 9, true) + Pad(cpuRatio, 11, true) + "  " + target;
  line.erase(line.find_last_not_of(' ') + 1);
  std::puts(line.c_str());
}

void PrintCase(const Case& c, std::int64_t rows) {
  const double bare = Median(c.bare, &Sample::wall);
  const double window = Median(c.window, &Sample::wall);
  std::string verdict = "information";
  if (c.target > 0) {
    verdict = Format("at most %.1f: ", c.target) + (window <= c.target * bare ? "met" : "MISSED");
  }
  PrintRow(c.name, FormatSeconds(bare), FormatSeconds(window), FormatRatio(window, bare),
           FormatRatio(Median(c.window, &Sample::cpu), Median(c.bare, &Sample::cpu)), verdict);
  if (c.perRow && rows > 0) {
    PrintRow("  per row", FormatSeconds(bare / static_cast<double>(rows)),
             FormatSeconds(window / static_cast<double>(rows)), {}, {}, {});
  }
}

// Which cases run after the drop (which always runs: it fills both lists).
struct Selection {
  bool sort = true, select = true, run = true, tickedRun = true;
};

int RunBenchmarks(const std::string& tree, int repetitions, const Selection& selection) {
  ProgramFolder program(kAllEndings);
  Subjects subjects;
  {
    // Brings the tree's folders into the cache before the first timed intake.
    BareView warmUp;
    Liste_OLEDragDrop(warmUp, program.Extensions(), DroppedPaths{std::vector<std::string>{tree}});
  }
  std::vector<Case> cases;
  cases.push_back(MeasureDrop(program, tree, repetitions, subjects));
  if (selection.sort) cases.push_back(MeasureSort(repetitions, subjects));
  if (selection.select) cases.push_back(MeasureSelectAll(repetitions, subjects));
  if (selection.run) cases.push_back(MeasureRun(program, repetitions, false, subjects));
  if (selection.tickedRun) cases.push_back(MeasureRun(program, repetitions, true, subjects));
  Require(subjects.bare->messageBoxes == 0 && subjects.window->MessageBoxes() == 0,
          "a command asked something; the times include a message box");

  const std::int64_t rows = subjects.bare->RowCount();
  std::printf("The window (Qt platform \"%s\") against a view that only holds the rows:\n",
              qPrintable(QGuiApplication::platformName()));
  std::printf("%lld rows from %s;\n", static_cast<long long>(rows), tree.c_str());
  std::printf(
      "medians of %d repetitions, wall time (cpu: the process's processor time, a check\n"
      "against other load). ratio = window / bare view.\n\n",
      repetitions);
  PrintRow("case", "bare view", "window", "ratio", "cpu ratio", "target");
  for (const Case& c : cases) PrintCase(c, rows);
  return 0;
}

}  // namespace
}  // namespace tagfeger

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  int repetitions = 5;
  tagfeger::Selection selection;
  QString tree;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == QLatin1String("--repetitions") && i + 1 < arguments.size()) {
      repetitions = std::max(1, arguments[++i].toInt());
    } else if (arguments[i] == QLatin1String("--cases") && i + 1 < arguments.size()) {
      const QStringList names = arguments[++i].split(QLatin1Char(','));
      selection = {names.contains(QLatin1String("sort")), names.contains(QLatin1String("select")),
                   names.contains(QLatin1String("run")),
                   names.contains(QLatin1String("ticked-run"))};
    } else {
      tree = arguments[i];
    }
  }
  std::error_code error;
  const std::filesystem::path folder =
      std::filesystem::canonical(std::filesystem::path(tree.toStdString()), error);
  if (tree.isEmpty() || error || !std::filesystem::is_directory(folder)) {
    std::fprintf(stderr,
                 "usage: bench_window [--repetitions N] [--cases sort,select,run,ticked-run] "
                 "FOLDER\n"
                 "FOLDER: the tree to drop (bench/run_all.sh BINDIR window makes one); the drop\n"
                 "always runs, --cases names the cases after it (default: all)\n");
    return 2;
  }
  return tagfeger::RunBenchmarks(folder.string(), repetitions, selection);
}
