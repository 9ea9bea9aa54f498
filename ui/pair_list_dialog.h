// The dialog "Ersetzungsliste": the pairs a run applies, edited, ordered, imported and exported.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "ui/file_name_choice.h"
#include "ui/message_box.h"
#include "ui/pair_list_model.h"

class QPushButton;
class QTableView;

namespace tagfeger {

class PairTextDelegate;

// What the dialog hands to the world outside it; each left empty takes the real thing, a modal
// box or file dialog over the dialog. Tests answer them so that nothing blocks.
struct PairListDialogServices {
  MessageBoxHandler showMessageBox;  // the messages of import, export and OK
  FileNameChooser chooseFileName;    // the file to import or to export to
};

// Edits a copy of `rows`; the caller takes Rows() once the dialog is accepted. Controls by
// objectName: PairTable (the table, PairListModel), PairAdd, PairRemove, PairUp, PairDown,
// PairImport, PairExport, PairOk, PairCancel. The dialog is "PairListDialog".
//
// Import reads a UTF-8 pairs file in place of the rows (ticked); a file that cannot be read or
// holds a line that is no pair is refused with a message naming the file (and the line), and
// the rows stay as they were. Export writes every row that has a search text, ticked or not,
// as a pairs file, through a new file in the same folder renamed over the chosen name. OK is
// refused, naming the row, while a ticked row has an empty search text.
class PairListDialog : public QDialog {
  Q_OBJECT

 public:
  PairListDialog(std::vector<PairRow> rows, PairListDialogServices services,
                 QWidget* parent = nullptr);

  [[nodiscard]] const std::vector<PairRow>& Rows() const { return model_->Rows(); }

 public slots:
  void accept() override;

 private:
  void BuildTable();
  QPushButton* AddButton(const char* name, std::string_view caption, void (PairListDialog::*act)());
  void AddRow();
  void RemoveRow();
  void MoveUp();
  void MoveDown();
  void Move(int delta);
  void Import();
  void Export();
  // Ends an edit under way and keeps what was typed, before the rows are read.
  void CommitEdit();
  void SelectCell(int row, int column);
  void ShowButtonStates();
  void Tell(const std::string& text, MessageIcon icon) const;

  PairListDialogServices services_;
  PairListModel* model_ = nullptr;
  PairTextDelegate* delegate_ = nullptr;
  QTableView* table_ = nullptr;
  QPushButton* remove_ = nullptr;
  QPushButton* up_ = nullptr;
  QPushButton* down_ = nullptr;
};

}  // namespace tagfeger
