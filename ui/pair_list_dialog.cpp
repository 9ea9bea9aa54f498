// The dialog "Ersetzungsliste": its table and buttons, import and export of pairs files.
#include "ui/pair_list_dialog.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <utility>

#include "run/pair_list.h"
#include "ui/display_text.h"
#include "ui/pair_list_texts.h"
#include "ui/pair_text_delegate.h"
#include "util/file_text.h"

namespace tagfeger {
namespace {

// Paths are held as bytes in the file-system encoding; decodeName turns them into text for
// display.
QString PathText(const std::string& path) { return QFile::decodeName(path.c_str()); }

// Fills the pattern's placeholders with parts and returns the result as UTF-8, the form the
// message box request takes.
std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> parts) {
  return DisplayPattern(pattern, parts).toStdString();
}

// The rows a pairs file can hold: those with a search text.
std::vector<ReplacePair> ExportedPairs(const std::vector<PairRow>& rows) {
  // Ticks are ignored here: unticked rows with a search text are exported, and rows with an empty
  // search text are left out.
  std::vector<ReplacePair> pairs;
  for (const PairRow& row : rows) {
    if (!row.pair.search.empty()) pairs.push_back(row.pair);
  }
  return pairs;
}

// QSaveFile writes a new file beside the chosen one and renames it over it on commit, keeping
// an existing file's permissions; a failure leaves the old file whole. Empty on success, else the
// system's reason.
QString WriteReplacing(const QString& path, const std::string& text) {
  QSaveFile file(path);
  // Every step returns the file's own error text on failure, and a short write counts as a
  // failure. Returning before commit leaves the target untouched.
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  if (file.write(text.data(), static_cast<qint64>(text.size())) !=
      static_cast<qint64>(text.size())) {
    return file.errorString();
  }
  if (!file.commit()) return file.errorString();
  return {};
}

}  // namespace

