// The run's seams across threads: a row snapshot, a settings mirror, queued reports and waiting
// questions.
#include "ui/run_seam_adapters.h"

#include <utility>

namespace tagfeger {
namespace {

// What closing a box without a button answers.
ButtonPressed LastButton(ButtonSet buttons) {
  switch (buttons) {
    case ButtonSet::OkCancel:
      return ButtonPressed::Cancel;
    case ButtonSet::YesNo:
      return ButtonPressed::No;
    case ButtonSet::Ok:
      break;
  }
  return ButtonPressed::Ok;
}

}  // namespace

RowSnapshot::RowSnapshot(const RunRows& rows) {
  const std::int64_t count = rows.RowCount();
  rows_.reserve(static_cast<std::size_t>(count));
  for (std::int64_t position = 1; position <= count; ++position) {
    rows_.push_back(Row{rows.RowChecked(position), rows.RowPath(position)});
  }
}

const RowSnapshot::Row* RowSnapshot::At(std::int64_t position) const {
  if (position < 1 || position > RowCount()) return nullptr;
  return &rows_[static_cast<std::size_t>(position - 1)];
}

std::int64_t RowSnapshot::RowCount() const { return static_cast<std::int64_t>(rows_.size()); }

std::string RowSnapshot::RowPath(std::int64_t position) const {
  const Row* row = At(position);
  return row != nullptr ? row->path : std::string();
}

bool RowSnapshot::RowChecked(std::int64_t position) const {
  const Row* row = At(position);
  return row != nullptr && row->checked;
}

RunSettingsMirror::RunSettingsMirror(RunSettings settings) : settings_(std::move(settings)) {}

void RunSettingsMirror::Set(RunSettings settings) {
  const std::lock_guard lock(mutex_);
  settings_ = std::move(settings);
}

RunSettings RunSettingsMirror::CurrentRunSettings() const {
  const std::lock_guard lock(mutex_);
  return settings_;
}

template <typename Call>
void QueuedObserver::Post(Call call) {
  // Events posted to one receiver from one thread arrive in the order posted, so the window
  // shows the reports in the order the run made them.
  QMetaObject::invokeMethod(&context_, std::move(call), Qt::QueuedConnection);
}

void QueuedObserver::SetProgressRange(std::int64_t minimum, std::int64_t maximum) {
  Post([&target = target_, minimum, maximum] { target.SetProgressRange(minimum, maximum); });
}

void QueuedObserver::SetProgressValue(std::int64_t value) {
  Post([&target = target_, value] { target.SetProgressValue(value); });
}

void QueuedObserver::SetPanelText(int panel, std::string_view text) {
  Post([&target = target_, panel, text = std::string(text)] { target.SetPanelText(panel, text); });
}

void QueuedObserver::SetBusyCursor(bool busy) {
  Post([&target = target_, busy] { target.SetBusyCursor(busy); });
}

ButtonPressed WaitingPrompter::ShowMessageBox(std::string_view text, std::string_view title,
                                              ButtonSet buttons, MessageIcon icon) {
  std::unique_lock lock(mutex_);
  if (abandoned_) return LastButton(buttons);
  answer_.reset();
  // The box is shown by the context's thread, which owns the window; the question goes through
  // the same queue as the reports, so everything the run showed before it is on screen.
  QMetaObject::invokeMethod(
      &context_,
      [this, text = std::string(text), title = std::string(title), buttons, icon] {
        const ButtonPressed answer = target_.ShowMessageBox(text, title, buttons, icon);
        const std::lock_guard answerLock(mutex_);
        answer_ = answer;
        answered_.notify_all();
      },
      Qt::QueuedConnection);
  answered_.wait(lock, [this] { return answer_.has_value() || abandoned_; });
  return answer_ ? *answer_ : LastButton(buttons);
}

void WaitingPrompter::Abandon() {
  const std::lock_guard lock(mutex_);
  abandoned_ = true;
  answered_.notify_all();
}

}  // namespace tagfeger
