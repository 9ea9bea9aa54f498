// The seams of a replace run served across threads: the run on a worker, the window on its own.
#pragma once

#include <QObject>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/prompter.h"
#include "run/run_inputs.h"
#include "run/run_observer.h"

namespace tagfeger {

// The rows of the list as they stood when a run started. The window refuses every command that
// would change the rows or their ticks while a run goes on, so this is what the run would have
// read from the list itself. Not changed after construction: any thread may read it.
class RowSnapshot final : public RunRows {
 public:
  explicit RowSnapshot(const RunRows& rows);

  [[nodiscard]] std::int64_t RowCount() const override;
  [[nodiscard]] std::string RowPath(std::int64_t position) const override;
  [[nodiscard]] bool RowChecked(std::int64_t position) const override;

 private:
  struct Row {
    bool checked = false;
    std::string path;
  };
  [[nodiscard]] const Row* At(std::int64_t position) const;

  std::vector<Row> rows_;  // position 1 first
};

// The settings of a run as the window's controls show them now: the window sets them whenever a
// control changes, the run reads them from its own thread whenever it wants.
class RunSettingsMirror final : public RunSettingsSource {
 public:
  explicit RunSettingsMirror(RunSettings settings);

  void Set(RunSettings settings);
  [[nodiscard]] RunSettings CurrentRunSettings() const override;

 private:
  mutable std::mutex mutex_;
  RunSettings settings_;
};

// Hands every report of a run, in the order made, to `target` on the thread that `context`
// lives in, without waiting for it. Reports still queued when `context` is destroyed are
// dropped. Both must outlive this object.
class QueuedObserver final : public RunObserver {
 public:
  QueuedObserver(QObject& context, RunObserver& target) : context_(context), target_(target) {}

  void SetProgressRange(std::int64_t minimum, std::int64_t maximum) override;
  void SetProgressValue(std::int64_t value) override;
  void SetPanelText(int panel, std::string_view text) override;
  void SetBusyCursor(bool busy) override;
  // Nothing: the target's thread handles its events by itself while the run goes on.
  void YieldToEvents() override {}

 private:
  template <typename Call>
  void Post(Call call);

  QObject& context_;
  RunObserver& target_;
};

// Puts each question of a run to `target` on the thread that `context` lives in (after the
// reports made before it) and waits for the answer. Both must outlive this object. Abandon
// answers the question waiting now, and every later one at once, with the box's last button
// (Cancel, No or OK), as closing the box would: for a window that goes away during a run.
class WaitingPrompter final : public Prompter {
 public:
  WaitingPrompter(QObject& context, Prompter& target) : context_(context), target_(target) {}

  ButtonPressed ShowMessageBox(std::string_view text, std::string_view title, ButtonSet buttons,
                               MessageIcon icon) override;
  // Call on `context`'s thread, never from the thread that asks.
  void Abandon();

 private:
  QObject& context_;
  Prompter& target_;
  std::mutex mutex_;
  std::condition_variable answered_;
  std::optional<ButtonPressed> answer_;  // of the question asked last
  bool abandoned_ = false;
};

}  // namespace tagfeger
