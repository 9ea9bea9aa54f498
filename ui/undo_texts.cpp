// The texts of the window's undo command.
#include "ui/undo_texts.h"

#include "run/undo_messages.h"
#include "ui/display_text.h"

namespace tagfeger {

// The run's time is written in the desktop's format, which the translation cannot guess: the
// texts are translated as patterns and filled in afterwards.
std::string UndoQuestion(const RunRecord& run) {
  std::string pattern(messages::kUndoQuestionBefore);
  pattern.append("%1").append(messages::kUndoQuestionSearch).append("%2");
  pattern.append(messages::kUndoQuestionReplace).append("%3");
  pattern.append(messages::kUndoQuestionCountBefore).append("%4");
  pattern.append(messages::kUndoQuestionCountAfter);
  const std::string count = std::to_string(run.entries.size());
  return DisplayPattern(pattern, {run.time, run.search, run.replacement, count}).toStdString();
}

std::string AlreadyUndoneText(const RunRecord& run) {
  const std::string pattern = std::string(messages::kAlreadyUndoneBefore) + "%1" +
                              std::string(messages::kAlreadyUndoneAfter);
  return DisplayPattern(pattern, {run.time}).toStdString();
}

std::string UndoReport(const UndoResult& result) {
  std::string text;
  if (!result.leftAlone.empty()) {
    text.append(DisplayText(messages::kUndoLeftAloneHead).toStdString());
    for (const std::string& path : result.leftAlone) text.append("\r").append(path);
  }
  if (!result.failed.empty()) {
    if (!text.empty()) text.append("\r\r");
    text.append(DisplayText(messages::kUndoFailedHead).toStdString());
    for (const auto& [path, error] : result.failed) {
      text.append("\r").append(path).append(" (").append(error).append(")");
    }
  }
  return text;
}

}  // namespace tagfeger
