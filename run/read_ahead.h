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
  std::string_view passedOver;       // why the file is left alone (binary, UTF-16), or empty
  std::string result;                // the new content, when changed
  std::string basis;                 // the settings it was transformed with, in the caller's form
  std::int64_t replacements = 0;     // occurrences replaced in result
  std::vector<std::size_t> perPair;  // with a list of pairs: each pair's count
  // When the caller asks for them: the content as read and the replacements made, when changed.
  std::string content;
  std::vector<ReplacedSpan> spans;
};

// A planned row: its position and path when the run started.
struct PlannedRow {
  std::int64_t position = 0;
  std::string path;
};

// Prepares the planned rows ahead of the run on `workers` threads of its own (at least one),
// at most `maxFiles` rows ahead (rows being prepared and prepared rows not yet taken) and, past
// the row the run takes next, at most about `maxBytes` of prepared content (new and, when kept,
// old). The threads hand over in batches instead of waking each other for every file: a worker
// claims the next rows of the plan half of `maxFiles` at a time (less when there is not room
// for so many) and hands them over together, or sooner once they have taken 256 KiB of reading
// or 10 ms, so that the run waits for no more than one large file; a worker that finds the bound
// reached goes on once the rows ahead have drained to half of it. With several workers, rows
// are prepared out of order and taken in order. `prepare` runs on the workers, on several at
// once: it gets a PreparedFile with position and path set and fills in the rest; it must not
// touch anything the run's thread or another call uses unguarded. The run takes the prepared
// files in the plan's order. Work not taken is dropped when the object goes (after a cancel or
// a stop); each worker notices that before its next file.
class ReadAhead {
 public:
  using Prepare = std::function<void(PreparedFile&)>;

  ReadAhead(std::vector<PlannedRow> plan, Prepare prepare, std::size_t maxFiles,
            std::size_t maxBytes, std::size_t workers = 1);
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // The prepared file for the row at `position` with `path`, waiting for it if it is being
  // prepared. Prepared rows the run passed over (rows unticked since the plan) are dropped on
  // the way. Nothing when the plan has no such row (a row ticked since, or a changed path):
  // the run then does that row itself.
  std::optional<PreparedFile> Take(std::int64_t position, const std::string& path);

 private:
  // A planned row from its claim by a worker until the run takes it.
  struct Slot {
    PreparedFile file;
    bool ready = false;
  };
  // What a worker has prepared of its claim and not yet handed over.
  struct Batch;

  void Work();
  // Claims the next rows of the plan for the batch, waiting for room; false when the plan is
  // done or the object is going.
  bool Claim(Batch& batch);
  // Hands over the rows the batch has prepared; false when the object is going.
  bool HandOver(Batch& batch);
  // Before a worker prepares plan_[index]: hands over what the batch holds and waits while the
  // prepared content reaches the byte bound, unless the run takes that row next. false when
  // the object is going.
  bool WaitForBytes(Batch& batch, std::size_t index);
  // The mutex is held for each of these.
  [[nodiscard]] bool DrainedForRefill() const;
  [[nodiscard]] bool BytesDrained() const;
  [[nodiscard]] bool RunTakesNextOneOf(const std::vector<std::size_t>& indexes) const;
  PreparedFile Pop();

  std::vector<PlannedRow> plan_;
  Prepare prepare_;
  std::size_t maxFiles_;
  std::size_t maxBytes_;
  std::size_t batchFiles_;

  std::mutex mutex_;
  std::condition_variable room_;   // workers wait here for room for a claim
  std::condition_variable bytes_;  // and here for the prepared content to drain
  // The run waits here for its file, posted once for each wait. A semaphore rather than a
  // condition variable, whose wake-up costs a second system call for the mutex it takes back,
  // or an atomic wait, which spins and yields first.
  sem_t ready_{};
  std::deque<Slot> window_;  // the rows taken_ .. claimed_ - 1 of the plan
  std::size_t taken_ = 0;    // index in plan_ of the row the run takes next
  std::size_t claimed_ = 0;  // index in plan_ of the first row no worker has claimed
  // The content held by prepared rows not yet taken, handed over or not, and their number:
  // changed by each worker as it prepares a row, read without the mutex.
  std::atomic<std::size_t> heldBytes_ = 0;
  std::atomic<std::size_t> preparedAhead_ = 0;
  // Set under the mutex, read by the workers without it between files.
  std::atomic<bool> stopping_ = false;
  std::size_t claimsWaiting_ = 0;
  std::vector<std::size_t> bytesWaiting_;  // the rows workers wait on bytes_ to prepare
  bool runWaits_ = false;                  // the run waits on ready_ and nothing has posted it yet
  std::vector<std::thread> threads_;
};

}  // namespace tagfeger
