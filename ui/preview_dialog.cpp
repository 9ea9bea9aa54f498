// The preview dialog: a ticked list of files and a diff view of the selected one.
#include "ui/preview_dialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "filelist/path_text.h"
#include "ui/display_text.h"
#include "ui/preview_diff_model.h"
#include "ui/preview_diff_view.h"
#include "ui/preview_texts.h"

namespace tagfeger {
namespace {

// Column indexes of the file list. The tick box sits in kFileColumn, and Chosen reads it there.
constexpr int kFileColumn = 0;
constexpr int kCountColumn = 1;

// "5", or "3 von 5" when changes are left out.
QString CountText(std::size_t replacements, std::size_t leftOut) {
  // Example: 5 replacements with 2 left out gives "3" and "5" in kPreviewCountOf. With none left
  // out, only "5" is shown.
  if (leftOut == 0) return QString::number(replacements);
  return DisplayPattern(messages::kPreviewCountOf,
                        {std::to_string(replacements - leftOut), std::to_string(replacements)});
}

// Items are added in the order of `entries`, so an item's top-level index equals its entry's
// index. ShowFile, Chosen and TakeTicks rely on this. Each item starts ticked with its full count.
QTreeWidget* BuildFileList(const std::vector<PreviewEntry>& entries, QWidget* parent) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(QStringLiteral("PreviewFiles"));
  list->setRootIsDecorated(false);
  list->setHeaderLabels(
      {DisplayText(messages::kPreviewFileColumn), DisplayText(messages::kPreviewCountColumn)});
  for (const PreviewEntry& entry : entries) {
    auto* item = new QTreeWidgetItem(list);
    item->setText(kFileColumn, QString::fromStdString(DisplayPath(entry.path)));
    item->setText(kCountColumn, QString::number(entry.replacements));
    item->setTextAlignment(kCountColumn, Qt::AlignRight | Qt::AlignVCenter);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(kFileColumn, Qt::Checked);
  }
  // The file column takes the spare width, and the count column is only as wide as its numbers.
  list->header()->setStretchLastSection(false);
  list->header()->setSectionResizeMode(kFileColumn, QHeaderView::Stretch);
  list->header()->setSectionResizeMode(kCountColumn, QHeaderView::ResizeToContents);
  return list;
}

PreviewDiffView* BuildDiffView(PreviewDiffModel& model, QWidget* parent) {
  auto* view = new PreviewDiffView(model, parent);
  view->setObjectName(QStringLiteral("PreviewDiff"));
  view->setToolTip(DisplayText(messages::kPreviewKeys));
  view->setItemDelegate(new PreviewDiffDelegate(view));
  view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  view->setShowGrid(false);
  view->setWordWrap(false);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->verticalHeader()->hide();
  // Every row one line high, without measuring each: a file of many lines opens at once.
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The fixed row height is the font's height plus 2 pixels, so no row is measured.
  view->verticalHeader()->setDefaultSectionSize(QFontMetrics(view->font()).height() + 2);
  view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
  view->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Interactive);
  view->horizontalHeader()->setStretchLastSection(true);
  // Both line-number columns get the width of seven zeros. The text column stretches over the
  // rest.
  const int numberWidth = QFontMetrics(view->font()).horizontalAdvance(QStringLiteral("0000000"));
  view->setColumnWidth(0, numberWidth);
  view->setColumnWidth(1, numberWidth);
  return view;
}

QLabel* BuddyLabel(std::string_view caption, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(DisplayText(caption), parent);
  label->setBuddy(buddy);
  return label;
}

}  // namespace

