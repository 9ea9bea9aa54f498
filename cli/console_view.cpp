// The console's main view: rows in memory, everything the user would see on standard error.
#include "cli/console_view.h"

#include <utility>

#include "cli/fd_io.h"
#include "cli/run_cli.h"
#include "filelist/messages.h"
#include "run/undo_messages.h"

namespace tagfeger::cli {
namespace {

// The message boxes break lines with a lone carriage return; on the console a box is one line,
// each run of line breaks one blank.
std::string OnOneLine(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  bool inBreak = false;
  for (const char c : text) {
    if (c == '\r' || c == '\n') {
      inBreak = true;
      continue;
    }
    if (inBreak && !result.empty()) result += ' ';
    inBreak = false;
    result += c;
  }
  return result;
}

// The line that ends a run, left without the program's name for scripts to read.
bool IsRunStatus(std::string_view text) {
  return text.starts_with(messages::kRunFinishedBefore) ||
         text.starts_with(messages::kRunStoppedBefore) ||
         text.starts_with(messages::kDryRunFinishedBefore) ||
         text.starts_with(messages::kDryRunStoppedBefore);
}

// Told to the user through ReplaceRunOptions::onFailed instead: a file that failed, a flush.
bool IsRunFailure(std::string_view text, ButtonSet buttons) {
  return buttons == ButtonSet::OkCancel || text.starts_with(messages::kLogFlushFailedBefore);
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

void ConsoleView::WriteError(std::string_view text) {
  std::string line(kProgramName);
  line.append(": ").append(text);
  WriteErrorLine(line);
}

void ConsoleView::WriteMessage(std::string_view text) {
  if (!inputs_.quiet) WriteError(text);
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
  rows_.InsertRowAtTop(path, identity);
}

void ConsoleView::SetPanelText(int panel, std::string_view text) {
  if (panel == kCountPanel) {
    countText_.assign(text);
  } else if (panel == kMessagePanel) {
    messageText_.assign(text);
    // One line per file found would bury everything else; the bar shows it instead.
    if (IsRunStatus(text)) {
      WriteErrorLine(text);
    } else if (text.starts_with(messages::kUndoFinishedBefore)) {
      // The undo command prints it last, after the files it names.
    } else if (!text.starts_with(messages::kListFilling)) {
      WriteMessage(text);
    }
  }
  UpdateLabel();
}

void ConsoleView::SetProgressRange(std::int64_t minimum, std::int64_t maximum) {
  bar_.SetRange(maximum - minimum);
}

ButtonPressed ConsoleView::ShowMessageBox(std::string_view text, std::string_view /*title*/,
                                          ButtonSet buttons, MessageIcon /*icon*/) {
  if (!IsRunFailure(text, buttons)) WriteError(OnOneLine(text));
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
