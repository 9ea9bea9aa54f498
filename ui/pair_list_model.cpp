// The pairs table: marked display, editing of the real texts, ticks, and moving rows.
#include "ui/pair_list_model.h"

#include <QColor>
#include <algorithm>
#include <utility>

#include "ui/display_text.h"
#include "ui/pair_list_texts.h"
#include "ui/whitespace_marks.h"

namespace tagfeger {
namespace {

// Builds the QString from exactly the string's size in bytes, read as UTF-8.
QString Utf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The colour of a failed row in the main list, faint enough to read the cell's text on it.
const QColor kMarkBackground(0xD0, 0x30, 0x30, 0x50);

}  // namespace

std::vector<ReplacePair> TickedPairs(const std::vector<PairRow>& rows) {
  std::vector<ReplacePair> pairs;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].ticked) continue;
    pairs.push_back(rows[i].pair);
    pairs.back().line = i + 1;  // a refusal names the row as the dialog numbers it
  }
  return pairs;
}

std::size_t TickedCount(const std::vector<PairRow>& rows) {
  return static_cast<std::size_t>(
      std::count_if(rows.begin(), rows.end(), [](const PairRow& row) { return row.ticked; }));
}

std::optional<std::size_t> FirstTickedEmptySearch(const std::vector<PairRow>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The index is 0-based; the dialog adds 1 when it names the row.
    if (rows[i].ticked && rows[i].pair.search.empty()) return i;
  }
  return std::nullopt;
}

PairListModel::PairListModel(std::vector<PairRow> rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(std::move(rows)) {}

void PairListModel::SetRows(std::vector<PairRow> rows) {
  // A reset tells views that everything changed; the dialog listens for modelReset.
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

int PairListModel::AddRow(int after) {
  // Example: with 3 rows, after=1 gives row 2, and after=-1 or after=5 gives row 3. PairRow{} is
  // ticked with empty texts, so the new row is marked at once.
  const int row = after >= 0 && after < rowCount() ? after + 1 : rowCount();
  beginInsertRows({}, row, row);
  rows_.insert(rows_.begin() + row, PairRow{});
  endInsertRows();
  return row;
}

void PairListModel::RemoveRow(int row) {
  // A row outside the list is ignored without any signal.
  if (row < 0 || row >= rowCount()) return;
  beginRemoveRows({}, row, row);
  rows_.erase(rows_.begin() + row);
  endRemoveRows();
}

bool PairListModel::MoveRow(int row, int delta) {
  const int target = row + delta;
  // Delta 0 and targets outside the list are refused, and nothing changes.
  if (row < 0 || row >= rowCount() || target < 0 || target >= rowCount() || delta == 0) {
    return false;
  }
  // Qt names the place before which the row goes: below its neighbour when moving down.
  const int destination = delta > 0 ? target + 1 : target;
  beginMoveRows({}, row, row, {}, destination);
  // For a neighbour, swapping the two entries is the same as moving the row one place, which is
  // the move announced above.
  std::swap(rows_[static_cast<std::size_t>(row)], rows_[static_cast<std::size_t>(target)]);
  endMoveRows();
  return true;
}

int PairListModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: a valid parent has no children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int PairListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

bool PairListModel::Marked(const PairRow& row) const {
  return row.ticked && row.pair.search.empty();
}

QVariant PairListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const PairRow& row = rows_[static_cast<std::size_t>(index.row())];
  // Check states go out as ints; setData reads them back with toInt.
  const auto check = [](bool on) { return static_cast<int>(on ? Qt::Checked : Qt::Unchecked); };
  switch (index.column()) {
    case Tick:
      // The check-box columns answer only the check-state role, so they show no text.
      return role == Qt::CheckStateRole ? QVariant(check(row.ticked)) : QVariant();
    case Pattern:
      return role == Qt::CheckStateRole ? QVariant(check(row.pair.pattern)) : QVariant();
    case Search:
    case Replacement: {
      const QString text = Utf8(index.column() == Search ? row.pair.search : row.pair.replacement);
      // The display shows the marked form of the text, while the editor gets and returns the real
      // characters through EditRole.
      if (role == Qt::DisplayRole) return WithWhitespaceMarks(text);
      if (role == Qt::EditRole) return text;
      // Colour and tooltip appear only on the search cell, and only while the row is ticked and
      // its search text is empty.
      if (index.column() == Search && Marked(row)) {
        if (role == Qt::BackgroundRole) return kMarkBackground;
        if (role == Qt::ToolTipRole) return DisplayText(messages::kPairEmptySearchToolTip);
      }
      return {};
    }
    default:
      return {};
  }
}

bool PairListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.row() >= rowCount()) return false;
  PairRow& row = rows_[static_cast<std::size_t>(index.row())];
  // This is worked out for every call but used only by the two check-box columns.
  const bool checked = value.toInt() == Qt::Checked;
  switch (index.column()) {
    case Tick:
      if (role != Qt::CheckStateRole) return false;
      row.ticked = checked;
      break;
    case Pattern:
      if (role != Qt::CheckStateRole) return false;
      row.pair.pattern = checked;
      break;
    case Search:
    case Replacement:
      if (role != Qt::EditRole) return false;
      (index.column() == Search ? row.pair.search : row.pair.replacement) =
          value.toString().toStdString();
      break;
    default:
      return false;
  }
  // The tick and the search text decide whether the search cell is marked.
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), kColumnCount - 1));
  return true;
}

Qt::ItemFlags PairListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Every cell is enabled and selectable. The check-box columns toggle through the check-state
  // role, and the text columns open an editor.
  const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  switch (index.column()) {
    case Tick:
    case Pattern:
      return base | Qt::ItemIsUserCheckable;
    default:
      return base | Qt::ItemIsEditable;
  }
}

QVariant PairListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only display text is answered, for both orientations.
  if (role != Qt::DisplayRole) return {};
  // The 1-based number matches how the messages name rows.
  if (orientation == Qt::Vertical) return section + 1;  // the row's number, as messages name it
  switch (section) {
    case Tick:
      return DisplayText(messages::kPairTickColumn);
    case Search:
      return DisplayText(messages::kPairSearchColumn);
    case Replacement:
      return DisplayText(messages::kPairReplacementColumn);
    case Pattern:
      return DisplayText(messages::kPairPatternColumn);
    default:
      return {};
  }
}

}  // namespace tagfeger