PairListDialog::PairListDialog(std::vector<PairRow> rows, PairListDialogServices services,
                               QWidget* parent)
    : QDialog(parent), services_(std::move(services)) {
  // The fallbacks capture this, and they are stored in the dialog's own member.
  if (!services_.showMessageBox) {
    services_.showMessageBox = [this](const MessageBoxRequest& request) {
      return ShowQtMessageBox(this, request);
    };
  }
  if (!services_.chooseFileName) {
    services_.chooseFileName = [this](const FileNameRequest& request) {
      return ChooseFileNameInDialog(this, request);
    };
  }
  setObjectName(QStringLiteral("PairListDialog"));
  setWindowTitle(DisplayText(messages::kPairListTitle));
  // The model is owned by the dialog. It must exist before BuildTable hands it to the table.
  model_ = new PairListModel(std::move(rows), this);
  BuildTable();

  // The buttons that change rows, then, apart, those that exchange them with a file.
  auto* side = new QVBoxLayout;
  // Add is never disabled. Remove, up and down are kept in members so that ShowButtonStates can
  // enable them by the current row.
  side->addWidget(AddButton("PairAdd", messages::kPairAddCaption, &PairListDialog::AddRow));
  remove_ = AddButton("PairRemove", messages::kPairRemoveCaption, &PairListDialog::RemoveRow);
  up_ = AddButton("PairUp", messages::kPairUpCaption, &PairListDialog::MoveUp);
  down_ = AddButton("PairDown", messages::kPairDownCaption, &PairListDialog::MoveDown);
  for (QPushButton* button : {remove_, up_, down_}) side->addWidget(button);
  // The stretch pushes import and export to the bottom, apart from the buttons that change rows.
  side->addStretch(1);
  side->addWidget(AddButton("PairImport", messages::kPairImportCaption, &PairListDialog::Import));
  side->addWidget(AddButton("PairExport", messages::kPairExportCaption, &PairListDialog::Export));

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok =
      buttons->addButton(DisplayText(messages::kPairOkCaption), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("PairOk"));
  QPushButton* cancel =
      buttons->addButton(DisplayText(messages::kPairCancelCaption), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("PairCancel"));
  // accepted goes to the overridden accept so that the empty-search check runs; reject needs no
  // check.
  connect(buttons, &QDialogButtonBox::accepted, this, &PairListDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* body = new QHBoxLayout;
  body->addWidget(table_, 1);
  body->addLayout(side);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addWidget(buttons);
  resize(760, 420);
  // SelectCell fires currentChanged, which calls ShowButtonStates, so it may only run once
  // remove_, up_ and down_ exist. The explicit call covers an empty table, where nothing is
  // selected.
  if (model_->rowCount() > 0) SelectCell(0, PairListModel::Search);
  ShowButtonStates();
}

void PairListDialog::BuildTable() {
  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("PairTable"));
  table_->setToolTip(DisplayText(messages::kPairTableToolTip));
  table_->setModel(model_);
  // One delegate, owned by the table, serves both text columns. CommitEdit later emits that
  // delegate's signals to end an edit.
  delegate_ = new PairTextDelegate(table_);
  table_->setItemDelegateForColumn(PairListModel::Search, delegate_);
  table_->setItemDelegateForColumn(PairListModel::Replacement, delegate_);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  // With AnyKeyPressed, typing on a text cell opens its editor at once.
  table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
  table_->setWordWrap(false);
  QHeaderView* header = table_->horizontalHeader();
  // The check-box columns fit their content, and the two text columns share the remaining width.
  header->setSectionResizeMode(PairListModel::Tick, QHeaderView::ResizeToContents);
  header->setSectionResizeMode(PairListModel::Search, QHeaderView::Stretch);
  header->setSectionResizeMode(PairListModel::Replacement, QHeaderView::Stretch);
  header->setSectionResizeMode(PairListModel::Pattern, QHeaderView::ResizeToContents);
  // Button states follow every change of the current cell and every reset, removal or move of
  // rows. AddRow and Import rely on these signals through the selection they make.
  connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { ShowButtonStates(); });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { ShowButtonStates(); });
  connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { ShowButtonStates(); });
  connect(model_, &QAbstractItemModel::rowsMoved, this, [this] { ShowButtonStates(); });
}

QPushButton* PairListDialog::AddButton(const char* name, std::string_view caption,
                                       void (PairListDialog::*act)()) {
  auto* button = new QPushButton(DisplayText(caption), this);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);  // Return belongs to the table's editor and to OK
  // Each button calls its own member action on this dialog through the member pointer.
  connect(button, &QPushButton::clicked, this, act);
  return button;
}

void PairListDialog::SelectCell(int row, int column) {
  const QModelIndex index = model_->index(row, column);
  table_->setCurrentIndex(index);
  table_->scrollTo(index);
}

void PairListDialog::ShowButtonStates() {
  // The row is -1 without a current cell, which disables remove, up and down. Example: with 3 rows
  // and row 2 current, remove and up are on and down is off.
  const int row = table_->currentIndex().isValid() ? table_->currentIndex().row() : -1;
  remove_->setEnabled(row >= 0);
  up_->setEnabled(row > 0);
  down_->setEnabled(row >= 0 && row + 1 < model_->rowCount());
}

