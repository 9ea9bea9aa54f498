// Console reporter that ends the run with a table of each case's throughput as a ratio to
// its memcpy baseline, measured in the same run, next to the target for that ratio.
#include "bench/ratio_reporter.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <utility>

namespace tagfeger::bench {
namespace {

constexpr char kBytesPerSecond[] = "bytes_per_second";

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  if (values.size() % 2 == 1) return values[middle];
  return (values[middle - 1] + values[middle]) / 2;
}

std::string Format(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string Pad(const std::string& text, std::size_t width) {
  return text + std::string(width - std::min(width, text.size()), ' ');
}

}  // namespace

RatioReporter::RatioReporter(std::vector<RatioRow> rows, OutputOptions options)
    : ConsoleReporter(options), rows_(std::move(rows)) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    const auto counter = run.counters.find(kBytesPerSecond);
    if (run.error_occurred || counter == run.counters.end()) continue;
    const std::string& name = run.run_name.function_name;
    if (run.run_type == Run::RT_Aggregate) {
      if (run.aggregate_name == "median") medians_[name] = counter->second.value;
    } else {
      samples_[name].push_back(counter->second.value);
    }
  }
}

double RatioReporter::Throughput(const std::string& name) const {
  if (const auto median = medians_.find(name); median != medians_.end()) return median->second;
  if (const auto samples = samples_.find(name); samples != samples_.end()) {
    return Median(samples->second);
  }
  return 0;
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  std::ostream& out = GetOutputStream();
  std::size_t nameWidth = 4;
  std::size_t baseWidth = 8;
  for (const RatioRow& row : rows_) {
    nameWidth = std::max(nameWidth, row.name.size());
    baseWidth = std::max(baseWidth, row.baseline.size());
  }
  out << "\nThroughput as a ratio to memcpy (baseline MB/s divided by case MB/s, medians)\n"
      << Pad("case", nameWidth) << "      MB/s  " << Pad("baseline", baseWidth)
      << "  ratio  target  verdict\n";
  missed_ = 0;
  for (const RatioRow& row : rows_) {
    const double own = Throughput(row.name);
    if (own <= 0) continue;
    out << Pad(row.name, nameWidth) << Format("%10.1f", own / 1e6);
    const double base = row.baseline.empty() ? 0 : Throughput(row.baseline);
    if (base <= 0) {
      out << (row.baseline.empty() ? "\n" : "  " + row.baseline + " (not run)\n");
      continue;
    }
    const double ratio = base / own;
    out << "  " << Pad(row.baseline, baseWidth) << Format("%7.2f", ratio);
    if (row.target <= 0) {
      out << "       -  (information)\n";
      continue;
    }
    const bool met = ratio <= row.target;
    if (!met) ++missed_;
    out << Format("%8.1f", row.target) << (met ? "  ok\n" : "  MISSED\n");
  }
  out << (missed_ == 0 ? std::string("All targets met.\n")
                       : "Targets missed: " + std::to_string(missed_) + "\n");
  out.flush();
}

}  // namespace tagfeger::bench
