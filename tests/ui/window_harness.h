// A main window under test: settings, log and options in a temporary program folder, message
// boxes answered from a script, no editor, browser or program end reaching the desktop, and
// helpers that act as a user would.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/form1.h"
#include "ui/message_box.h"
#include "ui/shell_open.h"
#include "util/app_folder.h"

class QAbstractButton;
class QMimeData;

namespace tagfeger {

struct OpenedTarget {
  std::string target;
  ShowMode showMode = ShowMode::Default;
};

class WindowHarness {
 public:
  WindowHarness();
  ~WindowHarness();
  WindowHarness(const WindowHarness&) = delete;
  WindowHarness& operator=(const WindowHarness&) = delete;

  // The window, built on first use with this harness's services (not yet loaded).
  Form1& Window();
  // Builds and loads the window (start-up sequence, shown, warning answered).
  Form1& LoadedWindow();
  // Closes the window and loads a new one on the same settings, log and options, as the next
  // start of the program would.
  Form1& RestartedWindow();

  // The settings file the window uses, opened afresh.
  [[nodiscard]] std::unique_ptr<QSettings> Settings() const;
  // Marks the first-start warning as shown for this release, so Load shows no box.
  void SkipFirstStartWarning() const;

  // Answers for the next message boxes, first in first out; unscripted boxes get their first
  // button.
  void QueueAnswer(ButtonPressed answer) { answers_.push_back(answer); }
  [[nodiscard]] const std::vector<MessageBoxRequest>& MessageBoxes() const { return boxes_; }
  [[nodiscard]] const std::vector<OpenedTarget>& Opened() const { return opened_; }
  [[nodiscard]] const std::vector<std::string>& EditorPaths() const { return editorPaths_; }
  // The files a double-click or the list menu opened in the editor.
  [[nodiscard]] const std::vector<std::string>& EditedFiles() const { return editorPaths_; }
  [[nodiscard]] int EndCount() const { return endCount_; }
  void SetEditorStarts(bool starts) {
    editorResult_ = starts ? EditorStart::Started : EditorStart::NotStarted;
  }
  void SetEditorResult(EditorStart result) { editorResult_ = result; }
  // What the list menu handed to the browser and the file manager, and whether they start.
  [[nodiscard]] const std::vector<std::string>& BrowserPaths() const { return browserPaths_; }
  [[nodiscard]] const std::vector<std::string>& FolderPaths() const { return folderPaths_; }
  void SetOpenersStart(bool starts) { openersStart_ = starts; }
  // The answer of the next file dialog ("Dateien hinzufügen ...", "Ordner hinzufügen ...");
  // empty: cancelled. The choices asked for are recorded.
  void SetChosenPaths(std::vector<std::string> paths) { chosenPaths_ = std::move(paths); }
  [[nodiscard]] const std::vector<PathChoice>& Choices() const { return choices_; }
  // The answer of the next file dialog for one file (the list of pairs' import and export): a
  // path, or empty for cancelled. The requests are recorded.
  void SetChosenFileName(const QString& path) { chosenFileName_ = path.toStdString(); }
  [[nodiscard]] const std::vector<FileNameRequest>& FileNameRequests() const {
    return fileNameRequests_;
  }
  // A hook run inside the next message box, before it is answered.
  void OnNextMessageBox(std::function<void()> hook) { boxHook_ = std::move(hook); }
  // The files the window's runs work on, in place of the real ones; call before Window().
  void UseFileOperations(FileOperations& files) { fileOperations_ = &files; }
  // Where the window keeps its options and log, in place of the program folder's options.ini
  // and Tagfeger.txt (LogPath, OptionsPath); call before Window().
  void UsePlaces(const FilePlaces& places) { places_ = places; }
  // Replace runs the window has finished (RunFinished), for a test to wait on.
  [[nodiscard]] int RunsFinished() const { return runsFinished_; }
  // Drops the window has dealt with (DropHandled): intakes ended, drops refused or explained.
  [[nodiscard]] int DropsHandled() const { return dropsHandled_; }

  // A folder for the test's files, and the folder where the log goes.
  [[nodiscard]] QString Folder() const { return files_.path(); }
  [[nodiscard]] QString FilePath(const QString& relative) const;
  void WriteFile(const QString& relative, const QByteArray& content) const;
  [[nodiscard]] QByteArray ReadFile(const QString& relative) const;
  [[nodiscard]] QString LogPath() const;
  [[nodiscard]] QString OptionsPath() const;

  // What a user does.
  template <typename T>
  [[nodiscard]] T* Control(const QString& name) {
    return Window().findChild<T*>(name);
  }
  void Click(const QString& controlName);
  void ClickButton(int index);
  void Type(const QString& controlName, const QString& text);
  // Drags mime data onto the list and drops it, as a file manager does; the intake it starts
  // has ended, and its rows are in the list, when this returns.
  void Drop(QMimeData* data);
  // Only the drag and drop events: the intake the drop queues has not run yet.
  void SendDropEvents(QMimeData* data);
  // The drag and drop events on another part of the window (a text box's viewport, a button);
  // true when the drop was taken.
  bool SendDropEventsTo(QWidget* target, QMimeData* data);
  void DropUrls(const QList<QUrl>& urls);
  void DropFolder(const QString& relative = {});
  // Where most runs start: skips the first-start warning, loads the window, drops the folder
  // `relative` (the harness's own when empty) and types `search` and `replacement`.
  Form1& ReadyToReplace(const QString& relative, const QString& search, const QString& replacement);
  [[nodiscard]] QString PanelText(int panel);
  // The list's rows as shown, top to bottom, with their check state.
  [[nodiscard]] QStringList ShownPaths();
  [[nodiscard]] std::vector<bool> ShownChecks();

 private:
  QTemporaryDir files_;
  QTemporaryDir program_;  // stands in for the program folder: log, options, settings
  std::unique_ptr<Form1> window_;
  std::deque<ButtonPressed> answers_;
  std::vector<MessageBoxRequest> boxes_;
  std::vector<OpenedTarget> opened_;
  std::vector<std::string> editorPaths_;
  std::function<void()> boxHook_;
  FileOperations* fileOperations_ = nullptr;
  std::optional<FilePlaces> places_;
  EditorStart editorResult_ = EditorStart::Started;
  std::vector<std::string> browserPaths_;
  std::vector<std::string> folderPaths_;
  bool openersStart_ = true;
  std::vector<std::string> chosenPaths_;
  std::vector<PathChoice> choices_;
  std::string chosenFileName_;
  std::vector<FileNameRequest> fileNameRequests_;
  int endCount_ = 0;
  int runsFinished_ = 0;
  int dropsHandled_ = 0;
};

}  // namespace tagfeger
