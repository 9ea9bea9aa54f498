// The intake of a drop on a thread of its own, so that the window stays responsive while big
// folders are scanned.
#pragma once

#include <QObject>
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "filelist/drop_intake.h"
#include "filelist/row_model.h"
#include "ui/run_seam_adapters.h"

namespace tagfeger {

// The list, progress and questions of an intake on the worker's side. The rows it adds are
// collected and handed to the window's list in batches, together with the panel texts and
// the progress value as they stand then; a batch goes at every yield of the intake, before
// anything that must keep its place in the order (ordering on or off, the progress range, the
// pointer) and before every question, so the window shows what the intake did in the order it
// did it, only in fewer steps. FindRow and RowCount answer from the rows the list had at the
// start and the rows added since: the window refuses every other change of the rows while an
// intake runs.
//
// Used on the worker thread only; what it hands over runs on `context`'s thread.
class IntakeFeed final : public IntakeList, public RunObserver, public Prompter {
 public:
  IntakeFeed(QObject& context, const RowModel& rowsAtStart, IntakeList& list, RunObserver& observer,
             Prompter& prompter);

  // IntakeList.
  [[nodiscard]] std::int64_t RowCount() const override;
  [[nodiscard]] std::int64_t FindRow(std::string_view identity) const override;
  void InsertRowAtTop(std::string_view path, std::string_view identity) override;
  void SetRowChecked(std::int64_t position, bool checked) override;
  void SetAutoSort(bool enabled) override;

  // RunObserver.
  void SetProgressRange(std::int64_t minimum, std::int64_t maximum) override;
  void SetProgressValue(std::int64_t value) override;
  void SetPanelText(int panel, std::string_view text) override;
  void SetBusyCursor(bool busy) override;
  void YieldToEvents() override { Flush(); }

  // Prompter.
  ButtonPressed ShowMessageBox(std::string_view text, std::string_view title, ButtonSet buttons,
                               MessageIcon icon) override;

  // Answers the question waiting now, and every later one, as closing the box would. Call on
  // `context`'s thread.
  void Abandon() { prompter_.Abandon(); }
  // Hands over what is collected. Called by the operations above as needed, and once at the end.
  void Flush();

 private:
  struct NewRow {
    std::string path;
    std::string identity;
    bool checked = false;
  };
  template <typename Call>
  void Post(Call call);

  QObject& context_;
  IntakeList& list_;
  RunObserver& observer_;
  QueuedObserver queued_;  // the reports that keep their place in the order
  WaitingPrompter prompter_;
  // Identity -> the row's ordinal: the rows at the start count down from 0 (position 1 at the
  // start is -1), the added rows count up from 1 in the order added. With ordering off, as
  // during the whole intake, that gives every row's position.
  std::unordered_map<std::string, std::int64_t> ordinals_;
  std::int64_t rowsAtStart_ = 0;
  std::int64_t rowsAdded_ = 0;
  std::vector<NewRow> pending_;  // added, not yet handed over; the last one is position 1
  std::array<std::optional<std::string>, 2> panels_{};
  std::optional<std::int64_t> progressValue_;
};

// One intake (Liste_OLEDragDrop) on a worker thread. Construct it on the window's thread, which
// it lives in: it takes the identities of the list's rows there. The rows, reports and
// questions reach `list`, `observer` and `prompter` on that thread, in the order the intake
// made them, and the intake waits for each answer. `rowsAtStart`, `list`, `observer`,
// `prompter` and `extensions` must outlive this object.
class IntakeWorker : public QObject {
  Q_OBJECT

 public:
  IntakeWorker(const RowModel& rowsAtStart, IntakeList& list, RunObserver& observer,
               Prompter& prompter, const ExtensionFilter& extensions, DroppedPaths paths,
               QObject* parent = nullptr);
  // Answers a question the intake waits on as closing the box would and waits for the thread
  // to end; what it had not handed over yet is dropped, and Finished is not emitted.
  ~IntakeWorker() override;
  IntakeWorker(const IntakeWorker&) = delete;
  IntakeWorker& operator=(const IntakeWorker&) = delete;

  // Starts the intake; Finished follows once it has ended. Call once.
  void Start();
  // What the intake did; complete once Finished has been emitted.
  [[nodiscard]] const IntakeResult& Result() const { return result_; }
  // The intake ends at its next file or folder; the rows it added so far stay, and Finished
  // follows as usual.
  void RequestStop() { stopAsked_.store(true); }

 signals:
  // The intake has ended and everything it reported and asked has been handed on before.
  void Finished();

 private:
  void Run();

  IntakeFeed feed_;
  const ExtensionFilter& extensions_;
  DroppedPaths paths_;
  IntakeResult result_;
  std::atomic<bool> stopAsked_ = false;
  std::jthread thread_;  // last: it starts after, and is joined before, everything it uses
};

}  // namespace tagfeger