void PairListDialog::CommitEdit() {
  // An editor that was closed already lingers hidden until it is deleted.
  for (auto* editor : table_->findChildren<QPlainTextEdit*>(QStringLiteral("PairTextEditor"))) {
    if (!editor->isVisible()) continue;
    emit delegate_->commitData(editor);
    emit delegate_->closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

void PairListDialog::AddRow() {
  CommitEdit();
  // AddRow inserts after the current row, or at the end when there is none (-1).
  const int current = table_->currentIndex().isValid() ? table_->currentIndex().row() : -1;
  const int row = model_->AddRow(current);
  SelectCell(row, PairListModel::Search);
  table_->setFocus();
  // The new row's search cell goes straight into editing.
  table_->edit(table_->currentIndex());
}

void PairListDialog::RemoveRow() {
  CommitEdit();
  const QModelIndex current = table_->currentIndex();
  if (!current.isValid()) return;
  model_->RemoveRow(current.row());
  if (model_->rowCount() > 0) {
    // The same index now holds the row that followed, or the new last row when the last one was
    // removed. Example: removing index 4 of 5 rows selects index 3. The column is kept.
    SelectCell(std::min(current.row(), model_->rowCount() - 1), current.column());
  }
  ShowButtonStates();
}

void PairListDialog::MoveUp() { Move(-1); }

void PairListDialog::MoveDown() { Move(1); }

void PairListDialog::Move(int delta) {
  CommitEdit();
  const QModelIndex current = table_->currentIndex();
  // current is a plain index, so row() still reports the old row. Selecting row+delta follows the
  // pair to its new place. A move refused at either end changes nothing.
  if (current.isValid() && model_->MoveRow(current.row(), delta)) {
    SelectCell(current.row() + delta, current.column());
  }
  ShowButtonStates();
}

void PairListDialog::Tell(const std::string& text, MessageIcon icon) const {
  (void)services_.showMessageBox({text, {}, ButtonSet::Ok, icon});
}

void PairListDialog::Import() {
  CommitEdit();
  const std::string path =
      services_.chooseFileName({FileNameUse::Open, std::string(messages::kPairImportTitle),
                                std::string(messages::kPairFileFilter)});
  // An empty path means no file was chosen, and nothing changes.
  if (path.empty()) return;
  const std::string shownPath = PathText(path).toStdString();
  const std::optional<std::string> text = ReadFileText(path);
  // Both refusals return before SetRows, so the rows stay as they were.
  if (!text) {
    Tell(Filled(messages::kPairImportUnreadable, {shownPath}), MessageIcon::Critical);
    return;
  }
  PairListError error;
  const std::optional<std::vector<ReplacePair>> pairs = ParsePairList(*text, error);
  if (!pairs) {
    const std::string line = std::to_string(error.line);
    const std::string reason = DisplayText(error.reason).toStdString();
    // The lone carriage return puts the line number and the reason on a second line of the
    // message.
    Tell(Filled(messages::kPairImportMalformed, {shownPath}) + "\r" +
             Filled(messages::kPairImportLine, {line, reason}),
         MessageIcon::Critical);
    return;
  }
  std::vector<PairRow> rows;
  // Every imported pair arrives ticked and replaces all rows. The reset this causes updates the
  // buttons.
  for (const ReplacePair& pair : *pairs) rows.push_back({pair, true});
  model_->SetRows(std::move(rows));
  // An empty file leaves an empty table with no current cell.
  if (model_->rowCount() > 0) SelectCell(0, PairListModel::Search);
}

void PairListDialog::Export() {
  CommitEdit();
  const std::string path =
      services_.chooseFileName({FileNameUse::Save, std::string(messages::kPairExportTitle),
                                std::string(messages::kPairFileFilter)});
  if (path.empty()) return;
  // Tell is reached only when WriteReplacing returns a reason. It names the path and the system's
  // reason.
  const QString failure = WriteReplacing(PathText(path), FormatPairList(ExportedPairs(Rows())));
  if (!failure.isEmpty()) {
    Tell(Filled(messages::kPairExportFailed, {PathText(path).toStdString(), failure.toStdString()}),
         MessageIcon::Critical);
  }
}

void PairListDialog::accept() {
  CommitEdit();
  // The dialog stays open: the message names the 1-based row, and that row's search cell becomes
  // current.
  if (const std::optional<std::size_t> row = FirstTickedEmptySearch(Rows())) {
    Tell(Filled(messages::kPairTickedEmptySearch, {std::to_string(*row + 1)}),
         MessageIcon::Warning);
    SelectCell(static_cast<int>(*row), PairListModel::Search);
    return;
  }
  QDialog::accept();
}

}  // namespace tagfeger
