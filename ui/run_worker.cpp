// The replace run on its worker thread and the way back to the window's thread.
#include "ui/run_worker.h"

#include <utility>

namespace tagfeger {

RunWorker::RunWorker(const RunRows& rows, RunSettings settings, RunObserver& observer,
                     Prompter& prompter, FileOperations& files, ActivityLog log,
                     ReplaceRunOptions options, QObject* parent)
    : QObject(parent),
      rows_(rows),
      settings_(std::move(settings)),
      observer_(*this, observer),
      prompter_(*this, prompter),
      files_(files),
      log_(std::move(log)),
      options_(std::move(options)) {
  // The run asks after every row; a stop request is honoured there.
  options_.shouldStop = [this] { return stopAsked_.load(); };
  options_.stoppedByUser = [this] { return userStop_.load(); };
}

RunWorker::~RunWorker() {
  RequestStop();
  prompter_.Abandon();
  if (thread_.joinable()) thread_.join();
}

void RunWorker::Start() {
  thread_ = std::jthread([this] { Run(); });
}

void RunWorker::Run() {
  result_ = RunReplace(RunContext{rows_, settings_, observer_, prompter_, files_, log_}, options_);
  // Posted after every report of the run, so it arrives after them. Dropped when this object
  // goes first, as its destructor promises.
  QMetaObject::invokeMethod(
      this, [this] { emit Finished(); }, Qt::QueuedConnection);
}

}  // namespace tagfeger
