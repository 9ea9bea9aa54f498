// The main window: every input of a run, the candidate list, the commands, progress and
// status, and the MainView through which the logic reaches them.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/replace.h"
#include "filelist/drop_intake.h"
#include "filelist/extension_filter.h"
#include "filelist/list_commands.h"
#include "filelist/main_view.h"
#include "filelist/row_model.h"
#include "run/activity_log.h"
#include "run/batch_run.h"
#include "run/change_preview.h"
#include "run/file_replace.h"
#include "ui/app_settings.h"
#include "ui/editor_commands.h"
#include "ui/file_name_choice.h"
#include "ui/form1_commands.h"
#include "ui/message_box.h"
#include "ui/pair_list_model.h"
#include "ui/resize_layout.h"
#include "ui/shell_open.h"
#include "ui/window_placement.h"
#include "util/app_folder.h"

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class QSlider;
class QStatusBar;

namespace tagfeger {

class ClickableLabel;
class FindResultsDialog;
class FindRowResults;
class FindWorker;
struct FoundBatch;
class ListeModel;
class ListeView;
class IntakeWorker;
class RowResultFeed;
class RunWorker;
class UndoWorker;
class StatusPanel;

// What the user is asked to choose to add to the list.
enum class PathChoice : std::uint8_t { Files = 0, Folder = 1 };

// The real choice: a file dialog for several files, or one for a folder.
[[nodiscard]] std::vector<std::string> ChoosePathsInDialog(QWidget* parent, PathChoice choice);

// What the window hands to the world outside it. Every member left empty takes the real
// thing; tests replace them so that nothing blocks and no program is started.
struct Form1Services {
  SettingsOpener openSettings;       // the per-user settings store
  MessageBoxHandler showMessageBox;  // a modal box over the window
  EditorLauncher startEditor;        // the log and options commands
  FileEditor editFile;               // a double-click on a row, the list menu's editor item
  // An occurrence in the view "Fundstellen": its file in the editor at its line.
  EditorAtLineLauncher startEditorAtLine;
  // The list menu's other ways to open a row's file; true when something was started.
  std::function<bool(const std::string& path)> openInBrowser;
  std::function<bool(const std::string& folder)> openFolder;
  // "Dateien hinzufügen ..." and "Ordner hinzufügen ...": the paths the user chose, none when
  // the dialog was cancelled.
  std::function<std::vector<std::string>(PathChoice choice)> choosePaths;
  // The file to import a list of pairs from or export it to; empty: a file dialog over the
  // list's dialog.
  FileNameChooser chooseFileName;
  std::function<void()> endProgram;  // "&Ende": ends the event loop
  ShellOpener openInShell;           // help pages, the maker's site, the About dialog's links
  // The folder of the local help, ending with a separator; empty: AppFolder().
  std::string programFolder;
  // Where the options and the log live; unset: FindFilePlaces(programFolder).
  std::optional<FilePlaces> places;
  // When set, the options file in place of the one places names, without a system default.
  std::string optionsFile;
  // The files a replace run reads and writes; null: the real file system. Must outlive the
  // window.
  FileOperations* files = nullptr;
};

// The controls carry their names as objectName: SucheText, ErsetzeText, NearText,
// SameCaseChk, NearChk, ModeOpt0..ModeOpt3, WholeWordsChk, PatternChk, KeepCaseChk, NearSlider,
// Liste, Btn<index>, Bar, Status (with the panels StatusPanel1 and StatusPanel2), Frame1..Frame7,
// Label14, Image1, PreviewButton, FindButton, PatternMessage, the label that says why a
// pattern cannot be used, and PairListButton, PairListPanel, PairListLabel and PairListBack
// for the list of pairs.
//
// The window keeps no copy of any input: each MainView operation reads its control at the
// moment of the call. Its only state is CurrentMode, the list's rows, the header clicked last,
// the design geometry and the long operation under way. A replace run goes on a worker thread
// (RunWorker) with a snapshot of the rows and a copy of the settings that the window keeps
// current; the intake of a drop goes on a worker thread too (IntakeWorker), which hands the
// rows it adds to the list in batches. Neither re-enters the event loop.
class Form1 : public QWidget, public MainView {
  Q_OBJECT

 public:
  explicit Form1(Form1Services services = {});
  ~Form1() override;
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;

  // The start-up sequence: title, design geometry, stored placement, log file, radius 200,
  // mode "Te&xt+HTML", extension list, showing the window, then the first-start warning.
  void Load();

  // Enables the proximity check box exactly when b is set, and the radius and term with it
  // only while the box is ticked; the term's background follows.
  void SetNearStatus(bool b);
  // The proximity check box's caption from the radius.
  void UpdateNearCaption();

