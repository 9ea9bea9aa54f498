// The window's find on a thread of its own, its occurrences handed over in batches.
#pragma once

#include <QObject>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "run/find_run.h"
#include "run/found_list.h"
#include "run/run_report.h"
#include "ui/run_seam_adapters.h"

namespace tagfeger {

// What a find has reported since the last batch was taken, in list order.
struct FoundBatch {
  FoundList found;  // files with occurrences, and those that could not be searched
  // Every file searched, with its number of occurrences (0 included).
  std::vector<std::pair<std::string, std::int64_t>> counts;
  // The files that could not be searched or were passed over, as a run would report them.
  std::vector<FileOutcome> problems;

  [[nodiscard]] bool Empty() const { return found.Empty() && counts.empty() && problems.empty(); }
};

// One find (RunFind) on a worker thread, over a snapshot of the rows taken here and the
// settings given. Its progress, panel texts and message boxes reach `observer` and `prompter`
// on the thread this object lives in, as RunWorker's do. What it finds is collected on the
// find's thread and handed over in batches: Found is emitted on this object's thread once
// something is there to take, at most every few hundredths of a second while the find goes
// fast, so the window takes many occurrences per signal. Every member function is called on
// that thread. `observer`, `prompter` and `files` must outlive this object.
class FindWorker : public QObject {
  Q_OBJECT

 public:
  FindWorker(const RunRows& rows, RunSettings settings, RunObserver& observer, Prompter& prompter,
             FileOperations& files, FindRunOptions options, QObject* parent = nullptr);
  // Asks the find to stop, answers a question it waits on as closing the box would, and waits
  // for the thread; Found and Finished are not emitted after.
  ~FindWorker() override;
  FindWorker(const FindWorker&) = delete;
  FindWorker& operator=(const FindWorker&) = delete;

  // Starts the find; Finished follows once it has ended. Call once.
  void Start();
  // The find ends after the file it is on; its end reads "Suche gestoppt: ...".
  void RequestStop() { stopAsked_.store(true); }
  // What has been found since the last call (all of it once Finished has been emitted).
  [[nodiscard]] FoundBatch TakeFound();
  // What the find did; complete once Finished has been emitted.
  [[nodiscard]] const FindRunResult& Result() const { return result_; }

 signals:
  // A batch is ready: TakeFound.
  void Found();
  // The find has ended and every report it made has been handed on before.
  void Finished();

 private:
  class Sink;
  void Run();
  void Push(FoundBatch&& batch);  // the find's thread
  void DeliverInTime();           // this object's thread

  RowSnapshot rows_;
  RunSettingsMirror settings_;
  QueuedObserver observer_;
  WaitingPrompter prompter_;
  FileOperations& files_;
  FindRunOptions options_;
  std::atomic<bool> stopAsked_ = false;
  std::mutex mutex_;
  FoundBatch pending_;  // guarded by mutex_, as is posted_
  bool posted_ = false;
  std::chrono::steady_clock::time_point lastDelivered_{};  // this object's thread only
  FindRunResult result_;  // written by the find's thread before Finished is posted
  std::jthread thread_;   // last: it starts after, and is joined before, everything it uses
};

}  // namespace tagfeger
