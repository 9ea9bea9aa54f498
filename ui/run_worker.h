// The window's replace run on a thread of its own, so that the window stays responsive.
#pragma once

#include <QObject>
#include <atomic>
#include <thread>

#include "run/activity_log.h"
#include "run/batch_run.h"
#include "ui/run_seam_adapters.h"

namespace tagfeger {

// One replace run (RunReplace) on a worker thread. The run reads a snapshot of the rows taken
// here and the settings from a mirror that the window keeps current (UpdateSettings); its
// progress, panel texts and message boxes reach `observer` and `prompter` on the thread this
// object lives in, in the order the run made them, and the run waits for each answer. Every
// member function is called on that thread.
//
// `observer`, `prompter` and `files` must outlive this object; `log` is copied, so the run
// writes the log through its own object and shares nothing with the window.
class RunWorker : public QObject {
  Q_OBJECT

 public:
  RunWorker(const RunRows& rows, RunSettings settings, RunObserver& observer, Prompter& prompter,
            FileOperations& files, ActivityLog log, ReplaceRunOptions options,
            QObject* parent = nullptr);
  // Asks the run to stop, answers a question it waits on as closing the box would, and waits
  // for the thread: nothing of the run is left behind, and Finished is not emitted.
  ~RunWorker() override;
  RunWorker(const RunWorker&) = delete;
  RunWorker& operator=(const RunWorker&) = delete;

  // Starts the run; Finished follows once it has ended. Call once.
  void Start();
  // The run ends after the row it is on, as Cancel after a failure would: the files after it
  // stay as they are, the end is shown and logged as usual.
  void RequestStop() { stopAsked_.store(true); }
  // The same, asked for by the user: the end reads "Ersetzen gestoppt: N Dateien verändert.".
  void RequestUserStop() {
    userStop_.store(true);
    RequestStop();
  }
  // The settings as the controls show them now; the run takes them from its next file on.
  void UpdateSettings(RunSettings settings) { settings_.Set(std::move(settings)); }
  // What the run did, its report included; complete once Finished has been emitted.
  [[nodiscard]] const ReplaceRunResult& Result() const { return result_; }

 signals:
  // The run has ended and every report and question it made has been handed on before.
  void Finished();

 private:
  void Run();

  RowSnapshot rows_;
  RunSettingsMirror settings_;
  QueuedObserver observer_;
  WaitingPrompter prompter_;
  FileOperations& files_;
  ActivityLog log_;
  ReplaceRunOptions options_;
  std::atomic<bool> stopAsked_ = false;
  std::atomic<bool> userStop_ = false;
  ReplaceRunResult result_;  // written by the run's thread before Finished is posted
  std::jthread thread_;      // last: it starts after, and is joined before, everything it uses
};

}  // namespace tagfeger
