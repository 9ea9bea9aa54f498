// Undoing a run on a thread of its own, so that the window stays responsive.
#pragma once

#include <QObject>
#include <string>
#include <thread>

#include "run/activity_log.h"
#include "run/undo.h"
#include "ui/run_seam_adapters.h"

namespace tagfeger {

// One undo (UndoRun) on a worker thread. Its progress and panel texts reach `observer` on the
// thread this object lives in, in order. An undo asks nothing and cannot be stopped half-way:
// it is bounded by the files of one run. Every member function is called on that thread.
// `observer` and `files` must outlive this object; `log` is copied.
class UndoWorker : public QObject {
  Q_OBJECT

 public:
  UndoWorker(RunObserver& observer, FileOperations& files, ActivityLog log, std::string runsFolder,
             std::string runId, bool syncEach, QObject* parent = nullptr);
  // Waits for the thread; Finished is not emitted after this.
  ~UndoWorker() override;
  UndoWorker(const UndoWorker&) = delete;
  UndoWorker& operator=(const UndoWorker&) = delete;

  // Starts the undo; Finished follows once it has ended. Call once.
  void Start();
  // What the undo did; complete once Finished has been emitted.
  [[nodiscard]] const UndoResult& Result() const { return result_; }

 signals:
  void Finished();

 private:
  QueuedObserver observer_;
  FileOperations& files_;
  ActivityLog log_;
  std::string runsFolder_;
  std::string runId_;
  bool syncEach_;
  UndoResult result_;
  std::jthread thread_;  // last: it starts after, and is joined before, everything it uses
};

}  // namespace tagfeger
