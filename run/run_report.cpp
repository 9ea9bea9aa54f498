// The run's report: each row's outcome counted in, reasons named, the totals in German.
#include "run/run_report.h"

#include <cerrno>

#include "run/report_messages.h"

namespace tagfeger {
namespace {

// One entry of the reason table: the machine name that ReasonName returns and the German label
// that ReasonText returns. The table is looked up by the enum's numeric value, so its entries must
// stay in OutcomeReason order and fill all kOutcomeReasonCount slots, with the empty pair at slot
// 0 for None.
struct ReasonNames {
  std::string_view machine;
  std::string_view german;
};

// Indexed by OutcomeReason.
constexpr std::array<ReasonNames, kOutcomeReasonCount> kReasonNames = {{
    {"", ""},
    {"not-writable", messages::kReasonNotWritable},
    {"changed-meanwhile", messages::kReasonChangedMeanwhile},
    {"not-representable", messages::kReasonNotRepresentable},
    {"not-found", messages::kReasonNotFound},
    {"not-regular-file", messages::kReasonNotRegularFile},
    {"unreadable", messages::kReasonUnreadable},
    {"disk-full", messages::kReasonDiskFull},
    {"other", messages::kReasonOtherFailure},
    {"alias", messages::kReasonAlias},
    {"binary", messages::kReasonBinary},
    {"utf-16", messages::kReasonUtf16},
    {"pattern-limit", messages::kReasonPatternLimit},
}};

}  // namespace

// Changed and Unchanged return before the reason tally, so byReason and problems only ever hold
// failed and skipped rows; only Changed adds to replacements.
void RunReport::Add(const FileOutcome& outcome) {
  switch (outcome.status) {
    case OutcomeStatus::Changed:
      ++changed;
      replacements += outcome.replacements;
      return;
    case OutcomeStatus::Unchanged:
      ++unchanged;
      return;
    case OutcomeStatus::Failed:
      ++failed;
      break;
    case OutcomeStatus::Skipped:
      ++skipped;
      break;
  }
  // at() throws std::out_of_range for a reason value at or past kOutcomeReasonCount instead of
  // writing past the array.
  ++byReason.at(static_cast<std::size_t>(outcome.reason));
  problems.push_back(outcome);
}

// The two file-error kinds are checked first, so they win whatever errno the status carries;
// otherwise the errno code decides, and `writing` splits the same code into a write-side or
// read-side reason, e.g. EACCES gives NotWritable while writing and Unreadable while reading.
OutcomeReason FailureReason(const FileStatus& status, bool writing) {
  if (status.kind == FileErrorKind::ChangedMeanwhile) return OutcomeReason::ChangedMeanwhile;
  if (status.kind == FileErrorKind::PatternGaveUp) return OutcomeReason::PatternLimit;
  switch (status.code) {
    case EILSEQ:
      return OutcomeReason::NotRepresentable;
    case ENOENT:
    case ENOTDIR:
      return OutcomeReason::NotFound;
    case EISDIR:
    case ENXIO:
      return OutcomeReason::NotRegularFile;
    case EINVAL:
      // A listed name that is no regular file is refused with EINVAL before it is read.
      return writing ? OutcomeReason::OtherFailure : OutcomeReason::NotRegularFile;
    case ENOSPC:
    case EDQUOT:
      return OutcomeReason::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return writing ? OutcomeReason::NotWritable : OutcomeReason::Unreadable;
    // Any code not listed counts as OtherFailure when writing and as Unreadable when reading.
    default:
      return writing ? OutcomeReason::OtherFailure : OutcomeReason::Unreadable;
  }
}

std::string_view StatusName(OutcomeStatus status) {
  switch (status) {
    case OutcomeStatus::Changed:
      return "changed";
    case OutcomeStatus::Unchanged:
      return "unchanged";
    case OutcomeStatus::Failed:
      return "failed";
    case OutcomeStatus::Skipped:
      return "skipped";
  }
  // Reached only for a value outside the four enumerators, which then gets an empty name.
  return "";
}

std::string_view ReasonName(OutcomeReason reason) {
  return kReasonNames.at(static_cast<std::size_t>(reason)).machine;
}

std::string_view ReasonText(OutcomeReason reason) {
  return kReasonNames.at(static_cast<std::size_t>(reason)).german;
}

bool IsSkipReason(OutcomeReason reason) {
  return reason == OutcomeReason::Alias || reason == OutcomeReason::Binary ||
         reason == OutcomeReason::Utf16;
}

// IsSkipReason picks the group, so Binary with count 3 gives "Übergangen (Binärdatei): 3" and
// DiskFull with 1 gives "Fehlgeschlagen (Datenträger voll): 1".
std::string ReasonLine(OutcomeReason reason, std::int64_t count) {
  std::string line(IsSkipReason(reason) ? messages::kReportSkippedGroup
                                        : messages::kReportFailedGroup);
  line.append(" (").append(ReasonText(reason)).append("): ");
  return line.append(std::to_string(count));
}

std::string ElapsedText(std::chrono::milliseconds elapsed) {
  // Adding 50 ms rounds to the nearest tenth, halves up: 1249 ms gives 12 tenths ("1,2 s"), 1250
  // ms gives 13 ("1,3 s").
  const std::int64_t tenths = (elapsed.count() + 50) / 100;
  return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " s";
}

// perPair grows to the longest list of counts seen and never shrinks; slot k sums pair k's
// replacements over all files added.
void RunReport::AddPerPair(const std::vector<std::size_t>& counts) {
  if (perPair.size() < counts.size()) perPair.resize(counts.size());
  for (std::size_t k = 0; k < counts.size(); ++k) {
    perPair[k] += static_cast<std::int64_t>(counts[k]);
  }
}

std::vector<std::string> ReportSummaryLines(const RunReport& report) {
  std::vector<std::string> lines;
  std::string totals(report.dryRun ? messages::kReportDryBefore : messages::kReportBefore);
  totals.append(std::to_string(report.changed))
      .append(report.dryRun ? messages::kReportWouldChange : messages::kReportChanged)
      .append(std::to_string(report.replacements))
      .append(messages::kReportReplacements)
      .append(std::to_string(report.unchanged))
      .append(messages::kReportUnchanged)
      .append(std::to_string(report.failed))
      .append(messages::kReportFailed)
      .append(std::to_string(report.skipped))
      .append(messages::kReportSkipped)
      .append(ElapsedText(report.elapsed))
      .append(".");
  lines.push_back(std::move(totals));
  // Pair lines are numbered from 1 in list order, one per slot, including pairs that made no
  // replacement.
  for (std::size_t k = 0; k < report.perPair.size(); ++k) {
    lines.push_back(std::string(messages::kReportPairBefore) + std::to_string(k + 1) +
                    std::string(messages::kReportPairMiddle) + std::to_string(report.perPair[k]));
  }
  // Starting at 1 leaves out None; reasons then appear in enum order, and a reason with a count of
  // 0 gets no line.
  for (std::size_t index = 1; index < kOutcomeReasonCount; ++index) {
    const auto reason = static_cast<OutcomeReason>(index);
    if (report.Count(reason) > 0) lines.push_back(ReasonLine(reason, report.Count(reason)));
  }
  // Rows not reached and failed flushes get a line only when their count is above 0.
  if (report.notReached > 0) {
    lines.push_back(std::string(messages::kReportNotReached) + std::to_string(report.notReached));
  }
  if (report.flushFailures > 0) {
    lines.push_back(std::string(messages::kReportFlushFailed) +
                    std::to_string(report.flushFailures));
  }
  return lines;
}

}  // namespace tagfeger
