// The texts and filters of a row's run result.
#include "filelist/row_result.h"

#include "filelist/row_result_texts.h"

namespace tagfeger {

bool MatchesFilter(const RowResult& result, ResultFilter filter) {
  switch (filter) {
    case ResultFilter::Changed:
      return result.kind == RowResult::Kind::Changed;
    case ResultFilter::Failed:
      return result.kind == RowResult::Kind::Failed || result.kind == RowResult::Kind::Skipped;
  }
  return false;
}

std::string RowResultText(const RowResult& result) {
  std::string text;
  switch (result.kind) {
    case RowResult::Kind::None:
      break;
    case RowResult::Kind::Changed:
      text.append(messages::kResultChanged)
          .append(" (")
          .append(std::to_string(result.replacements))
          .append(")");
      break;
    case RowResult::Kind::Unchanged:
      text.append(messages::kResultUnchanged);
      break;
    case RowResult::Kind::Failed:
      text.append(messages::kResultFailed).append(": ").append(ReasonText(result.reason));
      break;
    case RowResult::Kind::Skipped:
      text.append(messages::kResultSkipped).append(": ").append(ReasonText(result.reason));
      break;
    case RowResult::Kind::Found:
      if (result.replacements == 0) {
        text.append(messages::kResultNoneFound);
      } else {
        text.append(std::to_string(result.replacements))
            .append(result.replacements == 1 ? messages::kResultFoundOne
                                             : messages::kResultFoundMany);
      }
      break;
  }
  return text;
}

}  // namespace tagfeger
