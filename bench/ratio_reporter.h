// Console reporter that ends the run with a table of each case's throughput as a ratio to
// its memcpy baseline, measured in the same run, next to the target for that ratio.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace tagfeger::bench {

// Counter a case may report: its time divided by the time of a memcpy of the same bytes
// that ran right after each of its passes.
inline constexpr const char* kPairedRatio = "paired_ratio";
// Counters a case may report beside its throughput over this thread's CPU time: its throughput
// over wall time, and over the CPU time of all the process's threads.
inline constexpr const char* kBytesPerSecond = "bytes_per_second";
inline constexpr const char* kWallBytesPerSecond = "wall_bytes_per_second";
inline constexpr const char* kAllThreadsBytesPerSecond = "all_threads_bytes_per_second";

// One line of the closing table. `baseline` names the case whose throughput is divided by
// this one's; `target` is the largest acceptable ratio, 0 for a case shown for information.
// With `paired`, the case's own paired ratio (against a copy of the same document) is shown
// beside it. `throughput` is the counter compared, the same for the case and its baseline.
struct RatioRow {
  std::string name;
  std::string baseline;
  double target = 0;
  bool paired = false;
  std::string throughput = kBytesPerSecond;
};

// Prints what the console reporter prints, then, in Finalize, the table. Each throughput and
// paired ratio is the median over the repetitions (the median aggregate when the run has
// one, else the median of the single runs that were reported).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter(std::vector<RatioRow> rows, OutputOptions options);

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

  // Number of rows with a target whose ratio was above it; valid after Finalize.
  int Missed() const { return missed_; }

 private:
  // Median of `counter` for case `name`, or 0 when it did not run or has no such counter.
  [[nodiscard]] double MedianOf(const std::string& name, const std::string& counter) const;
  void PrintRow(std::ostream& out, const RatioRow& row, std::size_t nameWidth,
                std::size_t baseWidth);

  // Keyed by case name, then counter name.
  using Values = std::map<std::string, std::map<std::string, double>>;
  using Samples = std::map<std::string, std::map<std::string, std::vector<double>>>;
  std::vector<RatioRow> rows_;
  Values medians_;
  Samples samples_;
  int missed_ = 0;
};

}  // namespace tagfeger::bench
