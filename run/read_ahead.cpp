// The read-ahead thread of a run and its bounded queue.
#include "run/read_ahead.h"

#include <utility>

namespace tagfeger {
namespace {

// What a waiting file holds in memory: its new content and, for a preview or a diff, the old.
std::size_t HeldBytes(const PreparedFile& file) { return file.result.size() + file.content.size(); }

}  // namespace

ReadAhead::ReadAhead(std::vector<PlannedRow> plan, Prepare prepare, std::size_t maxFiles,
                     std::size_t maxBytes)
    : plan_(std::move(plan)),
      prepare_(std::move(prepare)),
      maxFiles_(maxFiles == 0 ? 1 : maxFiles),
      maxBytes_(maxBytes) {
  if (!plan_.empty()) thread_ = std::thread([this] { Work(); });
}

ReadAhead::~ReadAhead() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  room_.notify_all();
  ready_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool ReadAhead::DrainedForRefill() const {
  return queue_.empty() || (queue_.size() <= maxFiles_ / 2 && queueBytes_ <= maxBytes_ / 2);
}

void ReadAhead::Work() {
  for (std::size_t index = 0; index < plan_.size(); ++index) {
    {
      std::unique_lock lock(mutex_);
      // One file is always allowed, however large, so that a big file cannot stall the run.
      const bool full = !(queue_.size() < maxFiles_ && (queue_.empty() || queueBytes_ < maxBytes_));
      if (full) {
        workerWaits_ = true;
        room_.wait(lock, [this] { return stopping_ || DrainedForRefill(); });
        workerWaits_ = false;
      }
      if (stopping_) return;
    }
    PreparedFile prepared;
    prepared.position = plan_[index].position;
    prepared.path = plan_[index].path;
    prepare_(prepared);
    bool wake = false;
    {
      const std::lock_guard lock(mutex_);
      if (stopping_) return;
      queueBytes_ += HeldBytes(prepared);
      queue_.push_back(std::move(prepared));
      next_ = index + 1;
      wake = runWaits_;
    }
    if (wake) ready_.notify_one();
  }
  // The run may be waiting for a row the plan ends before.
  const std::lock_guard lock(mutex_);
  if (runWaits_) ready_.notify_one();
}

std::optional<PreparedFile> ReadAhead::Take(std::int64_t position, const std::string& path) {
  std::unique_lock lock(mutex_);
  const auto pop = [this] {
    PreparedFile front = std::move(queue_.front());
    queueBytes_ -= HeldBytes(front);
    queue_.pop_front();
    if (workerWaits_ && DrainedForRefill()) room_.notify_one();
    return front;
  };
  for (;;) {
    // Rows planned before this one that the run passed over (unticked since).
    while (!queue_.empty() && queue_.front().position > position) (void)pop();
    if (!queue_.empty()) {
      if (queue_.front().position != position) return std::nullopt;  // not planned
      PreparedFile prepared = pop();
      if (prepared.path != path) return std::nullopt;  // the row names another file now
      return prepared;
    }
    // Nothing ready: wait only when the row is still to come.
    if (next_ >= plan_.size() || plan_[next_].position < position) return std::nullopt;
    runWaits_ = true;
    ready_.wait(lock);
    runWaits_ = false;
  }
}

}  // namespace tagfeger
