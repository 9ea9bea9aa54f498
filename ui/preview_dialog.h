// The dialog "Vorschau": the files a run would change, ticked, and the changes of the one
// selected, each ticked too, before anything is written.
#pragma once

#include <QDialog>
#include <cstdint>
#include <vector>

#include "run/batch_run.h"
#include "run/change_preview.h"
#include "run/file_replace.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace tagfeger {

class PreviewDiffModel;
class PreviewDiffView;

// Lists `entries` (in list order) with their number of replacements, each ticked, and shows the
// selected file's diff, read again through `files` (which must outlive the dialog): a file
// changed since the preview shows why instead. Each change of the diff can be unticked (see
// PreviewDiffView; F8 and Shift+F8 reach the diff from anywhere in the dialog); a file with
// some left out counts "3 von 5". Accepting ("Er&setzen") is possible while a ticked file keeps
// a ticked change; ChosenPositions and Choices then tell what to write.
class PreviewDialog : public QDialog {
  Q_OBJECT

 public:
  PreviewDialog(std::vector<PreviewEntry> entries, FileOperations& files,
                QWidget* parent = nullptr);

  // The rows of the list whose files are ticked and keep a ticked change, in list order.
  [[nodiscard]] std::vector<std::int64_t> ChosenPositions() const;
  // For each of those files with changes unticked: the file as previewed and which changes.
  [[nodiscard]] ChangeChoices Choices() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowFile(int index);
  void TakeTicks();
  [[nodiscard]] bool Chosen(std::size_t index) const;
  void UpdateReplaceButton();

  std::vector<PreviewEntry> entries_;
  std::vector<std::vector<std::size_t>> leftOut_;  // per entry: its unticked changes, ascending
  int shown_ = -1;  // the entry whose changes the diff shows, -1 for none
  FileOperations& files_;
  QTreeWidget* list_ = nullptr;
  PreviewDiffView* diff_ = nullptr;
  PreviewDiffModel* model_ = nullptr;
  QLabel* notice_ = nullptr;
  QPushButton* replace_ = nullptr;
};

}  // namespace tagfeger
