// The read-ahead threads of a run and the window of rows they prepare.
#include "run/read_ahead.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <utility>

namespace tagfeger {
namespace {

// How much work a worker may hold before it hands it over, whatever the number of files: the
// run waits for no more than one large file, nor long for slow small ones. Plain counts and
// sizes decide for small files on a healthy disk, so that the batches do not shrink when the
// machine is busy (or traced).
constexpr std::size_t kHoldReadBytes = std::size_t{256} << 10;
constexpr std::chrono::milliseconds kHoldAtMost{10};

// What a waiting file holds in memory: its new content and, for a preview or a diff, the old.
std::size_t HeldBytes(const PreparedFile& file) { return file.result.size() + file.content.size(); }

// What reading the file took: its size, when it was read.
std::size_t ReadBytes(const PreparedFile& file) {
  return file.status.Ok() && file.file.info.st_size > 0
             ? static_cast<std::size_t>(file.file.info.st_size)
             : 0;
}

}  // namespace

struct ReadAhead::Batch {
  std::size_t end = 0;    // index in plan_ past the claimed rows
  std::size_t first = 0;  // index in plan_ of files[0]: the rows before it are handed over
  std::vector<PreparedFile> files;
  std::size_t readBytes = 0;
  std::chrono::steady_clock::time_point started;  // when files[0] was begun
};

ReadAhead::ReadAhead(std::vector<PlannedRow> plan, Prepare prepare, std::size_t maxFiles,
                     std::size_t maxBytes, std::size_t workers)
    : plan_(std::move(plan)),
      prepare_(std::move(prepare)),
      maxFiles_(std::max<std::size_t>(maxFiles, 1)),
      maxBytes_(maxBytes),
      batchFiles_(std::max<std::size_t>(maxFiles_ / 2, 1)) {
  (void)sem_init(&ready_, 0, 0);  // cannot fail for a value of 0 shared by threads
  if (plan_.empty()) return;
  for (std::size_t w = 0; w < std::max<std::size_t>(workers, 1); ++w) {
    threads_.emplace_back([this] { Work(); });
  }
}

ReadAhead::~ReadAhead() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // The run's own thread ends the object, so the run is not waiting in Take.
  room_.notify_all();
  bytes_.notify_all();
  for (std::thread& thread : threads_) thread.join();
  sem_destroy(&ready_);
}

bool ReadAhead::DrainedForRefill() const {
  return window_.empty() || (window_.size() <= maxFiles_ / 2 && heldBytes_ <= maxBytes_ / 2);
}

bool ReadAhead::BytesDrained() const { return preparedAhead_ == 0 || heldBytes_ <= maxBytes_ / 2; }

bool ReadAhead::RunTakesNextOneOf(const std::vector<std::size_t>& indexes) const {
  return std::find(indexes.begin(), indexes.end(), taken_) != indexes.end();
}

bool ReadAhead::Claim(Batch& batch) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (stopping_ || claimed_ >= plan_.size()) return false;
    // Whole batches, so that the run is woken once for each: a worker that finds less room
    // waits until the rows ahead have drained to half the bound.
    const std::size_t count = std::min(batchFiles_, plan_.size() - claimed_);
    if (window_.size() + count <= maxFiles_) {
      batch.first = claimed_;
      batch.end = claimed_ + count;
      claimed_ = batch.end;
      window_.resize(window_.size() + count);
      return true;
    }
    ++claimsWaiting_;
    room_.wait(lock, [this] { return stopping_ || DrainedForRefill(); });
    --claimsWaiting_;
  }
}

bool ReadAhead::HandOver(Batch& batch) {
  if (batch.files.empty()) return !stopping_;
  bool wake = false;
  {
    const std::lock_guard lock(mutex_);
    if (stopping_) return false;
    // The run never takes a row before it is ready, so the batch's rows are still here.
    for (std::size_t k = 0; k < batch.files.size(); ++k) {
      Slot& slot = window_[batch.first + k - taken_];
      slot.file = std::move(batch.files[k]);
      slot.ready = true;
    }
    batch.first += batch.files.size();
    if (runWaits_ && window_.front().ready) {
      runWaits_ = false;
      wake = true;
    }
  }
  batch.files.clear();
  batch.readBytes = 0;
  if (wake) sem_post(&ready_);
  return true;
}

bool ReadAhead::WaitForBytes(Batch& batch, std::size_t index) {
  // One file past those the run has taken is always allowed, however large, so that a big file
  // cannot stall the run.
  if (stopping_) return false;
  if (heldBytes_ < maxBytes_ || preparedAhead_ == 0) return true;
  // What the batch holds goes to the run first: the run may need it to make room.
  if (!HandOver(batch)) return false;
  std::unique_lock lock(mutex_);
  bytesWaiting_.push_back(index);
  // The row the run takes next is prepared whatever the bound: the run waits for nothing else.
  bytes_.wait(lock, [this, index] { return stopping_ || BytesDrained() || taken_ == index; });
  bytesWaiting_.erase(std::find(bytesWaiting_.begin(), bytesWaiting_.end(), index));
  return !stopping_;
}

void ReadAhead::Work() {
  Batch batch;
  batch.files.reserve(batchFiles_);
  while (Claim(batch)) {
    for (std::size_t index = batch.first; index < batch.end; ++index) {
      if (!WaitForBytes(batch, index)) return;
      if (batch.files.empty()) batch.started = std::chrono::steady_clock::now();
      PreparedFile& prepared = batch.files.emplace_back();
      prepared.position = plan_[index].position;
      prepared.path = plan_[index].path;
      prepare_(prepared);
      heldBytes_ += HeldBytes(prepared);
      ++preparedAhead_;
      batch.readBytes += ReadBytes(prepared);
      const bool handOver = index + 1 == batch.end || batch.readBytes >= kHoldReadBytes ||
                            std::chrono::steady_clock::now() - batch.started >= kHoldAtMost;
      if (handOver && !HandOver(batch)) return;
    }
  }
}

PreparedFile ReadAhead::Pop() {
  PreparedFile front = std::move(window_.front().file);
  window_.pop_front();
  ++taken_;
  heldBytes_ -= HeldBytes(front);
  --preparedAhead_;
  if (claimsWaiting_ > 0 && DrainedForRefill()) room_.notify_all();
  if (!bytesWaiting_.empty() && (BytesDrained() || RunTakesNextOneOf(bytesWaiting_))) {
    bytes_.notify_all();
  }
  return front;
}

std::optional<PreparedFile> ReadAhead::Take(std::int64_t position, const std::string& path) {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Rows planned before this one that the run passed over (unticked since).
    while (!window_.empty() && window_.front().ready && window_.front().file.position > position) {
      (void)Pop();
    }
    if (!window_.empty() && window_.front().ready) {
      if (window_.front().file.position != position) return std::nullopt;  // not planned
      PreparedFile prepared = Pop();
      if (prepared.path != path) return std::nullopt;  // the row names another file now
      return prepared;
    }
    // Nothing ready: wait only when the row is still to come.
    if (taken_ >= plan_.size() || plan_[taken_].position < position) return std::nullopt;
    // The next batch handed over with the row the run takes next posts ready_ once, whether
    // the run already sleeps or not.
    runWaits_ = true;
    lock.unlock();
    while (sem_wait(&ready_) != 0 && errno == EINTR) {
    }
    lock.lock();
  }
}

}  // namespace tagfeger
