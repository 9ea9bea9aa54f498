// The read-ahead thread of a run and its bounded queue.
#include "run/read_ahead.h"

#include <utility>

namespace tagfeger {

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
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ReadAhead::Work() {
  for (std::size_t index = 0; index < plan_.size(); ++index) {
    {
      std::unique_lock lock(mutex_);
      // One file is always allowed, however large, so that a big file cannot stall the run.
      changed_.wait(lock, [this] {
        return stopping_ ||
               (ready_.size() < maxFiles_ && (ready_.empty() || readyBytes_ < maxBytes_));
      });
      if (stopping_) return;
    }
    PreparedFile prepared;
    prepared.position = plan_[index].position;
    prepared.path = plan_[index].path;
    prepare_(prepared);
    {
      const std::lock_guard lock(mutex_);
      if (stopping_) return;
      readyBytes_ += prepared.result.size();
      ready_.push_back(std::move(prepared));
      next_ = index + 1;
    }
    changed_.notify_all();
  }
}

std::optional<PreparedFile> ReadAhead::Take(std::int64_t position, const std::string& path) {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Rows planned before this one that the run passed over (unticked since).
    while (!ready_.empty() && ready_.front().position > position) {
      readyBytes_ -= ready_.front().result.size();
      ready_.pop_front();
      changed_.notify_all();
    }
    if (!ready_.empty()) {
      if (ready_.front().position != position) return std::nullopt;  // not planned
      PreparedFile prepared = std::move(ready_.front());
      readyBytes_ -= prepared.result.size();
      ready_.pop_front();
      changed_.notify_all();
      if (prepared.path != path) return std::nullopt;  // the row names another file now
      return prepared;
    }
    // Nothing ready: wait only when the row is still to come.
    if (next_ >= plan_.size() || plan_[next_].position < position) return std::nullopt;
    changed_.wait(lock);
  }
}

}  // namespace tagfeger
