// The main window's find: "&Finden" searches the ticked files on a worker, writing nothing,
// and the view "Fundstellen" and the results column fill as it goes.
#include <QPushButton>
#include <utility>

#include "filelist/list_commands.h"
#include "filelist/pattern_options.h"
#include "ui/design_fonts.h"
#include "ui/display_text.h"
#include "ui/editor_commands.h"
#include "ui/find_results_dialog.h"
#include "ui/find_row_results.h"
#include "ui/find_texts.h"
#include "ui/find_worker.h"
#include "ui/form1.h"
#include "ui/form1_design.h"
#include "ui/liste_model.h"

namespace tagfeger {

void Form1::BuildFindButton() {
  auto* button = new QPushButton(DisplayText(messages::kFindCaption), Frame7);
  button->setObjectName(QStringLiteral("FindButton"));
  button->setFont(DesignFont());
  Place(*button, design::kBtnFind);
  connect(button, &QPushButton::clicked, this, [this] { FindInFiles(); });
  FindButton = button;
}

void Form1::FindInFiles() {
  if (Refuses(Command::Replace)) return;
  RememberRunTexts(false);
  FindRunOptions options;
  // A pattern may spend on a file what it may in a run.
  options.patternLimits = PatternLimitsSetting(extensions_.OptionsFile());
  FileOperations& files = services_.files != nullptr ? *services_.files : files_;
  activity_ = Activity::Find;
  ShowActivityCaption();
  findViewMade_ = false;
  findResults_ = std::make_unique<FindRowResults>(*model_, rows_);
  find_ =
      new FindWorker(*this, CurrentRunSettings(), *this, *this, files, std::move(options), this);
  connect(find_, &FindWorker::Found, this, &Form1::TakeFound);
  connect(find_, &FindWorker::Finished, this, &Form1::FindEnded);
  find_->Start();
}

void Form1::TakeFound() {
  if (find_ == nullptr) return;
  FoundBatch batch = find_->TakeFound();
  // A window that goes after the find needs no view.
  if (leaveAsked_ == Leave::None) ShowFindView();
  ShowFound(batch);
}

void Form1::FindEnded() {
  FoundBatch rest = find_->TakeFound();
  const FindRunResult result = find_->Result();
  find_->deleteLater();  // its own signal: it goes once the signal has returned
  find_ = nullptr;
  // A find refused by its checks has said why in its message box and shows no view.
  if (result.started && leaveAsked_ == Leave::None) ShowFindView();
  ShowFound(rest);
  findResults_->Finish(result.started);
  findResults_.reset();
  PlaceListColumns(true);  // every count is in: the column fits the widest in sight
  if (findViewMade_ && findView_ != nullptr) findView_->Finish(result.stopped);
  ActivityEnded();
  emit FindFinished();
}

void Form1::ShowFindView() {
  if (std::exchange(findViewMade_, true)) return;
  // One view at a time: this find's replaces the one before.
  if (findView_ != nullptr) findView_->close();
  auto* view = new FindResultsDialog(this);
  view->setAttribute(Qt::WA_DeleteOnClose);
  connect(view, &FindResultsDialog::StopRequested, this, [this, view] {
    if (view == findView_ && find_ != nullptr) find_->RequestStop();
  });
  connect(view, &FindResultsDialog::TickRequested, this,
          [this, view] { TickFoundFiles(view->FilesWithOccurrences()); });
  connect(view, &FindResultsDialog::OpenRequested, this,
          [this](const std::string& path, std::int64_t line) {
            OpenFileInEditorAtLine(*this, path, line, services_.startEditorAtLine);
          });
  findView_ = view;
  view->show();
}

void Form1::ShowFound(FoundBatch& batch) {
  findResults_->Show(batch);
  if (findViewMade_ && findView_ != nullptr) findView_->Append(std::move(batch.found));
}

void Form1::TickFoundFiles(const std::vector<std::string>& paths) {
  if (Refuses(Command::ListChange)) return;
  model_->PublishRows(true);
  const ListeModel::BulkCheckChange bulk(*model_);
  TickOnlyPaths(*this, paths);
}

}  // namespace tagfeger
