// The two views that bench_window compares: a bare MainView that only holds rows, and the
// real main window driven by clicks and drop events, both with a temporary program folder.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "filelist/extension_filter.h"
#include "filelist/main_view.h"
#include "filelist/row_model.h"
#include "run/activity_log.h"
#include "ui/form1.h"

class QWidget;

namespace tagfeger {

// The least a view can be: rows in memory and the search text. Everything shown is dropped
// and yielding does nothing, so what the window costs beyond this is the window's own.
class BareView final : public MainView {
 public:
  std::string searchText;
  int messageBoxes = 0;  // answered with their first button

  [[nodiscard]] std::int64_t RowCount() const override { return rows_.RowCount(); }
  [[nodiscard]] std::string RowPath(std::int64_t position) const override {
    return rows_.RowPath(position);
  }
  [[nodiscard]] bool RowChecked(std::int64_t position) const override {
    return rows_.RowChecked(position);
  }
  void SetRowChecked(std::int64_t position, bool checked) override {
    rows_.SetRowChecked(position, checked);
  }
  [[nodiscard]] std::int64_t FindRow(std::string_view identity) const override {
    return rows_.FindRow(identity);
  }
  void InsertRowAtTop(std::string_view path, std::string_view identity) override {
    rows_.InsertRowAtTop(std::string(path), std::string(identity));
  }
  void ClearRows() override { rows_.ClearRows(); }
  [[nodiscard]] std::optional<std::string> CurrentRowPath() const override { return std::nullopt; }
  void SetAutoSort(bool enabled) override { rows_.SetAutoSort(enabled); }
  void SetSortColumn(std::int32_t column) override { rows_.SetSortColumn(column); }
  [[nodiscard]] SortDirection SortOrder() const override { return rows_.SortOrder(); }
  void SetSortOrder(SortDirection direction) override { rows_.SetSortOrder(direction); }
  void SetPanelText(int /*panel*/, std::string_view /*text*/) override {}

  [[nodiscard]] std::string SearchText() const override { return searchText; }
  [[nodiscard]] std::string ReplaceText() const override { return {}; }
  [[nodiscard]] std::string NearTermText() const override { return {}; }
  [[nodiscard]] bool SameCaseTicked() const override { return false; }
  [[nodiscard]] bool NearTicked() const override { return false; }
  [[nodiscard]] bool NearEnabled() const override { return true; }
  [[nodiscard]] std::int32_t NearRadius() const override { return 200; }
  [[nodiscard]] ReplaceMode CurrentMode() const override {
    return ReplaceMode::ModeTextHtml;
  }  // the window's mode after start-up

  void SetProgressRange(std::int64_t /*minimum*/, std::int64_t /*maximum*/) override {}
  void SetProgressValue(std::int64_t /*value*/) override {}
  void SetBusyCursor(bool /*busy*/) override {}
  void YieldToEvents() override {}
  ButtonPressed ShowMessageBox(std::string_view text, std::string_view title, ButtonSet buttons,
                               MessageIcon icon) override;

 private:
  RowModel rows_;
};

// A temporary folder standing in for the program folder: the settings, an options file whose
// extension list is `extensions`, and the log. The bare view's log and extension filter live
// here too, so that it logs and filters as the window given this folder does.
class ProgramFolder {
 public:
  explicit ProgramFolder(const char* extensions);
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  [[nodiscard]] std::string Path() const { return folder_.path().toStdString() + "/"; }
  [[nodiscard]] QString OptionsFile() const { return folder_.filePath("options.ini"); }
  [[nodiscard]] QString SettingsFile() const { return folder_.filePath("settings.ini"); }
  [[nodiscard]] ActivityLog& Log() { return log_; }
  [[nodiscard]] const ExtensionFilter& Extensions() const { return extensions_; }

 private:
  QTemporaryDir folder_;
  ActivityLog log_;
  ExtensionFilter extensions_;
};

// A loaded, shown Form1 whose message boxes are answered with their first button, driven by
// real mouse clicks and drop events. Each action returns once the window has handled it and
// repainted. A control that is missing or an intake that does not end ends the program.
class BenchWindow {
 public:
  explicit BenchWindow(const ProgramFolder& program);
  BenchWindow(const BenchWindow&) = delete;
  BenchWindow& operator=(const BenchWindow&) = delete;

  [[nodiscard]] Form1& Window() { return *window_; }
  // Message boxes since the window was loaded (the first-start warning does not count).
  [[nodiscard]] int MessageBoxes() const { return messageBoxes_; }

  // Drags the folder onto the list as a file manager does, then runs the event loop until the
  // intake that the drop queued has ended and the list shows the result.
  void DropFolder(const std::string& folder);
  void ClickButton(int index);
  // Clicks "Er&setzen" and runs the event loop until the run on its worker has ended and the
  // window shows its end.
  void Replace();
  void ClickHeader();  // the list's only column
  void SetSearchText(const char* text);
  [[nodiscard]] std::string PanelText(int panel);

 private:
  template <typename T>
  T* Child(const std::string& name);
  static void Click(QWidget* widget, QPoint point);
  static void Settle();

  std::unique_ptr<Form1> window_;
  int messageBoxes_ = 0;
};

}  // namespace tagfeger
