// The report dialog after a run.
#include "ui/run_report_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "filelist/path_text.h"
#include "ui/display_text.h"
#include "ui/report_texts.h"
#include "ui/window_texts.h"

namespace tagfeger {
namespace {

// The report's lines are German, as the log and tagfeger-cli keep them; the dialog shows each
// in the installed translation.
std::string Shown(std::string_view text) { return DisplayText(text).toStdString(); }

// Lines are joined by single newlines with none after the last, each shown in translation; an
// empty list gives an empty string.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += '\n';
    text += Shown(line);
  }
  return text;
}

}  // namespace

std::string ReportDetailsText(const RunReport& report, std::size_t pathsPerReason) {
  // With no problems, the details hold only the no-problems sentence.
  if (report.problems.empty()) return Shown(messages::kReportNoProblems);
  std::string text;
  // Reasons go in enum order from 1, so index 0 is never listed. Each reason with a nonzero count
  // gets a heading line, with a blank line before every block after the first.
  for (std::size_t index = 1; index < kOutcomeReasonCount; ++index) {
    const auto reason = static_cast<OutcomeReason>(index);
    if (report.Count(reason) == 0) continue;
    text.append(text.empty() ? "" : "\n\n").append(Shown(ReasonLine(reason, report.Count(reason))));
    std::size_t listed = 0;
    // Problems keep the report's order; once pathsPerReason are listed for a reason, the loop
    // skips that reason's remaining outcomes.
    for (const FileOutcome& outcome : report.problems) {
      if (outcome.reason != reason || listed == pathsPerReason) continue;
      ++listed;
      text.append("\n  ").append(DisplayPath(outcome.path));
      if (!outcome.error.empty()) text.append(": ").append(Shown(outcome.error));
    }
    // The count beyond the listed paths becomes one more line, translated whole: a count of 25
    // with 20 listed gives kReportMoreBefore, 5 and kReportMoreAfter.
    if (const std::int64_t more = report.Count(reason) - static_cast<std::int64_t>(listed);
        more > 0) {
      text.append("\n  ").append(Shown(std::string(messages::kReportMoreBefore)
                                           .append(std::to_string(more))
                                           .append(messages::kReportMoreAfter)));
    }
  }
  return text;
}

RunReportDialog::RunReportDialog(const RunReport& report, std::function<void()> openLog,
                                 QWidget* parent)
    : QDialog(parent), openLog_(std::move(openLog)) {
  setObjectName(QStringLiteral("RunReport"));
  setWindowTitle(DisplayText(messages::kReportTitle));
  // The dialog deletes itself when closed and is not modal, so the main window stays usable while
  // it is open.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);

  auto* summary = new QLabel(this);
  summary->setObjectName(QStringLiteral("ReportSummary"));
  // Plain text keeps paths or error texts that look like markup from being rendered as rich text.
  summary->setTextFormat(Qt::PlainText);
  summary->setText(QString::fromStdString(JoinLines(ReportSummaryLines(report))));
  summary->setWordWrap(true);

  auto* details = new QPlainTextEdit(this);
  details->setObjectName(QStringLiteral("ReportDetails"));
  details->setReadOnly(true);
  // Without wrapping, each path stays on one line and long lines scroll sideways.
  details->setLineWrapMode(QPlainTextEdit::NoWrap);
  details->setPlainText(
      QString::fromStdString(ReportDetailsText(report, messages::kReportPathsPerReason)));

  auto* openLogButton = new QPushButton(DisplayText(messages::kOpenLogCaption), this);
  openLogButton->setObjectName(QStringLiteral("ReportOpenLog"));
  // Without auto-default, Enter goes to the default Close button even while the log button has
  // focus.
  openLogButton->setAutoDefault(false);
  connect(openLogButton, &QPushButton::clicked, this, [this] {
    // An empty openLog makes the button do nothing.
    if (openLog_) openLog_();
  });
  auto* closeButton = new QPushButton(DisplayText(messages::kReportCloseCaption), this);
  closeButton->setObjectName(QStringLiteral("ReportClose"));
  closeButton->setDefault(true);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(openLogButton);
  buttons->addWidget(closeButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary);
  // Only the details box takes extra height when the dialog is resized.
  layout->addWidget(details, 1);
  layout->addLayout(buttons);
  resize(560, 360);
}

}  // namespace tagfeger
