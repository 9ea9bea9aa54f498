#include "engine/visible_sifter.h"

#include <utility>

namespace tagfeger {

VisibleSifter::VisibleSifter(std::string_view doc, WordRule words)
    : doc_(doc), words_(words), scanner_(doc), thread_([this](const std::stop_token& stop) {
        Work(stop);
      }) {}

VisibleSifter::~VisibleSifter() {
  thread_.request_stop();  // wakes the thread through changed_
  thread_.join();
}

void VisibleSifter::Offer(std::vector<Occurrence>&& found, bool last) {
  std::unique_lock lock(mutex_);
  // The thread never waits for the caller, so room comes; a failure ends the waiting too.
  changed_.wait(lock, [this] { return pending_.size() < kMostPending || failure_ != nullptr; });
  if (!found.empty()) pending_.push_back(std::move(found));
  offeredAll_ = offeredAll_ || last;
  changed_.notify_all();
}

bool VisibleSifter::Take(std::vector<Occurrence>& kept, bool wait) {
  std::unique_lock lock(mutex_);
  if (wait) changed_.wait(lock, [this] { return siftedAll_; });
  if (failure_ != nullptr) std::rethrow_exception(failure_);
  kept.insert(kept.end(), kept_.begin(), kept_.end());
  kept_.clear();
  return siftedAll_;
}

void VisibleSifter::Work(const std::stop_token& stop) {
  std::vector<Occurrence> found, kept;
  try {
    while (!stop.stop_requested()) {
      {
        std::unique_lock lock(mutex_);
        if (!changed_.wait(lock, stop, [this] { return !pending_.empty() || offeredAll_; })) {
          return;  // stopped
        }
        if (pending_.empty()) break;
        found = std::move(pending_.front());
        pending_.pop_front();
        changed_.notify_all();
      }
      kept.clear();
      Sift(found, kept);
      std::lock_guard lock(mutex_);
      kept_.insert(kept_.end(), kept.begin(), kept.end());
      changed_.notify_all();
    }
  } catch (...) {
    std::lock_guard lock(mutex_);
    failure_ = std::current_exception();
  }
  std::lock_guard lock(mutex_);
  siftedAll_ = true;
  changed_.notify_all();
}

// An occurrence inside one already kept is passed over, as the search would step past it; the
// others are kept when they lie in visible text and stand as the word rule asks.
void VisibleSifter::Sift(const std::vector<Occurrence>& found, std::vector<Occurrence>& kept) {
  for (const Occurrence& occurrence : found) {
    if (occurrence.pos < nextFree_) continue;
    if (!scanner_.Covers(occurrence.pos, occurrence.length) ||
        !words_.Accepts(doc_, occurrence.pos, occurrence.length)) {
      continue;
    }
    kept.push_back(occurrence);
    nextFree_ = occurrence.pos + occurrence.length;
  }
}

}  // namespace tagfeger
