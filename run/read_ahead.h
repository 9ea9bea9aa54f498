// Reading and transforming the next files of a run on a second thread while the current one is
// written, in a small bounded queue.
#pragma once

#include <semaphore.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/replace.h"
#include "run/file_replace.h"
#include "util/file_status.h"

namespace tagfeger {

// One file as read and transformed ahead of its turn. What the transformation depended on is
// the caller's to record (in `basis`), so that the run can tell whether it still holds.
struct PreparedFile {
  std::int64_t position = 0;  // the row it was prepared for
  std::string path;
  FileStatus status;  // of the read or the transformation
  OpenedFile file;    // open while it waits, for the replacement
  bool changed = false;
  std::string_view passedOver;    // why the file is left alone (binary, UTF-16), or empty
  std::string result;             // the new content, when changed
  std::string basis;              // the settings it was transformed with, in the caller's form
  std::int64_t replacements = 0;  // occurrences replaced in result
  // When the caller asks for them: the content as read and the replacements made, when changed.
  std::string content;
  std::vector<ReplacedSpan> spans;
};

// A planned row: its position and path when the run started.
struct PlannedRow {
  std::int64_t position = 0;
  std::string path;
};

// Prepares the planned rows in order on its own thread, at most `maxFiles` ahead and, past the
// first, at most about `maxBytes` of prepared content (new and, when kept, old); files being
// prepared and prepared files not yet handed over count. The two threads hand over in batches
// instead of waking each other for every file: the worker hands its files over half of
// `maxFiles` at a time, or sooner once they have taken 256 KiB of reading or 10 ms (so that the
// run waits for no more than one large file), and at the end of the plan; a worker that finds
// the queue full goes on once it has drained to half of either bound. `prepare` runs
// on that thread: it gets a PreparedFile with position and path set and fills in the rest; it
// must not touch anything the run's thread uses unguarded. The run takes the prepared files in
// the same order. Work not taken is dropped when the object goes (after a cancel or a stop);
// the worker notices that before its next file.
class ReadAhead {
 public:
  using Prepare = std::function<void(PreparedFile&)>;

  ReadAhead(std::vector<PlannedRow> plan, Prepare prepare, std::size_t maxFiles,
            std::size_t maxBytes);
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // The prepared file for the row at `position` with `path`, waiting for it if it is being
  // prepared. Prepared rows the run passed over (rows unticked since the plan) are dropped on
  // the way. Nothing when the plan has no such row (a row ticked since, or a changed path):
  // the run then does that row itself.
  std::optional<PreparedFile> Take(std::int64_t position, const std::string& path);

 private:
  // The worker's prepared files not yet in the queue, and what it knows of the queue.
  struct Batch;

  void Work();
  // Whether `files` prepared files holding `bytes` leave room for one more.
  [[nodiscard]] bool HasRoom(std::size_t files, std::size_t bytes) const;
  // Whether the queue has drained far enough for the worker to go on after it found it full.
  [[nodiscard]] bool DrainedForRefill() const;
  // Moves the batch into the queue, whose rows before plan_[nextIndex] are then all prepared;
  // with waitForRoom, then waits until the queue has drained for a refill. false: stopping.
  bool Publish(Batch& batch, std::size_t nextIndex, bool waitForRoom);
  // Takes the queue's first file; the mutex is held.
  PreparedFile Pop();

  std::vector<PlannedRow> plan_;
  Prepare prepare_;
  std::size_t maxFiles_;
  std::size_t maxBytes_;
  std::size_t batchFiles_;

  std::mutex mutex_;
  std::condition_variable room_;  // the worker waits here for room in the queue
  // The run waits here for its file, posted once for each wait. A semaphore rather than a
  // condition variable, whose wake-up costs a second system call for the mutex it takes back,
  // or an atomic wait, which spins and yields first.
  sem_t ready_{};
  std::deque<PreparedFile> queue_;
  // The queue's length and held bytes: changed under the mutex, read by the worker without it
  // before each file (a value it reads can only be larger than the true one since).
  std::atomic<std::size_t> queueFiles_ = 0;
  std::atomic<std::size_t> queueBytes_ = 0;
  std::size_t next_ = 0;  // index in plan_ of the first row neither in the queue nor taken
  // Set under the mutex, read by the worker without it between files.
  std::atomic<bool> stopping_ = false;
  bool workerWaits_ = false;
  bool runWaits_ = false;  // the run waits on ready_ and nothing has posted it yet
  std::thread thread_;
};

}  // namespace tagfeger
