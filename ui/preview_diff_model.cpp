// The rows of one file's diff, the ticks of its changes, and their painting.
#include "ui/preview_diff_model.h"

#include <QPainter>
#include <algorithm>

#include "engine/diff_hunks.h"
#include "engine/file_encoding.h"
#include "ui/display_text.h"
#include "ui/preview_texts.h"
#include "ui/whitespace_marks.h"
#include "util/windows1252.h"

namespace tagfeger {
namespace {

// The number of unchanged lines BuildHunks keeps around each change.
constexpr std::size_t kContextLines = 3;

QString TextOf(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A mark of an unticked change: grey, as a stretch that stays as it was; a bar a darker grey.
const QColor kUntickedColour(0xD4, 0xD4, 0xD4);
const QColor kUntickedBarColour(0x90, 0x90, 0x90);
constexpr int kBarWidth = 2;  // a mark without bytes
constexpr int kBarReach = 3;  // pixels either side of a bar that a click still takes
constexpr int kTextInset = 2;

// `marked` selects the stronger colour used for a change's own bytes. Hunk rows ignore it. Context
// rows get an invalid colour, so paint fills no background.
QColor LineColour(PreviewDiffModel::LineKind kind, bool marked) {
  switch (kind) {
    case PreviewDiffModel::LineKind::Removed:
      return marked ? QColor(0xF0, 0x90, 0x90) : QColor(0xFF, 0xE4, 0xE4);
    case PreviewDiffModel::LineKind::Added:
      return marked ? QColor(0x80, 0xD8, 0x80) : QColor(0xE0, 0xFA, 0xE0);
    case PreviewDiffModel::LineKind::Hunk:
      return {0xE4, 0xE8, 0xF4};
    case PreviewDiffModel::LineKind::Context:
      break;
  }
  return {};
}

// One mark of a text cell as painted: where it stands, its change and its MarkFlags.
struct MarkPlace {
  // The rectangle spans the cell's full height, starting at the mark's text offset.
  QRect rect;
  int change = -1;
  int flags = 0;
  bool bar = false;  // the change shows no bytes here
};

// The marks of a text cell as the delegate paints them, for painting and for clicks alike.
std::vector<MarkPlace> MarkPlaces(const QModelIndex& index, const QRect& cell, const QFont& font) {
  // Marks come in pairs (start, length) in characters of the shown text, prefix included. Changes
  // come in pairs (change index, flags). The loop walks both in steps of two and stops at the
  // shorter list.
  const QString text = index.data(Qt::DisplayRole).toString();
  const QList<int> marks = index.data(PreviewDiffModel::kMarksRole).value<QList<int>>();
  const QList<int> changes = index.data(PreviewDiffModel::kMarkChangesRole).value<QList<int>>();
  const QFontMetrics metrics(font);
  const QRect area = cell.adjusted(kTextInset, 0, 0, 0);
  std::vector<MarkPlace> places;
  for (int i = 0; i + 1 < marks.size() && i + 1 < changes.size(); i += 2) {
    // Example: for "+ abc" with marks [2, 1], the left edge is the advance of "+ " and the width
    // is the advance of "a".
    const int left = metrics.horizontalAdvance(text.left(marks[i]));
    const bool bar = marks[i + 1] == 0;
    const int width = bar ? kBarWidth : metrics.horizontalAdvance(text.mid(marks[i], marks[i + 1]));
    places.push_back({QRect(area.left() + left, area.top(), width, area.height()), changes[i],
                      changes[i + 1], bar});
  }
  return places;
}

}  // namespace

PreviewDiffModel::PreviewDiffModel(QObject* parent) : QAbstractTableModel(parent) {}

// All changes start ticked, then each index in `leftOut` is unticked. Indexes beyond the spans are
// ignored. The current change is cleared.
void PreviewDiffModel::SetContent(PreviewContent content, std::span<const std::size_t> leftOut) {
  beginResetModel();
  content_ = std::move(content);
  ticked_.assign(content_.spans.size(), true);
  for (const std::size_t change : leftOut) {
    if (change < ticked_.size()) ticked_[change] = false;
  }
  current_ = -1;
  // The encoding is detected on the old bytes only, and Decode uses it for both sides.
  encoding_ = DetectEncoding(content_.before);
  rows_.clear();
  const std::vector<DiffHunk> hunks =
      BuildHunks(content_.before, content_.after, content_.spans, kContextLines);
  for (const DiffHunk& hunk : hunks) {
    // Each hunk begins with a header row, followed by its lines.
    Row header;
    header.kind = LineKind::Hunk;
    header.oldLine = hunk.oldFirstLine;
    header.newLine = hunk.newFirstLine;
    header.oldCount = hunk.oldLineCount;
    header.newCount = hunk.newLineCount;
    rows_.push_back(header);
    std::size_t oldLine = hunk.oldFirstLine, newLine = hunk.newFirstLine;
    // `cursor` walks old byte offsets. Context lines between changes are taken from the old text
    // and advance both line counters.
    std::size_t cursor = hunk.oldBegin;
    for (const ChangedLines& change : hunk.changes) {
      AddLines(LineKind::Context, cursor, change.oldBegin, oldLine, newLine);
      AddLines(LineKind::Removed, change.oldBegin, change.oldEnd, oldLine, newLine);
      AddLines(LineKind::Added, change.newBegin, change.newEnd, oldLine, newLine);
      cursor = change.oldEnd;
    }
    AddLines(LineKind::Context, cursor, hunk.oldEnd, oldLine, newLine);
  }
  // Rows come in document order, so the first row met that shows a change is its first.
  changeRow_.assign(content_.spans.size(), -1);
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    if (rows_[row].kind != LineKind::Removed && rows_[row].kind != LineKind::Added) continue;
    const auto [first, last] = ChangesOf(rows_[row]);
    for (std::size_t change = first; change < last; ++change) {
      if (changeRow_[change] < 0) changeRow_[change] = static_cast<int>(row);
    }
  }
  endResetModel();
}

// The list is ascending because changes are scanned in index order.
std::vector<std::size_t> PreviewDiffModel::LeftOut() const {
  std::vector<std::size_t> leftOut;
  for (std::size_t change = 0; change < ticked_.size(); ++change) {
    if (!ticked_[change]) leftOut.push_back(change);
  }
  return leftOut;
}

bool PreviewDiffModel::Ticked(std::size_t change) const {
  return change < ticked_.size() && ticked_[change];
}

// The dialog's TakeTicks listens to TicksChanged and copies the ticks into the shown entry.
void PreviewDiffModel::ToggleChange(std::size_t change) {
  if (change >= ticked_.size()) return;
  ticked_[change] = !ticked_[change];
  RepaintText();
  emit TicksChanged();
}

// Setting the same change again triggers no repaint.
void PreviewDiffModel::SetCurrentChange(int change) {
  if (change == current_) return;
  current_ = change;
  RepaintText();
}

// A negative `from` starts at the last change when going backwards, otherwise at the first. There
// is no wrap-around. Example: with 4 changes, from 3 forwards returns -1.
int PreviewDiffModel::NextChange(int from, bool backwards) const {
  const int count = static_cast<int>(changeRow_.size());
  const int step = backwards ? -1 : 1;
  int change = from < 0 ? (backwards ? count - 1 : 0) : from + step;
  for (; change >= 0 && change < count; change += step) {
    if (changeRow_[static_cast<std::size_t>(change)] >= 0) return change;
  }
  return -1;
}

int PreviewDiffModel::RowOfChange(std::size_t change) const {
  return change < changeRow_.size() ? changeRow_[change] : -1;
}

// A tick or the current change alters only how the text column reads and is painted; the rows
// stay, so the view keeps its place.
void PreviewDiffModel::RepaintText() {
  // Guarded because an empty model has no row to index.
  if (rows_.empty()) return;
  emit dataChanged(index(0, kTextColumn), index(static_cast<int>(rows_.size()) - 1, kTextColumn),
                   {Qt::DisplayRole, kMarksRole, kMarkChangesRole});
}

// Splits [begin, end) at line feeds, each row keeping its '\n'. Example: "ab\ncd" from 0 to 5
// gives rows [0,3) and [3,5). Removed rows count only old lines and Added rows only new ones.
void PreviewDiffModel::AddLines(LineKind kind, std::size_t begin, std::size_t end,
                                std::size_t& oldLine, std::size_t& newLine) {
  const std::string_view text = kind == LineKind::Added ? content_.after : content_.before;
  while (begin < end) {
    const std::size_t feed = text.find('\n', begin);
    const std::size_t lineEnd = feed == std::string_view::npos ? end : std::min(end, feed + 1);
    Row row;
    row.kind = kind;
    row.begin = begin;
    row.end = lineEnd;
    if (kind != LineKind::Added) row.oldLine = oldLine++;
    if (kind != LineKind::Removed) row.newLine = newLine++;
    rows_.push_back(row);
    begin = lineEnd;
  }
}

// Outside UTF-8, each byte becomes one character through Windows-1252, so the character count
// equals the byte count.
QString PreviewDiffModel::Decode(std::string_view bytes) const {
  QString text;
  if (encoding_ == TextEncoding::Utf8) {
    text = TextOf(bytes);
  } else {
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char byte : bytes) {
      text += QChar(static_cast<char16_t>(Windows1252ToUnicode(static_cast<unsigned char>(byte))));
    }
  }
  // Tabs and line-break bytes carry the marks of the text boxes, so that a CR or a tab that a
  // replacement adds or removes is seen.
  text.replace(QLatin1Char('\t'), QString(kTabMark) + QString(kTabWidth - 1, QLatin1Char(' ')));
  text.replace(QLatin1Char('\r'), kCarriageReturnMark);
  text.replace(QLatin1Char('\n'), kLineFeedMark);
  return text;
}

