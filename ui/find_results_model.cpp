// The rows of a find's occurrences and their painting.
#include "ui/find_results_model.h"

#include <QFont>
#include <QPainter>
#include <algorithm>

#include "filelist/path_text.h"
#include "ui/display_text.h"
#include "ui/find_texts.h"
#include "ui/shown_bytes.h"

namespace tagfeger {
namespace {

const QColor kHeadingColour(0xE4, 0xE8, 0xF4);
const QColor kMarkColour(0xFF, 0xD8, 0x60);
// An ellipsis marks where the snippet was cut before or after the occurrence.
const QChar kCutMark(0x2026);  // …
// Pixels between the cell's left edge and the text. The mark uses the same offset, so it lies
// under its own characters.
constexpr int kTextInset = 2;

// Only a count of exactly 1 takes the singular pattern; 0 takes the plural.
QString CountText(std::size_t count) {
  return DisplayPattern(count == 1 ? messages::kFindFileCountOne : messages::kFindFileCountMany,
                        {std::to_string(count)});
}

}  // namespace

FindResultsModel::FindResultsModel(QObject* parent) : QAbstractTableModel(parent) {}

// Each file adds a heading row and each occurrence a row, and all of them go after the existing
// rows. For example, with 10 rows, 2 files and 5 occurrences insert rows 10 to 16. Nothing is
// inserted when nothing was added, since beginInsertRows needs last >= first.
void FindResultsModel::Append(FoundList&& more) {
  const std::size_t added = more.Files().size() + more.Occurrences().size();
  if (added == 0) return;
  const int first = rowCount();
  beginInsertRows({}, first, first + static_cast<int>(added) - 1);
  found_.Append(std::move(more));
  endInsertRows();
}

// A file's heading stands at its index plus `first`. For example, with files of first 0 (3
// occurrences) and first 3, the headings are rows 0 and 4, and row 6 is file 1, occurrence 3 + (6
// - 4 - 1) = 4. This needs at least one file and a row below rowCount.
FindResultsModel::Row FindResultsModel::RowAt(int row) const {
  // Headings stand at file + first, rising from file to file: the last heading at or above the
  // row is the row's file.
  const auto& files = found_.Files();
  std::size_t low = 0;
  std::size_t high = files.size();
  const auto wanted = static_cast<std::size_t>(row);
  // low's heading stays at or above the row and high's below it (or past the end) until they are
  // neighbours.
  while (high - low > 1) {
    const std::size_t middle = low + (high - low) / 2;
    if (middle + files[middle].first <= wanted) {
      low = middle;
    } else {
      high = middle;
    }
  }
  const std::size_t heading = low + files[low].first;
  if (wanted == heading) return {low, std::nullopt};
  return {low, files[low].first + (wanted - heading - 1)};
}

std::optional<FindResultsModel::Place> FindResultsModel::PlaceAt(int row) const {
  if (row < 0 || row >= rowCount()) return std::nullopt;
  const Row at = RowAt(row);
  const FoundList::File& file = found_.Files()[at.file];
  Place place{file.path, 0};
  if (at.occurrence) {
    place.line = found_.Occurrences()[*at.occurrence].line;
  } else if (file.count > 0) {
    place.line = found_.Occurrences()[file.first].line;
  }
  return place;
}

int FindResultsModel::rowCount(const QModelIndex& parent) const {
  // A flat table: no index has children.
  if (parent.isValid()) return 0;
  return static_cast<int>(found_.Files().size() + found_.Occurrences().size());
}

int FindResultsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 3;
}

QVariant FindResultsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Row row = RowAt(index.row());
  // The heading flag is answered for every column, so the delegate can fill the whole heading row.
  if (role == kHeadingRole) return !row.occurrence.has_value();
  if (!row.occurrence) return HeadingData(found_.Files()[row.file], index.column(), role);
  return OccurrenceData(row, index.column(), role);
}

