// The intake on its worker thread and the way back to the window's thread.
#include "ui/intake_worker.h"

#include <utility>

namespace tagfeger {

IntakeFeed::IntakeFeed(QObject& context, const RowModel& rowsAtStart, IntakeList& list,
                       RunObserver& observer, Prompter& prompter)
    : context_(context),
      list_(list),
      observer_(observer),
      queued_(context, observer),
      prompter_(context, prompter),
      rowsAtStart_(rowsAtStart.RowCount()) {
  ordinals_.reserve(static_cast<std::size_t>(rowsAtStart_));
  for (std::int64_t position = 1; position <= rowsAtStart_; ++position) {
    // emplace keeps the first row of an identity, as FindRow finds it.
    ordinals_.emplace(rowsAtStart.Row(position).Identity, -position);
  }
}

template <typename Call>
void IntakeFeed::Post(Call call) {
  // Events posted to one receiver from one thread arrive in the order posted, the questions'
  // included, so the window applies everything in the intake's order.
  QMetaObject::invokeMethod(&context_, std::move(call), Qt::QueuedConnection);
}

std::int64_t IntakeFeed::RowCount() const { return rowsAtStart_ + rowsAdded_; }

std::int64_t IntakeFeed::FindRow(std::string_view identity) const {
  const auto found = ordinals_.find(std::string(identity));
  if (found == ordinals_.end()) return 0;
  const std::int64_t ordinal = found->second;
  return ordinal < 0 ? -ordinal + rowsAdded_ : rowsAdded_ - ordinal + 1;
}

void IntakeFeed::InsertRowAtTop(std::string_view path, std::string_view identity) {
  ++rowsAdded_;
  ordinals_.emplace(std::string(identity), rowsAdded_);
  pending_.push_back(NewRow{std::string(path), std::string(identity), false});
}

void IntakeFeed::SetRowChecked(std::int64_t position, bool checked) {
  const auto pending = static_cast<std::int64_t>(pending_.size());
  if (position >= 1 && position <= pending) {
    pending_[static_cast<std::size_t>(pending - position)].checked = checked;
    return;
  }
  Flush();
  Post([&list = list_, position, checked] { list.SetRowChecked(position, checked); });
}

void IntakeFeed::SetAutoSort(bool enabled) {
  Flush();
  Post([&list = list_, enabled] { list.SetAutoSort(enabled); });
}

void IntakeFeed::SetProgressRange(std::int64_t minimum, std::int64_t maximum) {
  Flush();
  queued_.SetProgressRange(minimum, maximum);
}

void IntakeFeed::SetProgressValue(std::int64_t value) { progressValue_ = value; }

void IntakeFeed::SetPanelText(int panel, std::string_view text) {
  if (panel != kCountPanel && panel != kMessagePanel) return;
  panels_.at(static_cast<std::size_t>(panel - 1)) = std::string(text);
}

void IntakeFeed::SetBusyCursor(bool busy) {
  Flush();
  queued_.SetBusyCursor(busy);
}

ButtonPressed IntakeFeed::ShowMessageBox(std::string_view text, std::string_view title,
                                         ButtonSet buttons, MessageIcon icon) {
  Flush();  // the rows and panels so far are on screen before the user is asked
  return prompter_.ShowMessageBox(text, title, buttons, icon);
}

void IntakeFeed::Flush() {
  if (pending_.empty() && !progressValue_ && !panels_[0] && !panels_[1]) return;
  Post([&list = list_, &observer = observer_, rows = std::exchange(pending_, {}),
        panels = std::exchange(panels_, {}), value = std::exchange(progressValue_, {})] {
    for (const NewRow& row : rows) {
      list.InsertRowAtTop(row.path, row.identity);
      if (row.checked) list.SetRowChecked(1, true);
    }
    for (int panel = kCountPanel; panel <= kMessagePanel; ++panel) {
      const std::optional<std::string>& text = panels.at(static_cast<std::size_t>(panel - 1));
      if (text) observer.SetPanelText(panel, *text);
    }
    if (value) observer.SetProgressValue(*value);
    observer.YieldToEvents();
  });
}

IntakeWorker::IntakeWorker(const RowModel& rowsAtStart, IntakeList& list, RunObserver& observer,
                           Prompter& prompter, const ExtensionFilter& extensions,
                           DroppedPaths paths, QObject* parent)
    : QObject(parent),
      feed_(*this, rowsAtStart, list, observer, prompter),
      extensions_(extensions),
      paths_(std::move(paths)) {}

IntakeWorker::~IntakeWorker() {
  feed_.Abandon();
  if (thread_.joinable()) thread_.join();
}

void IntakeWorker::Start() {
  thread_ = std::jthread([this] { Run(); });
}

void IntakeWorker::Run() {
  IntakeOptions options;
  options.shouldStop = [this] { return stopAsked_.load(); };
  result_ = Liste_OLEDragDrop(feed_, feed_, feed_, extensions_, paths_, options);
  feed_.Flush();
  // Posted after everything the intake handed over, so it arrives after it. Dropped when this
  // object goes first, as its destructor promises.
  QMetaObject::invokeMethod(
      this, [this] { emit Finished(); }, Qt::QueuedConnection);
}

}  // namespace tagfeger
