// The undo on its worker thread and the way back to the window's thread.
#include "ui/undo_worker.h"

#include <utility>

namespace tagfeger {

UndoWorker::UndoWorker(RunObserver& observer, FileOperations& files, ActivityLog log,
                       std::string runsFolder, std::string runId, bool syncEach, QObject* parent)
    : QObject(parent),
      observer_(*this, observer),
      files_(files),
      log_(std::move(log)),
      runsFolder_(std::move(runsFolder)),
      runId_(std::move(runId)),
      syncEach_(syncEach) {}

UndoWorker::~UndoWorker() {
  if (thread_.joinable()) thread_.join();
}

void UndoWorker::Start() {
  thread_ = std::jthread([this] {
    result_ = UndoRun(UndoContext{observer_, files_, log_}, runsFolder_, runId_, syncEach_);
    // Posted after every report of the undo, so it arrives after them; dropped when this object
    // goes first.
    QMetaObject::invokeMethod(
        this, [this] { emit Finished(); }, Qt::QueuedConnection);
  });
}

}  // namespace tagfeger
