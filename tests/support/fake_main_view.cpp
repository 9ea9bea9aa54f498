// The scripted MainView of the tests.
#include "tests/support/fake_main_view.h"

#include <string>

namespace tagfeger {
namespace {

// Text of a bool as it appears in the recorded calls, e.g. "SetBusyCursor(false)".
std::string BoolText(bool value) { return value ? "true" : "false"; }

// The default answer when none is queued: Yes for a Yes/No box, OK for every other button set.
ButtonPressed FirstButton(ButtonSet buttons) {
  return buttons == ButtonSet::YesNo ? ButtonPressed::Yes : ButtonPressed::Ok;
}

}  // namespace

// Works on rows_ directly, so the scripting leaves no entries in Calls().
void FakeMainView::SetRows(const std::vector<std::string>& paths, bool checked) {
  rows_.ClearRows();
  currentRow_ = 0;
  const bool autoSort = rows_.AutoSort();
  // Auto-sort is off while filling so that each insert stays at the top; the caller's setting is
  // restored afterwards.
  rows_.SetAutoSort(false);
  // Inserting from the end puts paths[0] at position 1: for {a, b, c} it inserts c, then b, then
  // a.
  for (std::size_t i = paths.size(); i-- > 0;) {  // the last path first: it ends at the bottom
    rows_.InsertRowAtTop(paths[i], paths[i]);
    // The row just inserted is the one at position 1.
    rows_.SetRowChecked(1, checked);
  }
  rows_.SetAutoSort(autoSort);
}

std::vector<std::string> FakeMainView::Paths() const {
  std::vector<std::string> paths;
  // Positions are 1-based, up to and including RowCount().
  paths.reserve(static_cast<std::size_t>(rows_.RowCount()));
  for (std::int64_t position = 1; position <= rows_.RowCount(); ++position) {
    paths.push_back(rows_.RowPath(position));
  }
  return paths;
}

std::vector<bool> FakeMainView::Checks() const {
  std::vector<bool> checks;
  for (std::int64_t position = 1; position <= rows_.RowCount(); ++position) {
    checks.push_back(rows_.RowChecked(position));
  }
  return checks;
}

const std::string& FakeMainView::PanelText(int panel) const {
  static const std::string kEmpty;
  const auto& history = PanelHistory(panel);
  // The last text set on that panel, or an empty string when none was set or the panel keeps no
  // history.
  return history.empty() ? kEmpty : history.back();
}

const std::vector<std::string>& FakeMainView::PanelHistory(int panel) const {
  static const std::vector<std::string> kNone;
  // Only the count and message panels keep a history, stored at index panel - 1; any other panel
  // gets one shared empty list.
  return panel == kCountPanel || panel == kMessagePanel ? panelHistory_[panel - 1] : kNone;
}

std::string FakeMainView::RowPath(std::int64_t position) const { return rows_.RowPath(position); }

bool FakeMainView::RowChecked(std::int64_t position) const { return rows_.RowChecked(position); }

void FakeMainView::SetRowChecked(std::int64_t position, bool checked) {
  Record("SetRowChecked(" + std::to_string(position) + ", " + BoolText(checked) + ")");
  rows_.SetRowChecked(position, checked);
}

std::int64_t FakeMainView::FindRow(std::string_view identity) const {
  return rows_.FindRow(identity);
}

void FakeMainView::InsertRowAtTop(std::string_view path, std::string_view identity) {
  Record("InsertRowAtTop(" + std::string(path) + ")");
  rows_.InsertRowAtTop(std::string(path), std::string(identity));
}

void FakeMainView::ClearRows() {
  Record("ClearRows()");
  rows_.ClearRows();
  // The current row goes with the rows, as SetCurrentRow promises.
  currentRow_ = 0;
}

std::optional<std::string> FakeMainView::CurrentRowPath() const {
  // Also none when the selected position lies past the rows, e.g. row 5 selected while three rows
  // remain.
  if (currentRow_ < 1 || currentRow_ > rows_.RowCount()) return std::nullopt;
  return rows_.RowPath(currentRow_);
}

void FakeMainView::SetAutoSort(bool enabled) {
  Record("SetAutoSort(" + BoolText(enabled) + ")");
  rows_.SetAutoSort(enabled);
}

void FakeMainView::SetSortColumn(std::int32_t column) {
  Record("SetSortColumn(" + std::to_string(column) + ")");
  rows_.SetSortColumn(column);
}

void FakeMainView::SetSortOrder(SortDirection direction) {
  Record(direction == SortDirection::Ascending ? "SetSortOrder(Ascending)"
                                               : "SetSortOrder(Descending)");
  rows_.SetSortOrder(direction);
}

void FakeMainView::SetPanelText(int panel, std::string_view text) {
  Record("SetPanelText(" + std::to_string(panel) + ", " + std::string(text) + ")");
  // Every panel call is recorded, but only these two panels keep their texts.
  if (panel == kCountPanel || panel == kMessagePanel) {
    panelHistory_[panel - 1].emplace_back(text);
  }
}

void FakeMainView::SetProgressRange(std::int64_t minimum, std::int64_t maximum) {
  Record("SetProgressRange(" + std::to_string(minimum) + ", " + std::to_string(maximum) + ")");
  // Only the latest range is kept, whereas every progress value is appended.
  progressMinimum_ = minimum;
  progressMaximum_ = maximum;
}

void FakeMainView::SetProgressValue(std::int64_t value) {
  Record("SetProgressValue(" + std::to_string(value) + ")");
  progress_.push_back(value);
}

void FakeMainView::SetBusyCursor(bool busy) {
  Record("SetBusyCursor(" + BoolText(busy) + ")");
  busyCursor_ = busy;
}

void FakeMainView::YieldToEvents() {
  Record("YieldToEvents()");
  // Counted before the guard, so yields made inside the hook count too.
  ++yieldCount_;
  // A command run from the hook may yield in turn; a real event loop would not re-enter the
  // same event either, and the test would otherwise recurse without end.
  if (!yieldHook_ || inYieldHook_) return;
  inYieldHook_ = true;
  yieldHook_();
  inYieldHook_ = false;
}

ButtonPressed FakeMainView::ShowMessageBox(std::string_view text, std::string_view title,
                                           ButtonSet buttons, MessageIcon icon) {
  Record("ShowMessageBox(" + std::string(text) + ")");
  // Queued answers are used first in first out; every box, answered from the queue or by default,
  // is kept with its answer.
  ButtonPressed answer = FirstButton(buttons);
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  boxes_.push_back(MessageBoxCall{std::string(text), std::string(title), buttons, icon, answer});
  return answer;
}

}  // namespace tagfeger
