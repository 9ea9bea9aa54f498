// What a replace run did with each ticked row, and the totals it ends with.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/file_status.h"

namespace tagfeger {

// What became of one ticked row. In a dry run, Changed means the file would change.
enum class OutcomeStatus : std::uint8_t { Changed = 0, Unchanged = 1, Failed = 2, Skipped = 3 };

// Why a row failed (the first group) or was passed over (the second); None for the others.
enum class OutcomeReason : std::uint8_t {
  None = 0,
  NotWritable = 1,       // the file or its folder refuses the new version
  ChangedMeanwhile = 2,  // another program saved the file while it was being replaced
  NotRepresentable = 3,  // a text has no bytes in the file's encoding
  NotFound = 4,          // gone since it was listed
  NotRegularFile = 5,    // a folder, pipe or device under the listed name
  Unreadable = 6,        // the file could not be read
  DiskFull = 7,          // no space or quota left for the new version
  OtherFailure = 8,      // any other failure; the error text tells
  Alias = 9,             // another name of a file this run has already done
  Binary = 10,           // a NUL byte in the first 8 KiB
  Utf16 = 11,            // a UTF-16 byte order mark
  PatternLimit = 12      // the search pattern gave up on the file (its limits in options.ini)
};
inline constexpr std::size_t kOutcomeReasonCount = 13;

// One ticked row as the run left it. `path` is the row's path (native bytes); `replacements`
// counts the occurrences replaced (0 unless Changed); `error` is the failure's text as logged,
// empty unless Failed.
struct FileOutcome {
  std::string path;
  OutcomeStatus status = OutcomeStatus::Unchanged;
  std::int64_t replacements = 0;
  OutcomeReason reason = OutcomeReason::None;
  std::string error;
};

// The totals of a run. changed + unchanged + failed + skipped + notReached is the number of
// rows ticked when the run started, unless the list shrank under it.
struct RunReport {
  std::int64_t changed = 0;
  std::int64_t replacements = 0;      // made in the changed files
  std::vector<std::int64_t> perPair;  // with a list of pairs: each pair's share of them
  std::int64_t unchanged = 0;
  std::int64_t failed = 0;
  std::int64_t skipped = 0;
  std::int64_t notReached = 0;     // ticked rows after a stop or a Cancel
  std::int64_t flushFailures = 0;  // file systems the final flush failed on (no rows)
  std::array<std::int64_t, kOutcomeReasonCount> byReason{};  // failed and skipped rows
  std::vector<FileOutcome> problems;                         // failed and skipped, in run order
  std::chrono::milliseconds elapsed{0};                      // from the checks to the end text
  bool dryRun = false;
  bool stopped = false;  // ended by a stop request (a signal, "Sto&pp", the window closing)

  // Counts `outcome` in; failed and skipped ones are kept in `problems`.
  void Add(const FileOutcome& outcome);
  // Counts a changed file's replacements per pair of the list in.
  void AddPerPair(const std::vector<std::size_t>& counts);
  [[nodiscard]] std::int64_t Count(OutcomeReason reason) const {
    return byReason.at(static_cast<std::size_t>(reason));
  }
};

// The reason a failed row gets from its status; `writing`: the failure came while the new
// version was put in place, not while the file was read or transformed.
[[nodiscard]] OutcomeReason FailureReason(const FileStatus& status, bool writing);

// Names for machines: "changed", "unchanged", "failed", "skipped"; "not-writable",
// "changed-meanwhile", ..., "" for None.
[[nodiscard]] std::string_view StatusName(OutcomeStatus status);
[[nodiscard]] std::string_view ReasonName(OutcomeReason reason);
// The German label of a reason, as the report shows it ("nicht beschreibbar").
[[nodiscard]] std::string_view ReasonText(OutcomeReason reason);
// Whether the reason belongs to a skipped row rather than a failed one.
[[nodiscard]] bool IsSkipReason(OutcomeReason reason);

// The report in German, one line each: the totals with the time taken, then one line per
// reason that occurred ("Fehlgeschlagen (nicht beschreibbar): 2"), then the rows not reached.
[[nodiscard]] std::vector<std::string> ReportSummaryLines(const RunReport& report);
// One reason's line of the report: "Fehlgeschlagen (nicht beschreibbar): 2".
[[nodiscard]] std::string ReasonLine(OutcomeReason reason, std::int64_t count);
// "0,4 s": the time taken, to a tenth of a second, with the German decimal comma.
[[nodiscard]] std::string ElapsedText(std::chrono::milliseconds elapsed);

}  // namespace tagfeger
