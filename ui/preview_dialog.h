// The dialog "Vorschau": the files a run would change, ticked, and the changes of the one
// selected, before anything is written.
#pragma once

#include <QDialog>
#include <cstdint>
#include <vector>

#include "run/change_preview.h"
#include "run/file_replace.h"

class QLabel;
class QPushButton;
class QTableView;
class QTreeWidget;

namespace tagfeger {

class PreviewDiffModel;

// Lists `entries` (in list order) with their number of replacements, each ticked, and shows the
// selected file's diff, read again through `files` (which must outlive the dialog): a file
// changed since the preview shows why instead. Accepting ("Er&setzen") is possible while a
// file is ticked; ChosenPositions then tells which rows to write.
class PreviewDialog : public QDialog {
  Q_OBJECT

 public:
  PreviewDialog(std::vector<PreviewEntry> entries, FileOperations& files,
                QWidget* parent = nullptr);

  // The rows of the list whose files are ticked, in list order.
  [[nodiscard]] std::vector<std::int64_t> ChosenPositions() const;

 private:
  void ShowFile(int index);
  void UpdateReplaceButton();

  std::vector<PreviewEntry> entries_;
  FileOperations& files_;
  QTreeWidget* list_ = nullptr;
  QTableView* diff_ = nullptr;
  PreviewDiffModel* model_ = nullptr;
  QLabel* notice_ = nullptr;
  QPushButton* replace_ = nullptr;
};

}  // namespace tagfeger