// The changes whose bytes lie on the row, on its side of the diff: a change without bytes
// there (a deletion, or an empty match) belongs to the row it stands at, and at the end of the
// document to the last row.
std::pair<std::size_t, std::size_t> PreviewDiffModel::ChangesOf(const Row& row) const {
  const bool added = row.kind == LineKind::Added;
  const std::size_t size = added ? content_.after.size() : content_.before.size();
  const auto begin = [added](const ReplacedSpan& span) {
    return added ? span.newOffset : span.oldOffset;
  };
  const auto end = [added](const ReplacedSpan& span) {
    return added ? span.newOffset + span.newLength : span.oldOffset + span.oldLength;
  };
  const auto& spans = content_.spans;
  const auto first = std::partition_point(spans.begin(), spans.end(), [&](const ReplacedSpan& s) {
    return end(s) < row.begin || (end(s) == row.begin && begin(s) < row.begin);
  });
  const auto last = std::partition_point(first, spans.end(), [&](const ReplacedSpan& s) {
    return begin(s) < row.end || (begin(s) == row.end && end(s) == row.end && row.end == size);
  });
  return {static_cast<std::size_t>(first - spans.begin()),
          static_cast<std::size_t>(last - spans.begin())};
}

// The line as shown, each marked change decoded on its own so that its place in characters is
// known whatever the encoding. A change that runs over several lines is marked on each.
QString PreviewDiffModel::LineText(const Row& row, QList<int>* marks, QList<int>* changes) const {
  const bool added = row.kind == LineKind::Added;
  const std::string_view text = added ? content_.after : content_.before;
  QString shown;
  std::size_t pos = row.begin;
  if (row.kind == LineKind::Removed || added) {
    const auto [first, last] = ChangesOf(row);
    for (std::size_t change = first; change < last; ++change) {
      const ReplacedSpan& span = content_.spans[change];
      const std::size_t begin = added ? span.newOffset : span.oldOffset;
      const std::size_t end = begin + (added ? span.newLength : span.oldLength);
      // The change is clipped to the row, so a change spanning several lines shows only its part
      // on each row.
      const std::size_t from = std::max(begin, row.begin);
      const std::size_t to = std::min(end, row.end);
      // False when the change began on an earlier row.
      const bool startsHere = begin >= row.begin;
      shown += Decode(text.substr(pos, from - pos));
      pos = to;
      QString marked;
      // Left out, the old bytes are shown once, on the row where the change starts. Its later rows
      // show nothing of it.
      if (added && !ticked_[change]) {
        // Left out, the change keeps its old bytes: they stand where its new ones would begin.
        if (!startsHere) continue;
        marked = Decode(std::string_view(content_.before).substr(span.oldOffset, span.oldLength));
      } else {
        marked = Decode(text.substr(from, to - from));
        if (!startsHere && marked.isEmpty()) continue;
      }
      if (marks != nullptr) {
        // Positions here exclude the "- " or "+ " prefix. data adds it for kMarksRole.
        marks->append(static_cast<int>(shown.size()));
        marks->append(static_cast<int>(marked.size()));
      }
      if (changes != nullptr) {
        changes->append(static_cast<int>(change));
        // The flags are kMarkTicked and kMarkCurrent, combined with a bitwise or.
        changes->append((ticked_[change] ? kMarkTicked : 0) |
                        (static_cast<int>(change) == current_ ? kMarkCurrent : 0));
      }
      shown += marked;
    }
  }
  // The remaining bytes of the row follow the last change. For Context rows this is the whole
  // line.
  shown += Decode(text.substr(pos, row.end - pos));
  return shown;
}

int PreviewDiffModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int PreviewDiffModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 3;
}

QVariant PreviewDiffModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  if (role == kKindRole) return static_cast<int>(row.kind);
  if (role == Qt::TextAlignmentRole && index.column() < kTextColumn) {
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  }
  if (role != Qt::DisplayRole && role != kMarksRole && role != kMarkChangesRole) return {};
  if (row.kind == LineKind::Hunk) {
    // Only the text column of a hunk row has content, for example "@@ -12,7 +12,8 @@". It carries
    // no marks.
    if (index.column() != kTextColumn || role != Qt::DisplayRole) return {};
    return QStringLiteral("@@ -%1,%2 +%3,%4 @@")
        .arg(row.oldLine)
        .arg(row.oldCount)
        .arg(row.newLine)
        .arg(row.newCount);
  }
  if (index.column() < kTextColumn) {
    const std::size_t line = index.column() == 0 ? row.oldLine : row.newLine;
    // A line number of 0 shows as an empty cell.
    if (role != Qt::DisplayRole || line == 0) return {};
    return QString::number(line);
  }
  QList<int> marks;
  QList<int> changes;
  const QString prefix = row.kind == LineKind::Removed ? QStringLiteral("- ")
                         : row.kind == LineKind::Added ? QStringLiteral("+ ")
                                                       : QStringLiteral("  ");
  const QString text = prefix + LineText(row, &marks, &changes);
  if (role == Qt::DisplayRole) return text;
  if (role == kMarkChangesRole) return QVariant::fromValue(changes);
  // Each start is shifted by the prefix's two characters, so the marks fit the displayed text.
  for (int i = 0; i < marks.size(); i += 2) marks[i] += static_cast<int>(prefix.size());
  return QVariant::fromValue(marks);
}