  // Files and folders named at start-up (the desktop's "Open with", the command line), taken
  // in exactly as a drop on the list once the event loop runs; DropHandled follows. nullopt:
  // nothing happens (a drop without files would be explained instead).
  void TakeInPaths(DroppedPaths paths);

  // MainView: the list.
  [[nodiscard]] std::int64_t RowCount() const override;
  [[nodiscard]] std::string RowPath(std::int64_t position) const override;
  [[nodiscard]] bool RowChecked(std::int64_t position) const override;
  void SetRowChecked(std::int64_t position, bool checked) override;
  [[nodiscard]] std::int64_t FindRow(std::string_view identity) const override;
  void InsertRowAtTop(std::string_view path, std::string_view identity) override;
  void ClearRows() override;
  [[nodiscard]] std::optional<std::string> CurrentRowPath() const override;
  void SetAutoSort(bool enabled) override;
  void SetSortColumn(std::int32_t column) override;
  [[nodiscard]] SortDirection SortOrder() const override;
  void SetSortOrder(SortDirection direction) override;
  void SetPanelText(int panel, std::string_view text) override;

  // MainView: the inputs.
  [[nodiscard]] std::string SearchText() const override;
  [[nodiscard]] std::string ReplaceText() const override;
  [[nodiscard]] std::string NearTermText() const override;
  [[nodiscard]] bool SameCaseTicked() const override;
  [[nodiscard]] bool NearTicked() const override;
  [[nodiscard]] bool WholeWordsTicked() const override;
  [[nodiscard]] bool PatternTicked() const override;
  [[nodiscard]] bool KeepCaseTicked() const override;
  [[nodiscard]] bool NearEnabled() const override;
  [[nodiscard]] std::int32_t NearRadius() const override;
  [[nodiscard]] ReplaceMode CurrentMode() const override { return currentMode_; }
  // The inputs above, and the ticked pairs while the list of pairs is in use.
  [[nodiscard]] RunSettings CurrentRunSettings() const override;

  // MainView: progress, pointer, yield (for the intake), message boxes.
  void SetProgressRange(std::int64_t minimum, std::int64_t maximum) override;
  void SetProgressValue(std::int64_t value) override;
  void SetBusyCursor(bool busy) override;
  void YieldToEvents() override;
  ButtonPressed ShowMessageBox(std::string_view text, std::string_view title, ButtonSet buttons,
                               MessageIcon icon) override;

 signals:
  // A replace run has ended: its end is shown, and a close or "&Ende" that came during it has
  // been carried out.
  void RunFinished();
  // A drop has been dealt with: its intake has ended, or it was refused or explained.
  void DropHandled();
  // An undo has ended and its report has been shown.
  void UndoFinished();
  // A find has ended and the view "Fundstellen" shows all it found.
  void FindFinished();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Files dropped anywhere on the window go to the list (form1_list_actions.cpp).
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // Delete on the list; files dropped on a text box (form1_list_actions.cpp).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Building (form1_controls.cpp).
  void BuildControls();
  void BuildListFrame();
  void BuildControlFrame();
  void BuildCommandFrame(QWidget* frame5);
  void BuildStatusBar();
  void PlaceNearRow();
  void SetTabOrder();
  void ConnectEvents();
  void ConnectLongOperations();
  // The buttons of `frame` in the table, built into `parent`.
  void AddButtons(ButtonFrame frame, QWidget* parent);
  void AddButton(QWidget* parent, const ButtonCommand& command);
  void Place(QWidget& widget, const TwipsGeometry& geometry) const;

  // Resizing.
  void RecordDesignGeometry();
  // The layout for the window's present size; only once the design is recorded.
  [[nodiscard]] LayoutResult CurrentLayout() const;
  void ResizeControls();
  void CompleteRestoredPlacement();
  // The list's columns: their design widths while no row has a result; once results exist,
  // the path column gives up what the results column needs to be seen whole beside it, without
  // scrolling. `refit` measures the shown results again even when neither state has changed.
  void PlaceListColumns(bool refit);
  bool columnsFitResults_ = false;

  // Commands. The button table and Btn_Click are in form1_commands.cpp.
  [[nodiscard]] static std::span<const ButtonCommand> ButtonTable();
  void Btn_Click(ButtonId id);  // carries out the handler of the button's row in the table
  void ClearList();
  void ModeOpt_Click(int index);
  void SelectRows(SelectMode mode);
  // A run over the ticked rows, or over `chosen` when given (the preview's choice), leaving
  // out the replacements that `choices` names.
  void ReplaceInFiles(const RunRows* chosen = nullptr, ChangeChoices choices = {});
  void EndProgram();
  void DropOnListe(DroppedPaths paths);
  void Liste_HeaderClick(int section);
  // The list's menu, Delete and adding through file dialogs (form1_list_actions.cpp).
  void ConnectListActions();
  void ShowListMenu(const QPoint& at);
  void RemoveSelectedRows();
  void AddChosenPaths(PathChoice choice);
  void OpenInBrowser(const std::string& path);
  void OpenContainingFolder(const std::string& path);
  void ShowSortIndicator();

