// The Qt model over the candidate rows.
#include "ui/liste_model.h"

#include <QColor>
#include <QFile>
#include <algorithm>
#include <climits>
#include <functional>

#include "filelist/messages.h"
#include "filelist/row_result_texts.h"
#include "ui/display_text.h"

namespace tagfeger {
namespace {

constexpr int kPathColumn = 0;
constexpr int kResultColumn = 1;

// A result as the list shows it. A failure's state and its reason are looked up apart, so that
// each reason is translated once for every state it follows.
QString ResultText(const RowResult& result) {
  if (result.kind != RowResult::Kind::Failed && result.kind != RowResult::Kind::Skipped) {
    return DisplayText(RowResultText(result));
  }
  return DisplayText(result.kind == RowResult::Kind::Failed ? messages::kResultFailed
                                                            : messages::kResultSkipped) +
         QStringLiteral(": ") + DisplayText(ReasonText(result.reason));
}

// A result's colour, readable on a light list and a dark one; unchanged rows keep the text's.
QVariant ResultColour(RowResult::Kind kind) {
  switch (kind) {
    case RowResult::Kind::Changed:
      return QColor(0x2E, 0x8B, 0x3A);
    case RowResult::Kind::Failed:
      return QColor(0xD0, 0x30, 0x30);
    case RowResult::Kind::Skipped:
      return QColor(0xB0, 0x70, 0x10);
    case RowResult::Kind::Found:
      return QColor(0x20, 0x60, 0xC0);
    case RowResult::Kind::None:
    case RowResult::Kind::Unchanged:
      break;
  }
  return {};
}

// Announced rows never drop below this batch: the first rows of a drop show at once.
constexpr std::int64_t kSmallestBatch = 1;
// A batch is announced once it reaches this fraction (1/n) of the rows shown.
constexpr std::int64_t kBatchFractionDivisor = 2;

QString PathText(const std::string& path) {
  return QFile::decodeName(
      QByteArray::fromRawData(path.data(), static_cast<qsizetype>(path.size())));
}

}  // namespace

ListeModel::ListeModel(RowModel& rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows) {}

int ListeModel::ShownRows() const {
  return static_cast<int>(std::min<std::int64_t>(rows_.RowCount() - pending_, INT_MAX));
}

int ListeModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ShownRows();
}

int ListeModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

std::int64_t ListeModel::PositionOf(const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= ShownRows()) return 0;
  return static_cast<std::int64_t>(index.row()) + 1 + pending_;
}

QVariant ListeModel::data(const QModelIndex& index, int role) const {
  const std::int64_t position = PositionOf(index);
  if (position == 0) return {};
  const bool pathColumn = index.column() == kPathColumn;
  switch (role) {
    case Qt::DisplayRole:
      return pathColumn ? PathText(rows_.RowPath(position))
                        : ResultText(rows_.RowResultAt(position));
    case Qt::CheckStateRole:
      if (!pathColumn) return {};
      return rows_.RowChecked(position) ? Qt::Checked : Qt::Unchecked;
    case Qt::ForegroundRole:
      return ResultColour(rows_.RowResultAt(position).kind);
    case Qt::ToolTipRole:
      return ResultToolTip(position, pathColumn);
    default:
      return {};
  }
}

// On the result column the failure's text (else the result); on the path the result with the
// failure's text below it, each in the window's language. A row without a result shows the
// list's own tooltip.
QVariant ListeModel::ResultToolTip(std::int64_t position, bool pathColumn) const {
  const RowResult& result = rows_.RowResultAt(position);
  if (result.kind == RowResult::Kind::None) return {};
  const std::string_view error = rows_.RowError(position);
  if (!pathColumn && !error.empty()) return DisplayText(error);
  QString text = ResultText(result);
  if (pathColumn && !error.empty()) text += QLatin1Char('\n') + DisplayText(error);
  return text;
}

bool ListeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  const std::int64_t position = PositionOf(index);
  if (position == 0 || role != Qt::CheckStateRole) return false;
  if (tickAllowed_ && !tickAllowed_()) return false;
  SetRowChecked(position, value.toInt() == Qt::Checked);
  return true;
}

Qt::ItemFlags ListeModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  return index.column() == kPathColumn ? flags | Qt::ItemIsUserCheckable : flags;
}

QVariant ListeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section == kPathColumn) return DisplayText(messages::kListColumnHeader);
  if (section == kResultColumn) return DisplayText(messages::kResultColumnHeader);
  return {};
}

