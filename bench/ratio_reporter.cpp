// Console reporter that ends the run with a table of each case's throughput as a ratio to
// its memcpy baseline, measured in the same run, next to the target for that ratio.
#include "bench/ratio_reporter.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>
#include <ostream>
#include <utility>

namespace tagfeger::bench {
namespace {

// What a row's name gets, after it, for a throughput other than over this thread's CPU time.
std::string MeasureLabel(const std::string& throughput) {
  if (throughput == kWallBytesPerSecond) return " [wall]";
  if (throughput == kAllThreadsBytesPerSecond) return " [CPU, all threads]";
  return "";
}

// Takes the values by copy so sorting leaves the stored samples in their order. Empty input gives
// 0, which callers read as "no value". Example: {3, 1, 2} sorts to {1, 2, 3} and gives 2; {4, 1,
// 3, 2} gives (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  if (values.size() % 2 == 1) return values[middle];
  return (values[middle - 1] + values[middle]) / 2;
}

// Output longer than 31 characters is cut off by snprintf rather than overflowing the buffer.
std::string Format(const char* format, double value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), format, value);
  return text.data();
}

// std::min keeps the subtraction from wrapping when the text is wider than `width`; such text
// comes back unpadded. Example: "ab" at width 4 becomes "ab  ".
std::string Pad(const std::string& text, std::size_t width) {
  return text + std::string(width - std::min(width, text.size()), ' ');
}

}  // namespace

RatioReporter::RatioReporter(std::vector<RatioRow> rows, OutputOptions options)
    : ConsoleReporter(options), rows_(std::move(rows)) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  // The console output comes first; the values are only collected here and printed in Finalize.
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // Runs with an error contribute nothing, so their rows fall back to 0 and are skipped in the
    // table.
    if (run.error_occurred) continue;
    const std::string& name = run.run_name.function_name;
    for (const char* counter :
         {kBytesPerSecond, kPairedRatio, kWallBytesPerSecond, kAllThreadsBytesPerSecond}) {
      const auto found = run.counters.find(counter);
      if (found == run.counters.end()) continue;
      // Single runs add one sample per counter; of the aggregates only the median is kept, and
      // mean or stddev aggregates are ignored.
      if (run.run_type != Run::RT_Aggregate) {
        samples_[name][counter].push_back(found->second.value);
      } else if (run.aggregate_name == "median") {
        medians_[name][counter] = found->second.value;
      }
    }
  }
}

double RatioReporter::MedianOf(const std::string& name, const std::string& counter) const {
  // The median aggregate wins over recomputing from the samples when both exist.
  if (const auto run = medians_.find(name); run != medians_.end()) {
    if (const auto value = run->second.find(counter); value != run->second.end()) {
      return value->second;
    }
  }
  if (const auto run = samples_.find(name); run != samples_.end()) {
    if (const auto values = run->second.find(counter); values != run->second.end()) {
      return Median(values->second);
    }
  }
  return 0;
}

void RatioReporter::PrintRow(std::ostream& out, const RatioRow& row, std::size_t nameWidth,
                             std::size_t baseWidth) {
  const double own = MedianOf(row.name, row.throughput);
  // A case that did not run prints no line and is never counted as missed.
  if (own <= 0) return;
  out << Pad(row.name + MeasureLabel(row.throughput), nameWidth) << Format("%10.1f", own / 1e6);
  if (row.baseline.empty()) {
    out << "\n";
    return;
  }
  // A larger ratio means a slower case. Example: baseline 1000 MB/s and case 250 MB/s give 4.00,
  // which meets a target of 5.
  const double base = MedianOf(row.baseline, row.throughput);
  const double paired = row.paired ? MedianOf(row.name, kPairedRatio) : 0;
  out << "  " << Pad(row.baseline, baseWidth)
      << (base > 0 ? Format("%7.2f", base / own) : std::string("    n/a"))
      << (paired > 0 ? Format("%8.2f", paired) : std::string("       -"));
  const double ratio = base > 0 ? base / own : 0;
  // A row with no target or no baseline throughput is shown for information only.
  if (row.target <= 0 || ratio <= 0) {
    out << "       -  (information)\n";
    return;
  }
  // A ratio exactly equal to the target counts as met.
  const bool met = ratio <= row.target;
  if (!met) ++missed_;
  out << Format("%8.1f", row.target) << (met ? "  ok\n" : "  MISSED\n");
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  std::ostream& out = GetOutputStream();
  // The starting widths are the lengths of the header words "case" and "baseline".
  std::size_t nameWidth = 4;
  std::size_t baseWidth = 8;
  for (const RatioRow& row : rows_) {
    nameWidth = std::max(nameWidth, row.name.size() + MeasureLabel(row.throughput).size());
    baseWidth = std::max(baseWidth, row.baseline.size());
  }
  out << "\nThroughput as a ratio to memcpy, medians. ratio: baseline MB/s divided by case MB/s"
         "\n(decides the verdict); paired: case time divided by the time of a memcpy of the same"
         "\nbytes run right after each pass (a check against load that changed during the run)."
         "\nThroughput is over this thread's CPU time; [wall] over wall time, [CPU, all threads]"
         "\nover the CPU time of every thread, for cases that run one beside the caller's\n"
      << Pad("case", nameWidth) << "      MB/s  " << Pad("baseline", baseWidth)
      << "  ratio  paired  target  verdict\n";
  // The count restarts here so that a second Finalize does not add to the first; PrintRow
  // increments it.
  missed_ = 0;
  for (const RatioRow& row : rows_) PrintRow(out, row, nameWidth, baseWidth);
  out << (missed_ == 0 ? std::string("All targets met.\n")
                       : "Targets missed: " + std::to_string(missed_) + "\n");
  out.flush();
}

}  // namespace tagfeger::bench