  // Long operations (form1_operations.cpp).
  // What may not meet a long operation, as Refuses tells it apart.
  enum class Command : std::uint8_t {
    Replace = 0,     // a second run: refused with a message
    Drop = 1,        // an intake: refused with a message
    ListChange = 2,  // emptying, ticking all or none, ordering: refused silently
    Tick = 3,        // a click on a row's check box: refused silently during a run
    Close = 4,       // carried out when the operation ends; a run stops after its file
    End = 5,         // "&Ende": the same, and wins over a close
    Stop = 6         // "Sto&pp" or Escape: never refused; the operation ends after its file
  };
  enum class Activity : std::uint8_t { Idle = 0, Intake = 1, Run = 2, Undo = 3, Find = 4 };
  enum class Leave : std::uint8_t { None = 0, Close = 1, End = 2 };
  // The one place that decides whether a command may run now; true: not now (the refusal is
  // shown, or the command remembered, as Command says).
  [[nodiscard]] bool Refuses(Command command);
  void TakeInDrop(const DroppedPaths& paths);
  void MirrorRunSettings();
  void RunEnded();
  void IntakeEnded();
  void ActivityEnded();
  // "&Rückgängig": the last run, after a question that names it, on an UndoWorker.
  void UndoLastRun();
  void UndoEnded();
  [[nodiscard]] std::unique_ptr<QSettings> OpenSettings() const;

  // The preview (form1_preview.cpp): a dry run on the worker that collects what would change,
  // then the dialog, whose "Er&setzen" starts a run over the files ticked there.
  void BuildPreviewButton();
  void PreviewChanges();
  void PreviewScanEnded();
  void ShowPreview(std::vector<PreviewEntry> entries);
  // After such a run: names the files whose unticked changes were made after all, as they had
  // been saved since the preview; nothing when there are none.
  void TellChoicesDropped(const std::vector<std::string>& paths);

  // Finding (form1_find.cpp): "&Finden" runs a find of the ticked files on a worker, which
  // hands its occurrences over in batches to the view "Fundstellen" and the results column.
  void BuildFindButton();
  void FindInFiles();
  void TakeFound();
  void FindEnded();
  // The view of this find, made with its first batch; the view of the find before goes then.
  void ShowFindView();
  void ShowFound(FoundBatch& batch);
  void TickFoundFiles(const std::vector<std::string>& paths);

  // The pattern switch (form1_pattern.cpp): while it is on, every change of a text or of a
  // setting the pattern depends on checks the texts at once, and PatternMessage under the
  // search box says what is wrong; the run refuses such texts with the same message.
  void BuildPatternControls();
  void ConnectPatternCheck();
  void ShowPatternProblem();
  // The search box in `area` (twips in Frame2), with the message at its bottom while shown.
  void PlaceSearchBox(const TwipsGeometry& area);

  // The keep-case switch (form1_keep_case.cpp): disabled while "bei gleicher &Schreibweise" is
  // ticked, as keep-case goes with ignoring case only; its tick stays for later.
  void BuildKeepCaseControl();
  void ConnectKeepCase();

  Form1Services services_;
  // The program's log, extension list and file system, which the window owns and hands to the
  // commands; the log and the options file live where services_.places says.
  ActivityLog log_;
  ExtensionFilter extensions_;
  SystemFileOperations files_;
  RowModel rows_;
  ListeModel* model_ = nullptr;
  DesignRecord design_;
  // The stored outer size or the centring, until the desktop has told the window's frame (see
  // RestoreWindowPlacement).
  std::optional<PlacementOnceFramed> placementOnceFramed_;

  ReplaceMode currentMode_ = ReplaceMode::ModeText;  // CurrentMode: the ModeOpt clicked last
  std::int32_t SortColumn = 0;  // the header clicked last, 1-based; 0 before the first click
  bool busyCursor_ = false;
  Activity activity_ = Activity::Idle;
  Leave leaveAsked_ = Leave::None;  // carried out when the activity ends
  RunWorker* run_ = nullptr;        // the run under way, a child of the window
  IntakeWorker* intake_ = nullptr;  // the intake under way, a child of the window
  UndoWorker* undo_ = nullptr;      // the undo under way, a child of the window
  FindWorker* find_ = nullptr;      // the find under way, a child of the window
  bool ending_ = false;             // "&Ende": the window goes without saving its placement

