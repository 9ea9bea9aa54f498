// The main window's preview: "&Vorschau" runs a dry run on the worker, then the dialog shows
// what would change, and its "Er&setzen" writes the files ticked there.
#include <QPushButton>
#include <algorithm>

#include "filelist/path_text.h"
#include "filelist/pattern_options.h"
#include "run/run_messages.h"
#include "ui/design_fonts.h"
#include "ui/display_text.h"
#include "ui/form1.h"
#include "ui/form1_design.h"
#include "ui/preview_dialog.h"
#include "ui/preview_texts.h"
#include "ui/run_worker.h"

namespace tagfeger {
namespace {

// The window's rows with only the chosen ones ticked: the run the preview starts writes those,
// in the order and with the checks of any run, and the list's own ticks stay as they are.
class ChosenRows final : public RunRows {
 public:
  ChosenRows(const RunRows& rows, std::vector<std::int64_t> chosen)
      : rows_(rows), chosen_(std::move(chosen)) {
    std::sort(chosen_.begin(), chosen_.end());
  }
  [[nodiscard]] std::int64_t RowCount() const override { return rows_.RowCount(); }
  [[nodiscard]] std::string RowPath(std::int64_t position) const override {
    return rows_.RowPath(position);
  }
  [[nodiscard]] bool RowChecked(std::int64_t position) const override {
    return std::binary_search(chosen_.begin(), chosen_.end(), position);
  }

 private:
  const RunRows& rows_;
  std::vector<std::int64_t> chosen_;
};

}  // namespace

void Form1::BuildPreviewButton() {
  auto* button = new QPushButton(DisplayText(messages::kPreviewCaption), Frame7);
  button->setObjectName(QStringLiteral("PreviewButton"));
  button->setFont(DesignFont());
  Place(*button, design::kBtnPreview);
  connect(button, &QPushButton::clicked, this, [this] { PreviewChanges(); });
  PreviewButton = button;
}

void Form1::PreviewChanges() {
  if (Refuses(Command::Replace)) return;
  RememberRunTexts(true);
  ReplaceRunOptions options;
  options.writeFiles = false;
  // A pattern may spend on a file what it may in the run that would follow.
  options.patternLimits = PatternLimitsSetting(extensions_.OptionsFile());
  preview_ = std::make_shared<PreviewCollector>(*this);
  options.onTransformed = [collector = preview_](const std::string& path,
                                                 const TransformedFile& file) {
    collector->Add(path, file);
  };
  FileOperations& files = services_.files != nullptr ? *services_.files : files_;
  activity_ = Activity::Run;
  ShowActivityCaption();
  run_ = new RunWorker(*this, CurrentRunSettings(), *this, *this, files, log_, std::move(options),
                       this);
  connect(run_, &RunWorker::Finished, this, &Form1::PreviewScanEnded);
  run_->Start();
}

void Form1::PreviewScanEnded() {
  // A preview stopped or cancelled part of the way would show only some of the changes, and
  // its "Er&setzen" would write only those: the status bar says it was stopped, no dialog.
  // One refused by the run's checks (no files, no search text, a pattern that cannot be used)
  // has said why in its message box and shows nothing more.
  const ReplaceRunResult& result = run_->Result();
  const bool whole = result.started && !result.cancelled;
  run_->deleteLater();  // its own signal: it goes once the signal has returned
  run_ = nullptr;
  std::vector<PreviewEntry> entries = preview_->Take();
  preview_.reset();
  // A close or "&Ende" asked for meanwhile wins over the dialog.
  const bool leaving = leaveAsked_ != Leave::None;
  ActivityEnded();
  if (whole && !leaving) ShowPreview(std::move(entries));
}

// Modal, but opened without an event loop of its own: the window's loop serves it.
void Form1::ShowPreview(std::vector<PreviewEntry> entries) {
  FileOperations& files = services_.files != nullptr ? *services_.files : files_;
  auto* dialog = new PreviewDialog(std::move(entries), files, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::WindowModal);
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    const ChosenRows chosen(*this, dialog->ChosenPositions());
    ReplaceInFiles(&chosen, dialog->Choices());
  });
  dialog->open();
}

void Form1::TellChoicesDropped(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  std::string text(messages::kPreviewChoicesDropped);
  text += '\r';
  for (const std::string& path : paths) text.append("\r").append(DisplayPath(path));
  (void)ShowMessageBox(text, messages::kProductName, ButtonSet::Ok, MessageIcon::Information);
}

}  // namespace tagfeger
