// The main window's start-up, events and commands.
#include "ui/form1.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>

#include "filelist/drop_intake.h"
#include "filelist/extension_filter.h"
#include "filelist/messages.h"
#include "filelist/path_text.h"
#include "run/activity_log.h"
#include "ui/clickable_label.h"
#include "ui/desktop_open.h"
#include "ui/display_text.h"
#include "ui/find_row_results.h"
#include "ui/first_start_warning.h"
#include "ui/form1_design.h"
#include "ui/intake_worker.h"
#include "ui/liste_model.h"
#include "ui/liste_view.h"
#include "ui/run_worker.h"
#include "ui/shell_open.h"
#include "ui/undo_worker.h"
#include "ui/web_links.h"
#include "ui/window_placement.h"
#include "ui/window_texts.h"
#include "util/app_folder.h"

namespace tagfeger {
namespace {

// The program folder and file places the services name, else the running program's.
Form1Services WithProgramFiles(Form1Services services) {
  if (services.programFolder.empty()) services.programFolder = AppFolder();
  if (!services.places) services.places = FindFilePlaces(services.programFolder);
  if (!services.optionsFile.empty()) {
    services.places->optionsFile = services.optionsFile;
    services.places->systemOptionsFile.clear();
  }
  return services;
}

// The mode an option button stands for: its index is the mode's number.
ReplaceMode ModeOfOption(int index) { return static_cast<ReplaceMode>(index); }

}  // namespace

Form1::Form1(Form1Services services)
    : services_(WithProgramFiles(std::move(services))), log_(services_.places->LogFolder()) {
  if (!services_.openSettings) services_.openSettings = OpenUserSettings;
  if (!services_.showMessageBox) {
    services_.showMessageBox = [this](const MessageBoxRequest& request) {
      return ShowQtMessageBox(this, request);
    };
  }
  if (!services_.startEditor) services_.startEditor = OpenInTextEditor;
  if (!services_.startEditorAtLine) services_.startEditorAtLine = OpenInTextEditorAtLine;
  // A listed file opens in the text editor, as its "edit" verb would; that none can be started
  // is said in the window.
  if (!services_.editFile) {
    services_.editFile = [this](const std::string& path) {
      OpenFileInEditor(*this, path, services_.startEditor);
    };
  }
  if (!services_.openInBrowser) services_.openInBrowser = OpenInWebBrowser;
  if (!services_.openFolder) services_.openFolder = OpenWithDesktop;
  if (!services_.choosePaths) {
    services_.choosePaths = [this](PathChoice choice) { return ChoosePathsInDialog(this, choice); };
  }
  if (!services_.endProgram) services_.endProgram = [] { QCoreApplication::exit(0); };
  if (!services_.openInShell) services_.openInShell = DesktopShellOpen;
  setObjectName(QStringLiteral("Form1"));
  BuildControls();
  ConnectEvents();
}

Form1::~Form1() {
  // A run or an intake still going is stopped or abandoned, and waited for, before anything
  // it reports to goes.
  delete run_;
  delete intake_;
  delete undo_;
  delete find_;
  if (busyCursor_) QGuiApplication::restoreOverrideCursor();
  // The list reads the rows while it is taken down; they go before QWidget's destructor
  // would delete it.
  delete Liste;
}

void Form1::Load() {
  setWindowTitle(DisplayText(messages::kProductName));
  RecordDesignGeometry();
  if (const std::unique_ptr<QSettings> settings = OpenSettings()) {
    placementOnceFramed_ = RestoreWindowPlacement(*this, *settings);
    KeepDateChk->setChecked(GetAppSetting(*settings, messages::kKeepDateKey) ==
                            QStringLiteral("1"));
    WholeWordsChk->setChecked(GetAppSetting(*settings, messages::kWholeWordsKey) ==
                              QStringLiteral("1"));
    PatternChk->setChecked(GetAppSetting(*settings, messages::kPatternKey) == QStringLiteral("1"));
    KeepCaseChk->setChecked(GetAppSetting(*settings, messages::kKeepCaseKey) ==
                            QStringLiteral("1"));
    RestorePairList(*settings);
  }
  // The desktop's state folder may not exist yet; without it no line could be logged.
  (void)CreateFolderOf(services_.places->logFile);
  log_.WriteLog({}, services_.places->logFile, true);
  NearSlider->setValue(design::kNearRadiusAtStart);
  ModeOpt[2]->setChecked(true);
  extensions_.Load(services_.places->OptionsFileToRead());
  Liste->setFocus();
  show();
  if (const std::unique_ptr<QSettings> settings = OpenSettings()) {
    ShowFirstStartWarning(*this, *settings);
  }
}

std::unique_ptr<QSettings> Form1::OpenSettings() const { return services_.openSettings(); }

void Form1::ConnectEvents() {
  for (const auto& [id, button] : Btn) {
    connect(button, &QAbstractButton::clicked, this, [this, id = id] { Btn_Click(id); });
  }
  for (QRadioButton* option : ModeOpt) {
    const int index = option->property("index").toInt();
    // Selecting an option in code counts as its click, as the start-up relies on.
    connect(option, &QRadioButton::toggled, this, [this, index](bool checked) {
      if (checked) ModeOpt_Click(index);
    });
  }
  connect(NearChk, &QCheckBox::clicked, this, [this] { SetNearStatus(true); });
  // The kept dates, whole words, the pattern switch and keep-case are remembered from one
  // start to the next.
  for (const auto& [box, key] : {std::pair{KeepDateChk, messages::kKeepDateKey},
                                 std::pair{WholeWordsChk, messages::kWholeWordsKey},
                                 std::pair{PatternChk, messages::kPatternKey},
                                 std::pair{KeepCaseChk, messages::kKeepCaseKey}}) {
    connect(box, &QCheckBox::toggled, this, [this, key = key](bool checked) {
      if (const std::unique_ptr<QSettings> settings = OpenSettings()) {
        SaveAppSetting(*settings, key, checked ? QStringLiteral("1") : QStringLiteral("0"));
      }
    });
  }
  ConnectPatternCheck();
  ConnectTextHistories();
  ConnectKeepCase();
  ConnectPairList();
  connect(NearSlider, &QSlider::valueChanged, this, [this] { UpdateNearCaption(); });
  connect(Image1, &ClickableLabel::Clicked, this, [this] { OpenMakerSite(services_.openInShell); });
  Liste->SetDropHandler([this](DroppedPaths paths) { DropOnListe(std::move(paths)); });
  connect(Liste->header(), &QHeaderView::sectionClicked, this,
          [this](int section) { Liste_HeaderClick(section); });
  connect(Liste, &QAbstractItemView::doubleClicked, this,
          [this] { Liste_DblClick(*this, services_.editFile); });
  ConnectListActions();
  ConnectLongOperations();
  ConnectStop();
}

void Form1::SetNearStatus(bool b) {
  NearChk->setEnabled(b);
  const bool active = b && NearChk->isChecked();
  NearText->setEnabled(active);
  NearSlider->setEnabled(active);
  // A disabled term field takes the window's colour, so that it reads as part of the window.
  QPalette palette = NearText->palette();
  palette.setColor(QPalette::Base, active ? SucheText->palette().color(QPalette::Base)
                                          : this->palette().color(QPalette::Window));
  NearText->setPalette(palette);
}

void Form1::UpdateNearCaption() {
  std::string caption(messages::kNearCaptionBefore);
  caption.append(std::to_string(NearSlider->value())).append(messages::kNearCaptionAfter);
  NearChk->setText(DisplayText(caption));
}

void Form1::ModeOpt_Click(int index) {
  currentMode_ = ModeOfOption(index);
  SetNearStatus(currentMode_ == ReplaceMode::ModeTextHtml);
}

void Form1::ClearList() {
  if (!Refuses(Command::ListChange)) InitListe(*this);
  Liste->setFocus();
}

void Form1::SelectRows(SelectMode mode) {
  if (!Refuses(Command::ListChange)) {
    const ListeModel::BulkCheckChange bulk(*model_);
    ListeSelect(*this, mode);
  }
  Liste->setFocus();
}

void Form1::DropOnListe(DroppedPaths paths) {
  // The intake runs after the drop event has returned, so that the file manager learns at
  // once that the drop is done instead of waiting for the whole folder scan.
  QMetaObject::invokeMethod(
      this, [this, paths = std::move(paths)] { TakeInDrop(paths); }, Qt::QueuedConnection);
}

void Form1::TakeInPaths(DroppedPaths paths) {
  if (paths) DropOnListe(std::move(paths));
}

void Form1::Liste_HeaderClick(int section) {
  if (!Refuses(Command::ListChange)) {
    Liste_ColumnClick(*this, section + 1, SortColumn);
  }
  ShowSortIndicator();
}

void Form1::ShowSortIndicator() {
  QHeaderView* header = Liste->header();
  header->setSortIndicatorShown(rows_.AutoSort());
  header->setSortIndicator(rows_.SortColumn(), rows_.SortOrder() == SortDirection::Ascending
                                                   ? Qt::AscendingOrder
                                                   : Qt::DescendingOrder);
}

}  // namespace tagfeger
