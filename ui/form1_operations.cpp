// The main window's long operations: the one place that refuses what must not meet them, the
// replace run on its worker, the intake, and closing or ending while one runs.
#include <QCheckBox>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <algorithm>
#include <utility>

#include "filelist/messages.h"
#include "filelist/pattern_options.h"
#include "filelist/undo_options.h"
#include "filelist/write_options.h"
#include "run/journal.h"
#include "run/undo_messages.h"
#include "ui/find_worker.h"
#include "ui/form1.h"
#include "ui/intake_worker.h"
#include "ui/liste_model.h"
#include "ui/row_result_feed.h"
#include "ui/run_worker.h"
#include "ui/undo_texts.h"
#include "ui/undo_worker.h"
#include "ui/window_placement.h"

namespace tagfeger {

void Form1::ConnectLongOperations() {
  // The run reads the mode, the radius and the proximity term afresh for every file: the
  // mirror it reads follows every control of a run. These come after the controls' own
  // handlers, so the mirror sees what those made of a click (the mode, the box's state).
  const auto mirror = [this] { MirrorRunSettings(); };
  for (QRadioButton* option : ModeOpt) connect(option, &QRadioButton::toggled, this, mirror);
  for (QCheckBox* box : {SameCaseChk, NearChk, WholeWordsChk, KeepCaseChk}) {
    connect(box, &QCheckBox::toggled, this, mirror);
  }
  connect(NearChk, &QCheckBox::clicked, this, mirror);
  connect(NearSlider, &QSlider::valueChanged, this, mirror);
  for (QPlainTextEdit* box : {SucheText, ErsetzeText, NearText}) {
    connect(box, &QPlainTextEdit::textChanged, this, mirror);
  }
  model_->SetTickFilter([this] { return !Refuses(Command::Tick); });
}

void Form1::MirrorRunSettings() {
  if (run_ != nullptr) run_->UpdateSettings(CurrentRunSettings());
}

bool Form1::Refuses(Command command) {
  if (activity_ == Activity::Idle) return false;
  switch (command) {
    case Command::Replace:
    case Command::Drop:
      (void)ShowMessageBox(messages::kBusyRefused, messages::kProductName, ButtonSet::Ok,
                           MessageIcon::Information);
      return true;
    case Command::ListChange:
      return true;  // silently, as the list's own commands have always been
    case Command::Tick:
      // The intake only adds rows, ticked; a run works on the ticks as they were at its start.
      return activity_ == Activity::Run;
    case Command::Stop:
      return false;  // the one command meant for the operation under way
    case Command::Close:
    case Command::End:
      // Carried out when the operation ends; a run stops after the file it is on.
      leaveAsked_ = std::max(leaveAsked_, command == Command::End ? Leave::End : Leave::Close);
      if (run_ != nullptr) run_->RequestStop();
      if (find_ != nullptr) find_->RequestStop();
      return true;
  }
  return true;
}

void Form1::ReplaceInFiles(const RunRows* chosen, ChangeChoices choices) {
  if (Refuses(Command::Replace)) return;
  RememberRunTexts(true);
  ReplaceRunOptions options;
  options.syncEachFile = SyncEachFileSetting(extensions_.OptionsFile());
  options.patternLimits = PatternLimitsSetting(extensions_.OptionsFile());
  options.journalFolder = services_.places->RunsFolder();
  options.keepRuns = UndoRunsSetting(extensions_.OptionsFile());
  options.keepTimes = KeepDateChk->isChecked();
  options.choices = std::move(choices);
  FileOperations& files = services_.files != nullptr ? *services_.files : files_;
  activity_ = Activity::Run;
  ShowActivityCaption();
  results_ = new RowResultFeed(*model_, rows_, this);
  results_->Attach(options);
  run_ = new RunWorker(chosen != nullptr ? *chosen : *this, CurrentRunSettings(), *this, *this,
                       files, log_, std::move(options), this);
  connect(run_, &RunWorker::Finished, this, &Form1::RunEnded);
  run_->Start();
}

void Form1::RunEnded() {
  // The worker is done, but this is its own signal: it goes once the signal has returned.
  const ReplaceRunResult result = run_->Result();
  run_->deleteLater();
  run_ = nullptr;
  results_->Finish(result.started);
  delete results_;
  results_ = nullptr;
  PlaceListColumns(true);  // every result is in: the column fits the widest in sight
  const bool leaving = leaveAsked_ != Leave::None;
  ActivityEnded();
  // A window that goes after the run needs no report; the log keeps it.
  if (!leaving && result.started) ShowRunReport(result);
  if (!leaving) TellChoicesDropped(result.choicesDropped);
  emit RunFinished();
}

void Form1::UndoLastRun() {
  if (Refuses(Command::Replace)) return;
  const std::string runsFolder = services_.places->RunsFolder();
  const std::optional<RunRecord> run = FindRun(runsFolder, {});
  if (!run) {
    (void)ShowMessageBox(messages::kNoRunToUndo, messages::kProductName, ButtonSet::Ok,
                         MessageIcon::Information);
    return;
  }
  if (run->undone) {
    (void)ShowMessageBox(AlreadyUndoneText(*run), messages::kProductName, ButtonSet::Ok,
                         MessageIcon::Information);
    return;
  }
  if (ShowMessageBox(UndoQuestion(*run), messages::kProductName, ButtonSet::YesNo,
                     MessageIcon::Question) != ButtonPressed::Yes) {
    return;
  }
  FileOperations& files = services_.files != nullptr ? *services_.files : files_;
  // What the list says of the last run no longer holds once it is taken back.
  model_->ClearResults();
  activity_ = Activity::Undo;
  undo_ = new UndoWorker(*this, files, log_, runsFolder, run->id,
                         SyncEachFileSetting(extensions_.OptionsFile()), this);
  connect(undo_, &UndoWorker::Finished, this, &Form1::UndoEnded);
  undo_->Start();
}

void Form1::UndoEnded() {
  const std::string report = UndoReport(undo_->Result());
  undo_->deleteLater();  // its own signal: it goes once the signal has returned
  undo_ = nullptr;
  // The files left as they were are named; the status bar tells how many came back.
  if (!report.empty()) {
    (void)ShowMessageBox(report, messages::kProductName, ButtonSet::Ok, MessageIcon::Warning);
  }
  ActivityEnded();
  emit UndoFinished();
}

void Form1::TakeInDrop(const DroppedPaths& paths) {
  // A drop without files is only explained, whatever runs.
  if (!paths) {
    (void)Liste_OLEDragDrop(*this, extensions_, paths);
    emit DropHandled();
    return;
  }
  if (Refuses(Command::Drop)) {
    emit DropHandled();
    return;
  }
  // An edit of options.ini applies from the next drop on, without a restart.
  extensions_.Load(services_.places->OptionsFileToRead());
  activity_ = Activity::Intake;
  ShowActivityCaption();
  intake_ = new IntakeWorker(rows_, *this, *this, *this, extensions_, paths, this);
  connect(intake_, &IntakeWorker::Finished, this, &Form1::IntakeEnded);
  intake_->Start();
}

void Form1::IntakeEnded() {
  // The panel only counts the links left out; the log names them, so that the user can see
  // which files a run will not touch.
  for (const std::string& link : intake_->Result().skippedLinks) {
    log_.WriteLog(SkippedLinkLine(link), {}, false);
  }
  intake_->deleteLater();  // its own signal: it goes once the signal has returned
  intake_ = nullptr;
  ActivityEnded();
  emit DropHandled();
}

void Form1::ActivityEnded() {
  activity_ = Activity::Idle;
  ShowActivityCaption();
  switch (std::exchange(leaveAsked_, Leave::None)) {
    case Leave::End:
      EndProgram();
      break;
    case Leave::Close:
      close();
      break;
    case Leave::None:
      break;
  }
}

void Form1::EndProgram() {
  if (Refuses(Command::End)) return;
  ending_ = true;
  hide();
  services_.endProgram();
}

void Form1::closeEvent(QCloseEvent* event) {
  if (ending_) {
    event->accept();
    return;
  }
  // The window must not go while an operation still reports to it; it closes when that ends.
  if (Refuses(Command::Close)) {
    event->ignore();
    return;
  }
  if (const std::unique_ptr<QSettings> settings = OpenSettings()) {
    SaveWindowPlacement(*this, *settings);
  }
  event->accept();
}

}  // namespace tagfeger
