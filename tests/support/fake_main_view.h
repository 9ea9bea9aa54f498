// A scripted MainView for tests: rows in memory, settable inputs, queued message-box answers,
// a record of every call that changes something, and a hook inside YieldToEvents.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "filelist/main_view.h"
#include "filelist/row_model.h"

namespace tagfeger {

// The inputs that the logic reads; a test sets them before a command or inside the yield
// hook. The defaults are the window's state after start-up.
struct FakeInputs {
  std::string searchText;
  std::string replaceText;
  std::string nearTermText;
  bool sameCaseTicked = false;
  bool nearTicked = false;
  bool nearEnabled = true;
  std::int32_t nearRadius = 200;
  ReplaceMode currentMode = ReplaceMode::ModeTextHtml;
  // Whole words only.
  bool wholeWords = false;
  // Each replacement takes the case of its occurrence.
  bool keepCase = false;
  // The list of pairs in use, or none.
  std::vector<ReplacePair> pairs{};
};

struct MessageBoxCall {
  std::string text;
  std::string title;
  ButtonSet buttons = ButtonSet::Ok;
  MessageIcon icon = MessageIcon::None;
  ButtonPressed answer = ButtonPressed::Ok;  // what the fake answered
};

class FakeMainView : public MainView {
 public:
  FakeInputs inputs;

  // Scripting.
  // Replaces the rows by `paths`, position 1 first, each checked as given and its own identity.
  void SetRows(const std::vector<std::string>& paths, bool checked = true);
  // Selects a row as the list's current row (0: none). Cleared with the rows.
  void SetCurrentRow(std::int64_t position) { currentRow_ = position; }
  // Answers for the next message boxes, first in first out. When none is queued, a box is
  // answered with its first button (OK or Yes), as a user pressing Enter would.
  void QueueAnswer(ButtonPressed answer) { answers_.push_back(answer); }
  // Runs inside every YieldToEvents (not inside yields that the hook itself causes).
  void SetYieldHook(std::function<void()> hook) { yieldHook_ = std::move(hook); }

  // What happened.
  [[nodiscard]] RowModel& Rows() { return rows_; }
  [[nodiscard]] const RowModel& Rows() const { return rows_; }
  [[nodiscard]] std::vector<std::string> Paths() const;  // position 1 first
  [[nodiscard]] std::vector<bool> Checks() const;        // position 1 first
  [[nodiscard]] const std::string& PanelText(int panel) const;
  [[nodiscard]] const std::vector<std::string>& PanelHistory(int panel) const;
  [[nodiscard]] const std::vector<std::int64_t>& ProgressValues() const { return progress_; }
  [[nodiscard]] std::int64_t ProgressMinimum() const { return progressMinimum_; }
  [[nodiscard]] std::int64_t ProgressMaximum() const { return progressMaximum_; }
  [[nodiscard]] bool BusyCursor() const { return busyCursor_; }
  [[nodiscard]] int YieldCount() const { return yieldCount_; }
  [[nodiscard]] const std::vector<MessageBoxCall>& MessageBoxes() const { return boxes_; }
  // Every call that changes something, in order, as text: "SetPanelText(2, Eintragung
  // beendet)", "SetProgressValue(3)", "SetBusyCursor(false)", "YieldToEvents()",
  // "ShowMessageBox(text)", "InsertRowAtTop(path)" (the identity is in Rows()),
  // "SetAutoSort(true)" and so on.
  [[nodiscard]] const std::vector<std::string>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

  // MainView.
  [[nodiscard]] std::int64_t RowCount() const override { return rows_.RowCount(); }
  [[nodiscard]] std::string RowPath(std::int64_t position) const override;
  [[nodiscard]] bool RowChecked(std::int64_t position) const override;
  void SetRowChecked(std::int64_t position, bool checked) override;
  [[nodiscard]] std::int64_t FindRow(std::string_view identity) const override;
  void InsertRowAtTop(std::string_view path, std::string_view identity) override;
  void ClearRows() override;
  [[nodiscard]] std::optional<std::string> CurrentRowPath() const override;
  void SetAutoSort(bool enabled) override;
  void SetSortColumn(std::int32_t column) override;
  [[nodiscard]] SortDirection SortOrder() const override { return rows_.SortOrder(); }
  void SetSortOrder(SortDirection direction) override;
  void SetPanelText(int panel, std::string_view text) override;

  [[nodiscard]] std::string SearchText() const override { return inputs.searchText; }
  [[nodiscard]] std::string ReplaceText() const override { return inputs.replaceText; }
  [[nodiscard]] std::string NearTermText() const override { return inputs.nearTermText; }
  [[nodiscard]] bool SameCaseTicked() const override { return inputs.sameCaseTicked; }
  [[nodiscard]] bool NearTicked() const override { return inputs.nearTicked; }
  [[nodiscard]] bool NearEnabled() const override { return inputs.nearEnabled; }
  [[nodiscard]] std::int32_t NearRadius() const override { return inputs.nearRadius; }
  [[nodiscard]] std::vector<ReplacePair> PairsInUse() const override { return inputs.pairs; }
  [[nodiscard]] ReplaceMode CurrentMode() const override { return inputs.currentMode; }
  [[nodiscard]] bool WholeWordsTicked() const override { return inputs.wholeWords; }
  [[nodiscard]] bool KeepCaseTicked() const override { return inputs.keepCase; }

  void SetProgressRange(std::int64_t minimum, std::int64_t maximum) override;
  void SetProgressValue(std::int64_t value) override;
  void SetBusyCursor(bool busy) override;
  void YieldToEvents() override;
  ButtonPressed ShowMessageBox(std::string_view text, std::string_view title, ButtonSet buttons,
                               MessageIcon icon) override;

 private:
  void Record(std::string call) { calls_.push_back(std::move(call)); }

  RowModel rows_;
  std::int64_t currentRow_ = 0;
  std::array<std::vector<std::string>, 2> panelHistory_;
  std::vector<std::int64_t> progress_;
  std::int64_t progressMinimum_ = 0;
  std::int64_t progressMaximum_ = 100;
  bool busyCursor_ = false;
  int yieldCount_ = 0;
  bool inYieldHook_ = false;
  std::function<void()> yieldHook_;
  std::deque<ButtonPressed> answers_;
  std::vector<MessageBoxCall> boxes_;
  std::vector<std::string> calls_;
};

}  // namespace tagfeger
