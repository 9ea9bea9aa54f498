// A find's counts and failures shown in the list, batch by batch.
#include "ui/find_row_results.h"

#include <utility>
#include <vector>

#include "ui/liste_model.h"

namespace tagfeger {

// Show turns a batch's per-file counts and problems into list row positions through a RowLocator
// made with the first batch that holds any, then hands both to the list model; that batch, or
// Finish for a started find, clears earlier results exactly once.
void FindRowResults::Show(const FoundBatch& batch) {
  // An empty batch returns before ClearOnce, so it leaves earlier results and builds no locator.
  if (batch.counts.empty() && batch.problems.empty()) return;
  ClearOnce();
  if (!locator_) locator_ = std::make_unique<RowLocator>(rows_);
  std::vector<std::pair<std::int64_t, std::int64_t>> counts;
  counts.reserve(batch.counts.size());
  for (const auto& [path, occurrences] : batch.counts) {
    counts.emplace_back(locator_->Find(path), occurrences);
  }
  model_.SetRowFinds(counts);
  std::vector<std::pair<std::int64_t, const FileOutcome*>> problems;
  problems.reserve(batch.problems.size());
  for (const FileOutcome& problem : batch.problems) {
    problems.emplace_back(locator_->Find(problem.path), &problem);
  }
  model_.SetRowResults(problems);
}

void FindRowResults::Finish(bool started) {
  if (started) ClearOnce();
}

void FindRowResults::ClearOnce() {
  // std::exchange returns the old flag, so only the first call clears.
  if (std::exchange(cleared_, true)) return;
  model_.ClearResults();
}

}  // namespace tagfeger
