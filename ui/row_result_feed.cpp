// Queued outcomes of a run, shown in the list in batches.
#include "ui/row_result_feed.h"

#include <utility>

#include "ui/liste_model.h"

namespace tagfeger {

RowResultFeed::RowResultFeed(ListeModel& model, const RowModel& rows, QObject* parent)
    : QObject(parent), model_(model), rows_(rows) {}

void RowResultFeed::Attach(ReplaceRunOptions& options) {
  options.onOutcome = [this](const FileOutcome& outcome) { Push(outcome); };
}

void RowResultFeed::Push(const FileOutcome& outcome) {
  bool first = false;
  {
    const std::lock_guard lock(mutex_);
    first = queued_.empty();
    queued_.push_back(outcome);
  }
  // One delivery per batch: the outcomes that come while it waits go with it.
  if (first) {
    QMetaObject::invokeMethod(
        this, [this] { Deliver(); }, Qt::QueuedConnection);
  }
}

void RowResultFeed::Deliver() {
  std::vector<FileOutcome> batch;
  {
    const std::lock_guard lock(mutex_);
    batch.swap(queued_);
  }
  if (batch.empty()) return;
  ClearOnce();
  if (!locator_) locator_ = std::make_unique<RowLocator>(rows_);
  std::vector<std::pair<std::int64_t, const FileOutcome*>> results;
  results.reserve(batch.size());
  for (const FileOutcome& outcome : batch) {
    results.emplace_back(locator_->Find(outcome.path), &outcome);
  }
  model_.SetRowResults(results);
}

void RowResultFeed::Finish(bool started) {
  Deliver();
  // A run that started but reached no row still replaces the old results.
  if (started) ClearOnce();
}

void RowResultFeed::ClearOnce() {
  if (std::exchange(cleared_, true)) return;
  model_.ClearResults();
}

}  // namespace tagfeger