QVariant FindResultsModel::HeadingData(const FoundList::File& file, int column, int role) const {
  // Bold in every column of a heading, even the empty ones.
  if (role == Qt::FontRole) {
    QFont bold;
    bold.setBold(true);
    return bold;
  }
  if (column != kTextColumn || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
  const QString path = QString::fromStdString(DisplayPath(file.path));
  if (role == Qt::ToolTipRole) return path;
  // A file's problem takes the place of its count, after the path and an em dash.
  const QString about = file.problem.empty()
                            ? CountText(file.count)
                            : DisplayPattern(messages::kFindFileProblem, {file.problem});
  return path + QStringLiteral("  \u2014  ") + about;
}

QVariant FindResultsModel::OccurrenceData(const Row& row, int column, int role) const {
  const FoundList::Occurrence& occurrence = found_.Occurrences()[*row.occurrence];
  // Line and column cells are right-aligned numbers; no other roles are answered for them.
  if (column != kTextColumn) {
    if (role == Qt::TextAlignmentRole)
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    return QString::number(column == kLineColumn ? occurrence.line : occurrence.column);
  }
  if (role != Qt::DisplayRole && role != kMarkRole) return {};
  // The delegate asks for the text and then the mark of the same cell, so the second request
  // reuses what MakeShown built for the first.
  MakeShown(*row.occurrence);
  // The mark is {start, length} in the shown QString's units.
  if (role == kMarkRole) return QVariant::fromValue(shownMark_);
  return shownText_;
}

void FindResultsModel::MakeShown(std::size_t index) const {
  // Only the last occurrence built is kept; asking again for it costs nothing, and any other index
  // rebuilds the text.
  if (index == shownOccurrence_) return;
  // Each part is decoded on its own, so that the mark's place in characters is known whatever
  // the encoding.
  const FoundList::Occurrence& occurrence = found_.Occurrences()[index];
  const TextEncoding encoding = found_.Files()[found_.FileOf(index)].encoding;
  const std::string_view snippet = found_.SnippetOf(occurrence);
  // A leading cut mark counts into markStart, so the mark's start includes it.
  QString text = occurrence.cutBefore ? QString(kCutMark) : QString();
  text += ShownBytes(snippet.substr(0, occurrence.markBegin), encoding);
  const auto markStart = static_cast<int>(text.size());
  // For example, with a cut before, snippet "abcXYZdef", markBegin 3 and length 3, the text is
  // "…abcXYZdef", markStart 4 and markLength 3.
  text += ShownBytes(snippet.substr(occurrence.markBegin, occurrence.markLength), encoding);
  const auto markLength = static_cast<int>(text.size()) - markStart;
  text += ShownBytes(snippet.substr(occurrence.markBegin + occurrence.markLength), encoding);
  if (occurrence.cutAfter) text += kCutMark;
  shownText_ = std::move(text);
  shownMark_ = {markStart, markLength};
  shownOccurrence_ = index;
}

QVariant FindResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case kLineColumn:
      return DisplayText(messages::kFindLineColumn);
    case kColumnColumn:
      return DisplayText(messages::kFindColumnColumn);
    default:
      return DisplayText(messages::kFindTextColumn);
  }
}

void FindResultsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  const bool heading = index.data(FindResultsModel::kHeadingRole).toBool();
  // The heading fill is drawn first and the style's default painting on top of it, so the heading
  // text stays readable.
  if (heading) painter->fillRect(option.rect, kHeadingColour);
  if (heading || index.column() != FindResultsModel::kTextColumn) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  const QString text = index.data(Qt::DisplayRole).toString();
  const QList<int> mark = index.data(FindResultsModel::kMarkRole).value<QList<int>>();
  const bool selected = (option.state & QStyle::State_Selected) != 0;
  // The selection is filled before the mark, so the mark stays visible on a selected row.
  if (selected) painter->fillRect(option.rect, option.palette.highlight());
  const QRect area = option.rect.adjusted(kTextInset, 0, 0, 0);
  // The mark is painted only when the model gave both start and length.
  if (mark.size() == 2) {
    const QFontMetrics metrics(option.font);
    const int left = metrics.horizontalAdvance(text.left(mark[0]));
    // An empty mark still gets a bar at least 2 pixels wide, so it shows where the match is.
    const int width = std::max(2, metrics.horizontalAdvance(text.mid(mark[0], mark[1])));
    painter->fillRect(QRect(area.left() + left, area.top(), width, area.height()), kMarkColour);
  }
  // The painter's state is saved and restored, so the font and pen set here do not carry over to
  // the next cell.
  painter->save();
  painter->setFont(option.font);
  painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
  painter->restore();
}

}  // namespace tagfeger
