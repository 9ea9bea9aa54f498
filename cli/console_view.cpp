// The console's main view: rows in memory, everything the user would see on standard error.
#include "cli/console_view.h"

#include <utility>

#include "cli/fd_io.h"
#include "filelist/messages.h"

namespace tagfeger::cli {
namespace {

// The message boxes break lines with a lone carriage return, which a terminal would use to
// overwrite the line instead.
std::string WithNewlines(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      result += text[i];
    } else if (i + 1 == text.size() || text[i + 1] != '\n') {
      result += '\n';
    }
  }
  return result;
}

ButtonPressed Answer(ButtonSet buttons, bool cancelPrompts) {
  switch (buttons) {
    case ButtonSet::Ok:
      return ButtonPressed::Ok;
    case ButtonSet::OkCancel:
      return cancelPrompts ? ButtonPressed::Cancel : ButtonPressed::Ok;
    case ButtonSet::YesNo:
      return ButtonPressed::No;
  }
  return ButtonPressed::Ok;
}

}  // namespace

ConsoleView::ConsoleView(ConsoleInputs inputs, int errorFd)
    : inputs_(std::move(inputs)), errorFd_(errorFd), bar_(errorFd) {}

void ConsoleView::WriteErrorLine(std::string_view line) {
  if (silent_) return;
  bar_.Clear();
  std::string text(line);
  text += '\n';
  (void)WriteAllToFd(errorFd_, text);
}

void ConsoleView::Silence() {
  bar_.Clear();
  silent_ = true;
}

const std::string& ConsoleView::PanelText(int panel) const {
  return panel == kCountPanel ? countText_ : messageText_;
}

std::string ConsoleView::RowPath(std::int64_t position) const { return rows_.RowPath(position); }

bool ConsoleView::RowChecked(std::int64_t position) const { return rows_.RowChecked(position); }

void ConsoleView::SetRowChecked(std::int64_t position, bool checked) {
  rows_.SetRowChecked(position, checked);
}

std::int64_t ConsoleView::FindRow(std::string_view identity) const {
  return rows_.FindRow(identity);
}

void ConsoleView::InsertRowAtTop(std::string_view path, std::string_view identity) {
  rows_.InsertRowAtTop(std::string(path), std::string(identity));
}

void ConsoleView::SetPanelText(int panel, std::string_view text) {
  if (panel == kCountPanel) {
    countText_.assign(text);
  } else if (panel == kMessagePanel) {
    messageText_.assign(text);
    // One line per file found would bury everything else; the bar shows it instead.
    if (!text.starts_with(messages::kListFilling)) WriteErrorLine(text);
  }
  UpdateLabel();
}

void ConsoleView::SetProgressRange(std::int64_t minimum, std::int64_t maximum) {
  bar_.SetRange(maximum - minimum);
}

ButtonPressed ConsoleView::ShowMessageBox(std::string_view text, std::string_view /*title*/,
                                          ButtonSet buttons, MessageIcon /*icon*/) {
  WriteErrorLine(WithNewlines(text));
  return Answer(buttons, inputs_.cancelPrompts);
}

void ConsoleView::UpdateLabel() {
  if (silent_ || !bar_.Active())
    return;  // an intake sets a panel text per file: no work for nothing
  std::string label = countText_;
  if (!label.empty() && !messageText_.empty()) label += "  ";
  label += messageText_;
  bar_.SetLabel(label);
}

}  // namespace tagfeger::cli
