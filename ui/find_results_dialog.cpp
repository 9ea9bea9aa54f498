// The view of a find's occurrences, its total and its commands.
#include "ui/find_results_dialog.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/display_text.h"
#include "ui/find_results_model.h"
#include "ui/find_texts.h"

namespace tagfeger {
namespace {

// The list is owned by parent. Whole single rows are selected, so Enter or a double-click names
// exactly one place, and the delegate paints the headings and the marks.
QTableView* BuildList(FindResultsModel& model, QWidget* parent) {
  auto* list = new QTableView(parent);
  list->setObjectName(QStringLiteral("FindList"));
  list->setModel(&model);
  list->setItemDelegate(new FindResultsDelegate(list));
  list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  list->setShowGrid(false);
  list->setWordWrap(false);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setToolTip(DisplayText(messages::kFindOpenHint));
  list->verticalHeader()->hide();
  // Every row one line high, without measuring each: 100,000 rows open at once.
  list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Row height is the font's line height plus 2 pixels of room.
  list->verticalHeader()->setDefaultSectionSize(QFontMetrics(list->font()).height() + 2);
  list->horizontalHeader()->setStretchLastSection(true);
  // Both number columns get the width of eight digits in the list's font.
  const int numberWidth = QFontMetrics(list->font()).horizontalAdvance(QStringLiteral("00000000"));
  list->setColumnWidth(FindResultsModel::kLineColumn, numberWidth);
  list->setColumnWidth(FindResultsModel::kColumnColumn, numberWidth);
  return list;
}

// A button that Enter never presses: Enter on a row opens it.
QPushButton* AddButton(std::string_view caption, const QString& name, QWidget* parent) {
  auto* button = new QPushButton(DisplayText(caption), parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// Every widget is created with the dialog as its parent. running_ starts true, so Stop is enabled
// before the first Append arrives.
FindResultsDialog::FindResultsDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FindDialog"));
  setWindowTitle(DisplayText(messages::kFindTitle));
  model_ = new FindResultsModel(this);
  list_ = BuildList(*model_, this);
  auto* label = new QLabel(DisplayText(messages::kFindListLabel), this);
  // The label's shortcut moves the focus to the list.
  label->setBuddy(list_);
  total_ = new QLabel(this);
  total_->setObjectName(QStringLiteral("FindTotal"));
  stop_ = AddButton(messages::kFindStopCaption, QStringLiteral("FindStop"), this);
  tick_ = AddButton(messages::kFindTickCaption, QStringLiteral("FindTick"), this);
  QPushButton* close = AddButton(messages::kFindCloseCaption, QStringLiteral("FindClose"), this);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(stop_);
  buttons->addWidget(tick_);
  buttons->addStretch(1);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  // Stretch 1 gives the list all the height the other rows do not take.
  layout->addWidget(list_, 1);
  layout->addWidget(total_);
  layout->addLayout(buttons);
  resize(900, 560);

  // activated comes from Enter or from a double-click, depending on the style; OpenRow turns the
  // row into a place.
  connect(list_, &QTableView::activated, this,
          [this](const QModelIndex& index) { OpenRow(index.row()); });
  connect(stop_, &QPushButton::clicked, this, [this] { emit StopRequested(); });
  connect(tick_, &QPushButton::clicked, this, [this] { emit TickRequested(); });
  // Close goes through reject, so it also asks a running find to stop.
  connect(close, &QPushButton::clicked, this, &FindResultsDialog::reject);
  // Called once here so that the total reads zero with the running state, and the buttons start
  // enabled correctly.
  ShowTotal();
}

void FindResultsDialog::Append(FoundList&& more) {
  const bool first = model_->rowCount() == 0;
  model_->Append(std::move(more));
  // The first occurrence is current from the start, so that Enter opens it at once.
  if (first && model_->rowCount() > 0) {
    // Row 0 is the first file's heading and row 1 its first occurrence. When only a heading has
    // arrived (one row), min falls back to row 0.
    list_->setCurrentIndex(model_->index(std::min(1, model_->rowCount() - 1), 0));
  }
  ShowTotal();
}

// ShowTotal then disables Stop, enables Tick when some file has occurrences, and adds "stopped" to
// the total when `stopped` is set.
void FindResultsDialog::Finish(bool stopped) {
  running_ = false;
  stopped_ = stopped;
  ShowTotal();
}

// Files with a count of 0 are skipped; the order is that of the FoundList's files.
std::vector<std::string> FindResultsDialog::FilesWithOccurrences() const {
  std::vector<std::string> paths;
  for (const FoundList::File& file : model_->Found().Files()) {
    if (file.count > 0) paths.push_back(file.path);
  }
  return paths;
}

// Escape, the window's own close button and Close all end here.
void FindResultsDialog::reject() {
  // Nobody looks at a find whose view was closed.
  if (running_) emit StopRequested();
  QDialog::reject();
}

void FindResultsDialog::ShowTotal() {
  const FoundList& found = model_->Found();
  const auto occurrences = static_cast<std::int64_t>(found.Occurrences().size());
  const std::int64_t files = found.FilesWithOccurrences();
  // One occurrence takes the singular pattern, and more than one in a single file takes the
  // second. For example 5 in 3 files, or 0 in 0, takes the plural. %1 is the occurrences, %2 the
  // files.
  const std::string_view pattern = occurrences == 1 ? messages::kFindTotalOne
                                   : files == 1     ? messages::kFindTotalInOne
                                                    : messages::kFindTotalMany;
  QString text = DisplayPattern(pattern, {std::to_string(occurrences), std::to_string(files)});
  // Listed files without an occurrence are counted apart: 20 listed and 17 with occurrences add ";
  // " and the pattern filled with 3.
  const auto failed = static_cast<std::int64_t>(found.Files().size()) - files;
  if (failed > 0) {
    text +=
        QStringLiteral("; ") + DisplayPattern(messages::kFindFailedFiles, {std::to_string(failed)});
  }
  // The state follows an en dash only while running or after a stop; a find that ended by itself
  // shows none.
  if (running_ || stopped_) {
    text += QStringLiteral(" \u2013 ") +
            DisplayText(running_ ? messages::kFindStateRunning : messages::kFindStateStopped);
  }
  total_->setText(text);
  // Stop works only while running. Tick works only after the end, and only when at least one file
  // can be ticked.
  stop_->setEnabled(running_);
  tick_->setEnabled(!running_ && files > 0);
}

void FindResultsDialog::OpenRow(int row) {
  // An out-of-range row gives no place and asks for nothing; a heading row asks for its file at
  // the line PlaceAt finds.
  if (const std::optional<FindResultsModel::Place> place = model_->PlaceAt(row)) {
    emit OpenRequested(place->path, place->line);
  }
}

}  // namespace tagfeger