// leftOut_ is built from entries_.size() after entries_ has taken the moved vector, which depends
// on entries_ being declared first. This gives one empty list per entry, so every change starts
// ticked.
PreviewDialog::PreviewDialog(std::vector<PreviewEntry> entries, FileOperations& files,
                             QWidget* parent)
    : QDialog(parent), entries_(std::move(entries)), leftOut_(entries_.size()), files_(files) {
  setObjectName(QStringLiteral("PreviewDialog"));
  setWindowTitle(DisplayText(messages::kPreviewTitle));
  list_ = BuildFileList(entries_, this);
  model_ = new PreviewDiffModel(this);
  diff_ = BuildDiffView(*model_, this);
  auto* keys = new QLabel(DisplayText(messages::kPreviewKeys), this);
  keys->setObjectName(QStringLiteral("PreviewKeys"));
  keys->setWordWrap(true);
  notice_ = new QLabel(this);
  notice_->setObjectName(QStringLiteral("PreviewNotice"));
  notice_->setWordWrap(true);
  // With no entries the notice explains why. No item is selected, and Replace stays disabled
  // because ChosenPositions is empty.
  if (entries_.empty()) notice_->setText(DisplayText(messages::kPreviewNothing));

  auto* buttons = new QDialogButtonBox(this);
  replace_ = buttons->addButton(DisplayText(messages::kPreviewReplaceCaption),
                                QDialogButtonBox::AcceptRole);
  replace_->setObjectName(QStringLiteral("PreviewReplace"));
  QPushButton* cancel = buttons->addButton(DisplayText(messages::kPreviewCancelCaption),
                                           QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("PreviewCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* splitter = new QSplitter(Qt::Vertical, this);
  auto* top = new QWidget(splitter);
  auto* topLayout = new QVBoxLayout(top);
  topLayout->setContentsMargins(0, 0, 0, 0);
  topLayout->addWidget(BuddyLabel(messages::kPreviewFilesLabel, list_, top));
  topLayout->addWidget(list_);
  auto* bottom = new QWidget(splitter);
  auto* bottomLayout = new QVBoxLayout(bottom);
  bottomLayout->setContentsMargins(0, 0, 0, 0);
  bottomLayout->addWidget(BuddyLabel(messages::kPreviewChangesLabel, diff_, bottom));
  bottomLayout->addWidget(notice_);
  bottomLayout->addWidget(diff_);
  bottomLayout->addWidget(keys);
  splitter->addWidget(top);
  splitter->addWidget(bottom);
  splitter->setStretchFactor(1, 3);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splitter);
  layout->addWidget(buttons);
  resize(900, 640);

  // A null current item gives index -1, which makes ShowFile clear the diff.
  connect(list_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { ShowFile(list_->indexOfTopLevelItem(item)); });
  // itemChanged fires on a tick, and also on TakeTicks' setText of the count. Either way the
  // button is recomputed.
  connect(list_, &QTreeWidget::itemChanged, this, [this] { UpdateReplaceButton(); });
  connect(model_, &PreviewDiffModel::TicksChanged, this, [this] { TakeTicks(); });
  // This must come after the connections: selecting the first item is what calls ShowFile(0).
  if (!entries_.empty()) list_->setCurrentItem(list_->topLevelItem(0));
  UpdateReplaceButton();
}

// A file with every change unticked is left out as an unticked one is.
bool PreviewDialog::Chosen(std::size_t index) const {
  // A file is chosen only if it is ticked and keeps at least one change. Example: 5 replacements
  // with all 5 left out is not chosen.
  return list_->topLevelItem(static_cast<int>(index))->checkState(kFileColumn) == Qt::Checked &&
         leftOut_[index].size() < entries_[index].replacements;
}

std::vector<std::int64_t> PreviewDialog::ChosenPositions() const {
  std::vector<std::int64_t> positions;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // The entries' positions are collected, not the list's row indexes.
    if (Chosen(i)) positions.push_back(entries_[i].position);
  }
  return positions;
}

ChangeChoices PreviewDialog::Choices() const {
  ChangeChoices choices;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // Files that keep every change are left out of the map. Only chosen files with some changes
    // unticked are recorded.
    if (!Chosen(i) || leftOut_[i].empty()) continue;
    choices[entries_[i].path] = {entries_[i].identity, entries_[i].replacements, leftOut_[i]};
  }
  return choices;
}

// The shown file's ticks are kept with its entry, which the model forgets on the next file.
void PreviewDialog::TakeTicks() {
  // Nothing is taken while no file is shown.
  if (shown_ < 0) return;
  const auto index = static_cast<std::size_t>(shown_);
  // The model's ticks are copied into this entry's slot. The next ShowFile passes them back, after
  // SetContent has reset the model.
  leftOut_[index] = model_->LeftOut();
  list_->topLevelItem(shown_)->setText(
      kCountColumn, CountText(entries_[index].replacements, leftOut_[index].size()));
  UpdateReplaceButton();
}

// F8 and Shift+F8 that no control took (the file list has focus) go to the diff's changes.
void PreviewDialog::keyPressEvent(QKeyEvent* event) {
  // Only plain F8 or Shift+F8 is taken. Shift moves backwards, and any other modifier falls
  // through to QDialog.
  if (event->key() == Qt::Key_F8 &&
      (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::ShiftModifier)) {
    diff_->setFocus();
    diff_->GoToChange(event->modifiers() == Qt::ShiftModifier);
    return;
  }
  QDialog::keyPressEvent(event);
}

// The file is read again for its diff; only the selected one is held in memory.
void PreviewDialog::ShowFile(int index) {
  // An index outside the entries, such as -1 from a null item, shows nothing and marks no entry as
  // shown.
  if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) {
    shown_ = -1;
    model_->SetContent({});
    return;
  }
  shown_ = index;
  PreviewContent content;
  const FileStatus status =
      LoadPreviewContent(files_, entries_[static_cast<std::size_t>(index)], content);
  // A changed-meanwhile failure gets its own message. Any other failure shows the status's error
  // text.
  notice_->setText(status.Ok() ? QString()
                   : status.kind == FileErrorKind::ChangedMeanwhile
                       ? DisplayText(messages::kPreviewChangedSince)
                       : QString::fromStdString(status.ErrorText()));
  notice_->setVisible(!status.Ok());
  // On failure the diff is emptied, so TakeTicks later reads back no left-out changes for this
  // entry.
  model_->SetContent(status.Ok() ? std::move(content) : PreviewContent{},
                     leftOut_[static_cast<std::size_t>(index)]);
}

// Replace is enabled exactly while some file is chosen.
void PreviewDialog::UpdateReplaceButton() { replace_->setEnabled(!ChosenPositions().empty()); }

}  // namespace tagfeger
