// The texts of the window's undo command.
#include "ui/undo_texts.h"

#include "run/undo_messages.h"

namespace tagfeger {

std::string UndoQuestion(const RunRecord& run) {
  std::string text(messages::kUndoQuestionBefore);
  text.append(run.time).append(messages::kUndoQuestionSearch).append(run.search);
  text.append(messages::kUndoQuestionReplace).append(run.replacement);
  text.append(messages::kUndoQuestionCountBefore).append(std::to_string(run.entries.size()));
  return text.append(messages::kUndoQuestionCountAfter);
}

std::string AlreadyUndoneText(const RunRecord& run) {
  return std::string(messages::kAlreadyUndoneBefore) + run.time +
         std::string(messages::kAlreadyUndoneAfter);
}

std::string UndoReport(const UndoResult& result) {
  std::string text;
  if (!result.leftAlone.empty()) {
    text.append(messages::kUndoLeftAloneHead);
    for (const std::string& path : result.leftAlone) text.append("\r").append(path);
  }
  if (!result.failed.empty()) {
    if (!text.empty()) text.append("\r\r");
    text.append(messages::kUndoFailedHead);
    for (const auto& [path, error] : result.failed) {
      text.append("\r").append(path).append(" (").append(error).append(")");
    }
  }
  return text;
}

}  // namespace tagfeger
