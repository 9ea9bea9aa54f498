// The main window as MainView: every operation reads or writes its control at the call.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSlider>
#include <climits>

#include "ui/display_text.h"
#include "ui/form1.h"
#include "ui/liste_model.h"
#include "ui/liste_view.h"
#include "ui/status_panel.h"

namespace tagfeger {
namespace {

// The text as typed, line breaks as LF, the platform's own.
std::string TypedText(const QPlainTextEdit& box) { return box.toPlainText().toStdString(); }

int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace

std::int64_t Form1::RowCount() const { return rows_.RowCount(); }

std::string Form1::RowPath(std::int64_t position) const { return rows_.RowPath(position); }

bool Form1::RowChecked(std::int64_t position) const { return rows_.RowChecked(position); }

void Form1::SetRowChecked(std::int64_t position, bool checked) {
  model_->SetRowChecked(position, checked);
}

std::int64_t Form1::FindRow(std::string_view identity) const { return rows_.FindRow(identity); }

void Form1::InsertRowAtTop(std::string_view path, std::string_view identity) {
  model_->InsertRowAtTop(std::string(path), std::string(identity));
}

void Form1::ClearRows() { model_->ClearRows(); }

std::optional<std::string> Form1::CurrentRowPath() const {
  const std::int64_t position = model_->PositionOf(Liste->currentIndex());
  if (position == 0) return std::nullopt;
  return rows_.RowPath(position);
}

void Form1::SetAutoSort(bool enabled) {
  model_->SetAutoSort(enabled);
  ShowSortIndicator();
}

void Form1::SetSortColumn(std::int32_t column) { model_->SetSortColumn(column); }

SortDirection Form1::SortOrder() const { return rows_.SortOrder(); }

void Form1::SetSortOrder(SortDirection direction) {
  model_->SetSortOrder(direction);
  ShowSortIndicator();
}

void Form1::SetPanelText(int panel, std::string_view text) {
  if (panel != kCountPanel && panel != kMessagePanel) return;
  statusPanels_.at(static_cast<std::size_t>(panel - 1))->SetText(DisplayText(text));
}

std::string Form1::SearchText() const { return TypedText(*SucheText); }

std::string Form1::ReplaceText() const { return TypedText(*ErsetzeText); }

std::string Form1::NearTermText() const { return TypedText(*NearText); }

bool Form1::SameCaseTicked() const { return SameCaseChk->isChecked(); }

bool Form1::NearTicked() const { return NearChk->isChecked(); }

bool Form1::NearEnabled() const { return NearChk->isEnabled(); }

std::int32_t Form1::NearRadius() const { return NearSlider->value(); }

void Form1::SetProgressRange(std::int64_t minimum, std::int64_t maximum) {
  // An empty range would make the bar show its "busy" animation instead of nothing.
  Bar->setRange(ClampToInt(minimum), std::max(ClampToInt(maximum), ClampToInt(minimum) + 1));
}

bool Form1::WholeWordsTicked() const { return WholeWordsChk->isChecked(); }

bool Form1::PatternTicked() const { return PatternChk->isChecked(); }

void Form1::SetProgressValue(std::int64_t value) { Bar->setValue(ClampToInt(value)); }

void Form1::SetBusyCursor(bool busy) {
  if (busy == busyCursor_) return;  // the override cursors stack; keep at most one
  busyCursor_ = busy;
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

// Long operations run on workers and hand their reports to this thread as events; a yield is
// only the moment to show the rows added so far.
void Form1::YieldToEvents() { model_->PublishRows(false); }

ButtonPressed Form1::ShowMessageBox(std::string_view text, std::string_view title,
                                    ButtonSet buttons, MessageIcon icon) {
  // Rows added so far are shown before the user is asked anything, and the box gets the
  // normal pointer even while an operation shows the hourglass.
  model_->PublishRows(true);
  if (busyCursor_) QApplication::setOverrideCursor(Qt::ArrowCursor);
  const ButtonPressed answer =
      services_.showMessageBox({std::string(text), std::string(title), buttons, icon});
  if (busyCursor_) QApplication::restoreOverrideCursor();
  return answer;
}

}  // namespace tagfeger
