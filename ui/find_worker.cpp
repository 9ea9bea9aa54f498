// The find on its worker thread, and its batches on their way to the window's thread.
#include "ui/find_worker.h"

#include <QTimer>
#include <utility>

#include "run/run_messages.h"

namespace tagfeger {
namespace {

// While a find goes fast, batches are handed over at most this often: a find with occurrences
// in a hundred thousand files costs the window a repaint per interval instead of one per file.
// A slow find hands each file's over as it comes.
constexpr std::chrono::milliseconds kDeliveryInterval{50};

}  // namespace

// Turns each report of the find into a batch of one file and hands it on; the snippets are cut
// here, on the find's thread, so the window's thread only appends.
class FindWorker::Sink final : public FindSink {
 public:
  explicit Sink(FindWorker& owner) : owner_(owner) {}

  void FileFound(const std::string& path, std::string_view content,
                 std::span<const FoundOccurrence> occurrences) override {
    FoundBatch batch;
    batch.found.AddFile(path, content, occurrences);
    batch.counts.emplace_back(path, static_cast<std::int64_t>(occurrences.size()));
    owner_.Push(std::move(batch));
  }
  void FileFailed(const std::string& path, const FileStatus& status) override {
    FoundBatch batch;
    batch.found.AddProblem(path, status.ErrorText());
    batch.problems.push_back(FileOutcome{path, OutcomeStatus::Failed, 0,
                                         FailureReason(status, false), status.ErrorText()});
    owner_.Push(std::move(batch));
  }
  void FilePassedOver(const std::string& path, std::string_view reason) override {
    FoundBatch batch;
    batch.problems.push_back(
        FileOutcome{path,
                    OutcomeStatus::Skipped,
                    0,
                    reason == messages::kBinaryFile ? OutcomeReason::Binary : OutcomeReason::Utf16,
                    {}});
    owner_.Push(std::move(batch));
  }
  void FileWithoutOccurrences(const std::string& path) override {
    FoundBatch batch;
    batch.counts.emplace_back(path, 0);
    owner_.Push(std::move(batch));
  }

 private:
  FindWorker& owner_;
};

FindWorker::FindWorker(const RunRows& rows, RunSettings settings, RunObserver& observer,
                       Prompter& prompter, FileOperations& files, FindRunOptions options,
                       QObject* parent)
    : QObject(parent),
      rows_(rows),
      settings_(std::move(settings)),
      observer_(*this, observer),
      prompter_(*this, prompter),
      files_(files),
      options_(std::move(options)) {
  options_.shouldStop = [this] { return stopAsked_.load(); };
}

FindWorker::~FindWorker() {
  RequestStop();
  prompter_.Abandon();
  if (thread_.joinable()) thread_.join();
}

void FindWorker::Start() {
  thread_ = std::jthread([this] { Run(); });
}

void FindWorker::Run() {
  Sink sink(*this);
  result_ = RunFind(FindContext{rows_, settings_, observer_, prompter_, files_, sink}, options_);
  // Posted after every report and batch of the find, so it arrives after them. Dropped when
  // this object goes first, as its destructor promises.
  QMetaObject::invokeMethod(
      this, [this] { emit Finished(); }, Qt::QueuedConnection);
}

void FindWorker::Push(FoundBatch&& batch) {
  bool post = false;
  {
    const std::lock_guard lock(mutex_);
    pending_.found.Append(std::move(batch.found));
    for (auto& count : batch.counts) pending_.counts.push_back(std::move(count));
    for (FileOutcome& problem : batch.problems) pending_.problems.push_back(std::move(problem));
    post = !std::exchange(posted_, true);
  }
  // One signal per batch: what comes while it waits goes with it.
  if (post) {
    QMetaObject::invokeMethod(
        this, [this] { DeliverInTime(); }, Qt::QueuedConnection);
  }
}

// Now, or once the interval since the last batch is over, so that a batch never waits for the
// next file, however long that one takes. A batch taken meanwhile (at the end) is not announced.
void FindWorker::DeliverInTime() {
  const auto announce = [this] {
    bool waiting = false;
    {
      const std::lock_guard lock(mutex_);
      waiting = posted_;
    }
    if (waiting) emit Found();
  };
  const auto since = std::chrono::steady_clock::now() - lastDelivered_;
  if (since < kDeliveryInterval) {
    QTimer::singleShot(
        std::chrono::duration_cast<std::chrono::milliseconds>(kDeliveryInterval - since) +
            std::chrono::milliseconds(1),
        this, announce);
    return;
  }
  announce();
}

FoundBatch FindWorker::TakeFound() {
  FoundBatch batch;
  {
    const std::lock_guard lock(mutex_);
    std::swap(batch, pending_);
    posted_ = false;
  }
  lastDelivered_ = std::chrono::steady_clock::now();
  return batch;
}

}  // namespace tagfeger
