// The read-ahead thread of a run and its bounded queue.
#include "run/read_ahead.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <iterator>
#include <utility>

namespace tagfeger {
namespace {

// How much work the worker may hold before it hands it over, whatever the number of files: the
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
  std::vector<PreparedFile> files;
  std::size_t heldBytes = 0;
  std::size_t readBytes = 0;
  std::chrono::steady_clock::time_point started;  // when the first of files was begun
};

ReadAhead::ReadAhead(std::vector<PlannedRow> plan, Prepare prepare, std::size_t maxFiles,
                     std::size_t maxBytes)
    : plan_(std::move(plan)),
      prepare_(std::move(prepare)),
      maxFiles_(maxFiles == 0 ? 1 : maxFiles),
      maxBytes_(maxBytes),
      batchFiles_(maxFiles_ / 2 == 0 ? 1 : maxFiles_ / 2) {
  (void)sem_init(&ready_, 0, 0);  // cannot fail for a value of 0 shared by threads
  if (!plan_.empty()) thread_ = std::thread([this] { Work(); });
}

ReadAhead::~ReadAhead() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // The run's own thread ends the object, so the run is not waiting in Take.
  room_.notify_all();
  if (thread_.joinable()) thread_.join();
  sem_destroy(&ready_);
}

bool ReadAhead::HasRoom(std::size_t files, std::size_t bytes) const {
  // One file is always allowed, however large, so that a big file cannot stall the run.
  return files < maxFiles_ && (files == 0 || bytes < maxBytes_);
}

bool ReadAhead::DrainedForRefill() const {
  return queue_.empty() || (queue_.size() <= maxFiles_ / 2 && queueBytes_ <= maxBytes_ / 2);
}

bool ReadAhead::Publish(Batch& batch, std::size_t nextIndex, bool waitForRoom) {
  bool wake = false;
  {
    std::unique_lock lock(mutex_);
    if (stopping_) return false;
    if (!batch.files.empty()) {
      queue_.insert(queue_.end(), std::make_move_iterator(batch.files.begin()),
                    std::make_move_iterator(batch.files.end()));
      queueFiles_ = queue_.size();
      queueBytes_ += batch.heldBytes;
      next_ = nextIndex;
      batch.files.clear();
      batch.heldBytes = 0;
      batch.readBytes = 0;
      wake = std::exchange(runWaits_, false);
    }
    if (waitForRoom && !DrainedForRefill()) {
      // The run may be what makes room: it must know of these files before the worker sleeps.
      if (wake) sem_post(&ready_);
      wake = false;
      workerWaits_ = true;
      room_.wait(lock, [this] { return stopping_ || DrainedForRefill(); });
      workerWaits_ = false;
      if (stopping_) return false;
    }
  }
  if (wake) sem_post(&ready_);
  return true;
}

void ReadAhead::Work() {
  Batch batch;
  batch.files.reserve(batchFiles_);
  for (std::size_t index = 0; index < plan_.size(); ++index) {
    if (!HasRoom(queueFiles_ + batch.files.size(), queueBytes_ + batch.heldBytes)) {
      // Full: hand the batch over and wait for the queue to drain.
      if (!Publish(batch, index, true)) return;
    }
    if (stopping_) return;
    if (batch.files.empty()) batch.started = std::chrono::steady_clock::now();
    PreparedFile& prepared = batch.files.emplace_back();
    prepared.position = plan_[index].position;
    prepared.path = plan_[index].path;
    prepare_(prepared);
    batch.heldBytes += HeldBytes(prepared);
    batch.readBytes += ReadBytes(prepared);
    const bool handOver = index + 1 == plan_.size() || batch.files.size() >= batchFiles_ ||
                          batch.readBytes >= kHoldReadBytes ||
                          std::chrono::steady_clock::now() - batch.started >= kHoldAtMost;
    // The last batch wakes a run that waits for a row the plan ends before.
    if (handOver && !Publish(batch, index + 1, false)) return;
  }
}

PreparedFile ReadAhead::Pop() {
  PreparedFile front = std::move(queue_.front());
  queue_.pop_front();
  queueFiles_ = queue_.size();
  queueBytes_ -= HeldBytes(front);
  if (workerWaits_ && DrainedForRefill()) room_.notify_one();
  return front;
}

std::optional<PreparedFile> ReadAhead::Take(std::int64_t position, const std::string& path) {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Rows planned before this one that the run passed over (unticked since).
    while (!queue_.empty() && queue_.front().position > position) (void)Pop();
    if (!queue_.empty()) {
      if (queue_.front().position != position) return std::nullopt;  // not planned
      PreparedFile prepared = Pop();
      if (prepared.path != path) return std::nullopt;  // the row names another file now
      return prepared;
    }
    // Nothing ready: wait only when the row is still to come.
    if (next_ >= plan_.size() || plan_[next_].position < position) return std::nullopt;
    // The next batch handed over posts ready_ once, whether the run already sleeps or not.
    runWaits_ = true;
    lock.unlock();
    while (sem_wait(&ready_) != 0 && errno == EINTR) {
    }
    lock.lock();
  }
}

}  // namespace tagfeger
