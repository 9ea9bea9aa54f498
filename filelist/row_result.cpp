// The texts and filters of a row's run result.
#include "filelist/row_result.h"

#include "filelist/row_result_texts.h"

namespace tagfeger {

bool MatchesFilter(const RowResult& result, ResultFilter filter) {
  switch (filter) {
    case ResultFilter::Changed:
      return result.kind == RowResult::Kind::Changed;
    case ResultFilter::Failed:
      // Skipped rows count as failed here, so ticking failed rows also takes those passed over.
      return result.kind == RowResult::Kind::Failed || result.kind == RowResult::Kind::Skipped;
  }
  return false;
}

namespace {

// Lower ranks sort first when ascending; None ranks 5 and so comes after every kind that has a
// result.
int Rank(RowResult::Kind kind) {
  switch (kind) {
    case RowResult::Kind::Failed:
      return 0;
    case RowResult::Kind::Skipped:
      return 1;
    case RowResult::Kind::Changed:
      return 2;
    case RowResult::Kind::Found:
      return 3;
    case RowResult::Kind::Unchanged:
      return 4;
    case RowResult::Kind::None:
      break;
  }
  return 5;
}

template <typename T>
int Compare(T a, T b) {
  // Only operator< is used, so enums such as OutcomeReason compare without conversion.
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

int CompareResults(const RowResult& a, const RowResult& b) {
  // Kinds decide first, then reasons in their enum order, then counts. For example, Changed with 2
  // against Changed with 5 and the same reason gives Compare(2, 5) = -1, so the row with 2 comes
  // first.
  if (const int kinds = Compare(Rank(a.kind), Rank(b.kind)); kinds != 0) return kinds;
  if (const int reasons = Compare(a.reason, b.reason); reasons != 0) return reasons;
  return Compare(a.replacements, b.replacements);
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
      // Only the reason's text is shown; the failure's own message stays in the row model
      // (RowError).
      text.append(messages::kResultFailed).append(": ").append(ReasonText(result.reason));
      break;
    case RowResult::Kind::Skipped:
      text.append(messages::kResultSkipped).append(": ").append(ReasonText(result.reason));
      break;
    case RowResult::Kind::Found:
      // A find with no occurrences gets its own text; a count of 1 takes the singular suffix.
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