  // The controls, named as in the design.
  QGroupBox* Frame1 = nullptr;
  QGroupBox* Frame2 = nullptr;
  QWidget* Frame3 = nullptr;
  QWidget* Frame4 = nullptr;
  QWidget* Frame5 = nullptr;
  QWidget* Frame6 = nullptr;
  QWidget* Frame7 = nullptr;  // the added row: preview, find, undo and the kept dates
  ListeView* Liste = nullptr;
  QLabel* Label1 = nullptr;
  std::array<QRadioButton*, 4> ModeOpt{};  // the fourth: visible text
  QPlainTextEdit* SucheText = nullptr;
  QCheckBox* SameCaseChk = nullptr;
  QPlainTextEdit* ErsetzeText = nullptr;
  QCheckBox* NearChk = nullptr;
  QSlider* NearSlider = nullptr;
  QPlainTextEdit* NearText = nullptr;
  std::map<ButtonId, QAbstractButton*> Btn;
  QProgressBar* Bar = nullptr;
  ClickableLabel* Image1 = nullptr;
  QStatusBar* Status = nullptr;
  QCheckBox* KeepDateChk = nullptr;    // "Datum &beibehalten", in Frame7, stored in the settings
  QCheckBox* WholeWordsChk = nullptr;  // "Ganze &Wörter", in Frame3, stored in the settings
  QCheckBox* PatternChk = nullptr;     // "Such&muster", in Frame3, stored in the settings
  // "Groß-/Klei&nschreibung erhalten", in Frame3, stored in the settings.
  QCheckBox* KeepCaseChk = nullptr;
  QLabel* PatternMessage = nullptr;  // under the search box while a pattern cannot be used
  std::array<tagfeger::StatusPanel*, 2> statusPanels_{};  // panels 1 and 2 of Status
  // The preview's button in Frame7, and what its dry run collects while it goes.
  QAbstractButton* PreviewButton = nullptr;
  std::shared_ptr<PreviewCollector> preview_;
  // "&Finden" beside it; the view of the last find while it is open, whether this find has
  // made its view yet, and the results of this find on their way to the list.
  QAbstractButton* FindButton = nullptr;
  QPointer<FindResultsDialog> findView_;
  bool findViewMade_ = false;
  std::unique_ptr<FindRowResults> findResults_;

  // The texts used before (form1_history.cpp): each text box's drop-down offers what the
  // commands used in it, kept in the user's settings; RememberRunTexts records the texts of a
  // command as it starts (a find's without the replacement).
  struct HistoryPlace {
    QPlainTextEdit* box;
    std::string_view key;
  };
  [[nodiscard]] std::array<HistoryPlace, 3> HistoryPlaces() const;
  void ConnectTextHistories();
  void RememberRunTexts(bool withReplacement);

  // The list of replacement pairs (form1_pair_list.cpp): "Ersetzun&gsliste ..." opens its
  // dialog; while the list is in use and holds ticked rows, a panel over the search box says how
  // many pairs a run applies, the two text boxes are disabled, and runs, previews and finds
  // take the ticked pairs. The rows and whether the list is in use are kept in the settings.
  void BuildPairListControls();
  void ConnectPairList();
  void RestorePairList(QSettings& settings);
  void OpenPairList();
  void SetPairList(std::vector<PairRow> rows, bool inUse);
  void ShowPairListState();
  void PlacePairListControls();
  [[nodiscard]] bool PairListInUse() const;
  std::vector<PairRow> pairRows_;
  bool pairListInUse_ = false;
  QAbstractButton* PairListButton = nullptr;
  QWidget* PairListPanel = nullptr;  // over the search box while the list is in use
  QLabel* PairListLabel = nullptr;   // "Ersetzungsliste: <n> Paare", in the panel
  QAbstractButton* PairListBack = nullptr;

  // The stop command and the report after a run (form1_stop.cpp). During a run or an intake
  // "Er&setzen" reads "Sto&pp"; it and Escape stop the operation after the file in hand.
  void ReplaceOrStop();
  void StopActivity();
  void ShowActivityCaption();
  void ConnectStop();
  void ShowRunReport(const ReplaceRunResult& result);
  QPointer<QWidget> reportDialog_;  // the report of the last run, while it is open

  // The results of the last run in the list (form1_list_actions.cpp, form1_operations.cpp):
  // the run's outcomes reach the rows through the feed, a child of the window during a run;
  // the list menu's "Nur &veränderte ankreuzen" and "Nur fehl&geschlagene ankreuzen" tick by
  // them.
  void TickByResult(ResultFilter filter);
  RowResultFeed* results_ = nullptr;
};

}  // namespace tagfeger
