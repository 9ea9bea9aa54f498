// The dialog shown after a replace run: the counts, the failures and skips grouped by reason,
// the time taken, and a way to the log.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "run/run_report.h"

class QPlainTextEdit;
class QLabel;

namespace tagfeger {

// The failed and skipped rows of `report`, one block per reason in the order of OutcomeReason:
// a heading as ReportSummaryLines words it, then up to `pathsPerReason` paths (readable as
// UTF-8), a failure with its error text, then "und N weitere" for the rest; the program's own
// words in the installed translation.
[[nodiscard]] std::string ReportDetailsText(const RunReport& report, std::size_t pathsPerReason);

// Non-modal: it never holds up the window. Titled "Bericht"; the summary stands in the label
// "ReportSummary", the details in the read-only box "ReportDetails"; "&Log öffnen"
// ("ReportOpenLog") calls `openLog`, "S&chließen" ("ReportClose") closes it. It deletes itself
// when closed.
class RunReportDialog : public QDialog {
  Q_OBJECT

 public:
  RunReportDialog(const RunReport& report, std::function<void()> openLog, QWidget* parent);

 private:
  std::function<void()> openLog_;
};

}  // namespace tagfeger
