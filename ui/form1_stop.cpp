// The main window's stop command ("Sto&pp", Escape) and the report it shows after a run.
#include <QAbstractButton>
#include <QShortcut>

#include "ui/display_text.h"
#include "ui/editor_commands.h"
#include "ui/find_worker.h"
#include "ui/form1.h"
#include "ui/intake_worker.h"
#include "ui/report_texts.h"
#include "ui/run_report_dialog.h"
#include "ui/run_worker.h"
#include "ui/window_texts.h"

namespace tagfeger {

void Form1::ConnectStop() {
  // Escape stops whatever runs; with nothing running it does nothing.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setObjectName(QStringLiteral("StopShortcut"));
  connect(escape, &QShortcut::activated, this, [this] { StopActivity(); });
  // "Er&setzen" shares Alt+S with "bei gleicher &Schreibweise", which makes the key only move
  // the focus: the run has Ctrl+Return (and Ctrl+Enter on the keypad) of its own. A window
  // shortcut is offered before the focused text box gets the key, so it works there too.
  // It only starts runs; stopping stays with Escape and the button.
  for (const QKeyCombination keys : {QKeyCombination(Qt::ControlModifier, Qt::Key_Return),
                                     QKeyCombination(Qt::ControlModifier, Qt::Key_Enter)}) {
    auto* run = new QShortcut(QKeySequence(keys), this);
    run->setObjectName(QStringLiteral("RunShortcut"));
    run->setContext(Qt::WindowShortcut);
    connect(run, &QShortcut::activated, this, [this] { ReplaceInFiles(); });
  }
  Btn.at(ButtonId::Replace)->setToolTip(DisplayText(messages::kReplaceButtonToolTip));
}

void Form1::ReplaceOrStop() {
  if (activity_ == Activity::Idle) {
    ReplaceInFiles();
  } else {
    StopActivity();
  }
}

void Form1::StopActivity() {
  if (Refuses(Command::Stop)) return;
  // The run and the find end after the file in hand, the intake at its next file or folder;
  // each then ends as usual, through RunEnded, FindEnded and IntakeEnded.
  if (run_ != nullptr) run_->RequestUserStop();
  if (intake_ != nullptr) intake_->RequestStop();
  if (find_ != nullptr) find_->RequestStop();
}

void Form1::ShowActivityCaption() {
  Btn.at(ButtonId::Replace)
      ->setText(DisplayText(activity_ == Activity::Idle ? messages::kReplaceCaption
                                                        : messages::kStopCaption));
}

void Form1::ShowRunReport(const ReplaceRunResult& result) {
  // One report at a time: the last run's replaces the one before.
  if (reportDialog_ != nullptr) reportDialog_->close();
  auto* dialog = new RunReportDialog(
      result.report, [this] { OpenLogInEditor(*this, log_, services_.startEditor); }, this);
  reportDialog_ = dialog;
  dialog->show();
}

}  // namespace tagfeger