QVariant PreviewDiffModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case 0:
      return DisplayText(messages::kPreviewOldLineColumn);
    case 1:
      return DisplayText(messages::kPreviewNewLineColumn);
    default:
      return DisplayText(messages::kPreviewTextColumn);
  }
}

void PreviewDiffDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  const auto kind =
      static_cast<PreviewDiffModel::LineKind>(index.data(PreviewDiffModel::kKindRole).toInt());
  // Each row's background is painted first, in every column.
  const QColor background = LineColour(kind, false);
  if (background.isValid()) painter->fillRect(option.rect, background);
  if (index.column() != PreviewDiffModel::kTextColumn) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  const QString text = index.data(Qt::DisplayRole).toString();
  const std::vector<MarkPlace> places = MarkPlaces(index, option.rect, option.font);
  for (const MarkPlace& place : places) {
    // Ticked marks get the row kind's stronger colour. Unticked ones are grey, and bars a darker
    // grey.
    const bool ticked = (place.flags & PreviewDiffModel::kMarkTicked) != 0;
    painter->fillRect(place.rect, ticked      ? LineColour(kind, true)
                                  : place.bar ? kUntickedBarColour
                                              : kUntickedColour);
  }
  painter->save();
  painter->setFont(option.font);
  painter->setPen(option.palette.color(QPalette::Text));
  // The text is drawn over the fills with the same inset as MarkPlaces, so the marks line up with
  // their characters.
  painter->drawText(option.rect.adjusted(kTextInset, 0, 0, 0),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
  // The current change is outlined in the highlight colour. The -1 adjustment keeps the 1-pixel
  // frame inside its mark.
  for (const MarkPlace& place : places) {
    if ((place.flags & PreviewDiffModel::kMarkCurrent) == 0) continue;
    painter->setPen(QPen(option.palette.color(QPalette::Highlight), 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(place.rect.adjusted(0, 0, -1, -1));
  }
  painter->restore();
}

// Uses the same MarkPlaces as paint, so a click hits what is drawn. Bars take kBarReach pixels
// more on each side, and the first mark that contains the point wins.
int PreviewDiffDelegate::ChangeAt(const QModelIndex& index, const QRect& cell, const QFont& font,
                                  QPoint point) {
  if (index.column() != PreviewDiffModel::kTextColumn) return -1;
  for (const MarkPlace& place : MarkPlaces(index, cell, font)) {
    const int reach = place.bar ? kBarReach : 0;
    if (place.rect.adjusted(-reach, 0, reach, 0).contains(point)) return place.change;
  }
  return -1;
}

}  // namespace tagfeger
