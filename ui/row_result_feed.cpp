// Queued outcomes of a run, shown in the list in batches.
#include "ui/row_result_feed.h"

#include <QTimer>
#include <chrono>
#include <utility>

#include "ui/liste_model.h"

namespace tagfeger {
namespace {

// While a run goes fast, outcomes are handed over at most this often: a run over a hundred
// thousand small files then costs the list a repaint per interval instead of one per file. A
// slow run hands each one over as it comes.
constexpr std::chrono::milliseconds kDeliveryInterval{50};

}  // namespace

RowResultFeed::RowResultFeed(ListeModel& model, const RowModel& rows, QObject* parent)
    : QObject(parent), model_(model), rows_(rows) {}

void RowResultFeed::Attach(ReplaceRunOptions& options) {
  options.onOutcome = [this](const FileOutcome& outcome) { Push(outcome); };
}

void RowResultFeed::Push(const FileOutcome& outcome) {
  bool post = false;
  {
    const std::lock_guard lock(mutex_);
    queued_.push_back(outcome);
    post = !std::exchange(posted_, true);
  }
  // One delivery per batch: the outcomes that come while it waits go with it.
  if (post) {
    QMetaObject::invokeMethod(
        this, [this] { DeliverInTime(); }, Qt::QueuedConnection);
  }
}

// On the window's thread: delivers now, or once the interval since the last delivery is over,
// so that an outcome never waits for the next file, however long that one takes.
void RowResultFeed::DeliverInTime() {
  const auto since = std::chrono::steady_clock::now() - lastDelivered_;
  if (since < kDeliveryInterval) {
    QTimer::singleShot(
        std::chrono::duration_cast<std::chrono::milliseconds>(kDeliveryInterval - since) +
            std::chrono::milliseconds(1),
        this, [this] { Deliver(); });
    return;
  }
  Deliver();
}

void RowResultFeed::Deliver() {
  std::vector<FileOutcome> batch;
  {
    const std::lock_guard lock(mutex_);
    batch.swap(queued_);
    posted_ = false;
  }
  lastDelivered_ = std::chrono::steady_clock::now();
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
