// What the last replace run did with a row's file, kept with the row in a few bytes.
#pragma once

#include <cstdint>
#include <string>

#include "run/run_report.h"

namespace tagfeger {

// None: no run has reported on the row since the results were last cleared; Found: a find has
// searched the file. `error` is an index into the row model's error texts (Failed rows only);
// `replacements` counts the replacements of Changed rows and the occurrences of Found rows.
// Small and without a string, so that a list of a hundred thousand rows keeps
// its results in a couple of megabytes.
struct RowResult {
  enum class Kind : std::uint8_t {
    None = 0,
    Changed = 1,
    Unchanged = 2,
    Failed = 3,
    Skipped = 4,
    Found = 5
  };
  Kind kind = Kind::None;
  OutcomeReason reason = OutcomeReason::None;
  std::uint32_t error = 0;
  std::int64_t replacements = 0;
};
static_assert(sizeof(RowResult) == 16, "a row's result stays small");

// Which rows a "tick only ..." command keeps ticked.
enum class ResultFilter : std::uint8_t {
  Changed = 0,  // changed files
  Failed = 1    // failed and passed-over files: those a second run or a review should take
};

// Whether a row with `result` belongs to `filter`.
[[nodiscard]] bool MatchesFilter(const RowResult& result, ResultFilter filter);

// The order of the list's results column, ascending: what needs a look first. Failed, then
// passed over (each by its reason), changed, found (each by its count, fewest first),
// unchanged, and rows without a result last. Negative when `a` comes first, 0 when the two
// tie.
[[nodiscard]] int CompareResults(const RowResult& a, const RowResult& b);

// The row's result as the list shows it, in German: "verändert (3)", "unverändert",
// "fehlgeschlagen: nicht beschreibbar", "übergangen: Binärdatei", after a find "5 Fundstellen",
// "1 Fundstelle" or "keine Fundstelle"; empty for None.
[[nodiscard]] std::string RowResultText(const RowResult& result);

}  // namespace tagfeger
