// Console reporter that ends the run with a table of each case's throughput as a ratio to
// its memcpy baseline, measured in the same run, next to the target for that ratio.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace tagfeger::bench {

// One line of the closing table. `baseline` names the case whose throughput is divided by
// this one's; `target` is the largest acceptable ratio, 0 for a case shown for information.
struct RatioRow {
  std::string name;
  std::string baseline;
  double target = 0;
};

// Prints what the console reporter prints, then, in Finalize, the table. Each throughput is
// the median bytes_per_second over the repetitions (the median aggregate when the run has
// one, else the median of the single runs that were reported).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter(std::vector<RatioRow> rows, OutputOptions options);

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

  // Number of rows with a target whose ratio was above it; valid after Finalize.
  int Missed() const { return missed_; }

 private:
  // Median bytes per second of `name`, or 0 when it did not run.
  double Throughput(const std::string& name) const;

  std::vector<RatioRow> rows_;
  std::map<std::string, double> medians_;
  std::map<std::string, std::vector<double>> samples_;
  int missed_ = 0;
};

}  // namespace tagfeger::bench
