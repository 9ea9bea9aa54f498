// A run's per-row outcomes on their way from the run's thread to the list, in batches.
#pragma once

#include <QObject>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include "filelist/row_locator.h"
#include "filelist/row_model.h"
#include "run/batch_run.h"

namespace tagfeger {

class ListeModel;

// One per replace run, living on the window's thread. Attach makes the run hand every row's
// outcome to this object (on the run's thread, which only queues it); the window's thread
// takes what has queued up in one go, at most every few hundredths of a second while the run
// goes fast (and never later than that), so the list is repainted once per batch and the run never
// touches the model. The first outcome of the run, or a run that Finish reports as started, clears
// the previous run's results; a run refused by its checks leaves them. `model` and `rows` must
// outlive this object, and the rows must not change between Attach and Finish.
class RowResultFeed : public QObject {
  Q_OBJECT

 public:
  RowResultFeed(ListeModel& model, const RowModel& rows, QObject* parent = nullptr);

  // Sets options.onOutcome; the run may call it from any thread until Finish.
  void Attach(ReplaceRunOptions& options);
  // After the run's thread has ended: shows what is still queued.
  void Finish(bool started);

 private:
  void Push(const FileOutcome& outcome);  // the run's thread
  void DeliverInTime();                   // the window's thread
  void Deliver();                         // the window's thread
  void ClearOnce();

  ListeModel& model_;
  const RowModel& rows_;
  std::unique_ptr<RowLocator> locator_;  // made with the first batch
  bool cleared_ = false;
  std::mutex mutex_;
  std::vector<FileOutcome> queued_;  // guarded by mutex_, as is posted_
  bool posted_ = false;              // a delivery is on its way to the window's thread
  std::chrono::steady_clock::time_point lastDelivered_{};  // the window's thread only
};

}  // namespace tagfeger