void ListeModel::InsertRowAtTop(std::string path, std::string identity) {
  if (rows_.AutoSort()) {
    // The row goes wherever the ordering puts it, which takes time proportional to the list
    // anyway; the intake turns ordering off before it adds rows.
    ResetWith([&] { rows_.InsertRowAtTop(std::move(path), std::move(identity)); });
    return;
  }
  rows_.InsertRowAtTop(std::move(path), std::move(identity));
  ++pending_;
}

void ListeModel::SetRowChecked(std::int64_t position, bool checked) {
  if (rows_.RowChecked(position) == checked) return;
  rows_.SetRowChecked(position, checked);
  // Pending rows are not shown yet; a bulk change is announced at its end.
  if (bulkDepth_ > 0 || position <= pending_ || position > rows_.RowCount()) return;
  const QModelIndex changed = index(static_cast<int>(position - 1 - pending_), 0);
  emit dataChanged(changed, changed, {Qt::CheckStateRole});
}

void ListeModel::ClearRows() {
  ResetWith([&] { rows_.ClearRows(); });
}

void ListeModel::RemoveRows(const std::vector<std::int64_t>& positions) {
  ResetWith([&] { rows_.RemoveRows(positions); });
}

void ListeModel::SetAutoSort(bool enabled) {
  if (!enabled) {
    rows_.SetAutoSort(false);
    return;
  }
  ResetWith([&] { rows_.SetAutoSort(true); });
}

void ListeModel::SetSortOrder(SortDirection direction) {
  if (!rows_.AutoSort()) {
    rows_.SetSortOrder(direction);
    return;
  }
  ResetWith([&] { rows_.SetSortOrder(direction); });
}

void ListeModel::SetSortColumn(std::int32_t column) {
  if (!rows_.AutoSort() || column == rows_.SortColumn()) {
    rows_.SetSortColumn(column);
    return;
  }
  ResetWith([&] { rows_.SetSortColumn(column); });
}

void ListeModel::SetRowResults(
    const std::vector<std::pair<std::int64_t, const FileOutcome*>>& results) {
  std::int64_t first = INT64_MAX;
  std::int64_t last = 0;
  for (const auto& [position, outcome] : results) {
    if (position < 1 || position > rows_.RowCount()) continue;
    rows_.SetRowResult(position, *outcome);
    first = std::min(first, position);
    last = std::max(last, position);
  }
  // Pending rows are not shown; the rest of the range is repainted once.
  first = std::max(first, pending_ + 1);
  if (last < first) return;
  emit dataChanged(index(static_cast<int>(first - 1 - pending_), kPathColumn),
                   index(static_cast<int>(last - 1 - pending_), kResultColumn));
}

void ListeModel::SetRowFinds(const std::vector<std::pair<std::int64_t, std::int64_t>>& counts) {
  std::int64_t first = INT64_MAX;
  std::int64_t last = 0;
  for (const auto& [position, occurrences] : counts) {
    if (position < 1 || position > rows_.RowCount()) continue;
    rows_.SetRowFound(position, occurrences);
    first = std::min(first, position);
    last = std::max(last, position);
  }
  first = std::max(first, pending_ + 1);
  if (last < first) return;
  emit dataChanged(index(static_cast<int>(first - 1 - pending_), kPathColumn),
                   index(static_cast<int>(last - 1 - pending_), kResultColumn));
}

void ListeModel::ClearResults() {
  const bool had = rows_.HasResults();
  rows_.ClearResults();  // also the texts of failures whose rows were removed
  if (!had) return;
  const int shown = ShownRows();
  if (shown > 0) emit dataChanged(index(0, kPathColumn), index(shown - 1, kResultColumn));
}

void ListeModel::PublishRows(bool all) {
  if (pending_ == 0) return;
  const std::int64_t threshold =
      std::max(kSmallestBatch, static_cast<std::int64_t>(ShownRows()) / kBatchFractionDivisor);
  if (!all && pending_ < threshold) return;
  const std::int64_t shown = ShownRows();
  const int last = static_cast<int>(std::min<std::int64_t>(pending_, INT_MAX - shown) - 1);
  beginInsertRows({}, 0, last);
  pending_ -= last + 1;
  endInsertRows();
}

void ListeModel::ResetWith(const std::function<void()>& change) {
  beginResetModel();
  change();
  pending_ = 0;
  endResetModel();
}

ListeModel::BulkCheckChange::~BulkCheckChange() {
  if (--model_.bulkDepth_ > 0) return;
  const int shown = model_.ShownRows();
  if (shown > 0) {
    emit model_.dataChanged(model_.index(0, 0), model_.index(shown - 1, 0), {Qt::CheckStateRole});
  }
}

}  // namespace tagfeger
