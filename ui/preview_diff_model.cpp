// The rows of one file's diff and their painting.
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

constexpr std::size_t kContextLines = 3;

QString TextOf(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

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

}  // namespace

PreviewDiffModel::PreviewDiffModel(QObject* parent) : QAbstractTableModel(parent) {}

void PreviewDiffModel::SetContent(PreviewContent content) {
  beginResetModel();
  content_ = std::move(content);
  encoding_ = DetectEncoding(content_.before);
  rows_.clear();
  const std::vector<DiffHunk> hunks =
      BuildHunks(content_.before, content_.after, content_.spans, kContextLines);
  for (const DiffHunk& hunk : hunks) {
    Row header;
    header.kind = LineKind::Hunk;
    header.oldLine = hunk.oldFirstLine;
    header.newLine = hunk.newFirstLine;
    header.oldCount = hunk.oldLineCount;
    header.newCount = hunk.newLineCount;
    rows_.push_back(header);
    std::size_t oldLine = hunk.oldFirstLine, newLine = hunk.newFirstLine;
    std::size_t cursor = hunk.oldBegin;
    for (const ChangedLines& change : hunk.changes) {
      AddLines(LineKind::Context, cursor, change.oldBegin, oldLine, newLine);
      AddLines(LineKind::Removed, change.oldBegin, change.oldEnd, oldLine, newLine);
      AddLines(LineKind::Added, change.newBegin, change.newEnd, oldLine, newLine);
      cursor = change.oldEnd;
    }
    AddLines(LineKind::Context, cursor, hunk.oldEnd, oldLine, newLine);
  }
  endResetModel();
}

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

// The line as shown, each marked span decoded on its own so that its place in characters is
// known whatever the encoding.
QString PreviewDiffModel::LineText(const Row& row, QList<int>* marks) const {
  const bool added = row.kind == LineKind::Added;
  const std::string_view text = added ? content_.after : content_.before;
  const auto spanBegin = [added](const ReplacedSpan& span) {
    return added ? span.newOffset : span.oldOffset;
  };
  const auto spanEnd = [added](const ReplacedSpan& span) {
    return added ? span.newOffset + span.newLength : span.oldOffset + span.oldLength;
  };
  QString shown;
  std::size_t pos = row.begin;
  if (row.kind == LineKind::Removed || row.kind == LineKind::Added) {
    auto span =
        std::partition_point(content_.spans.begin(), content_.spans.end(),
                             [&](const ReplacedSpan& s) { return spanEnd(s) <= row.begin; });
    for (; span != content_.spans.end() && spanBegin(*span) < row.end; ++span) {
      const std::size_t from = std::max(spanBegin(*span), row.begin);
      const std::size_t to = std::min(spanEnd(*span), row.end);
      shown += Decode(text.substr(pos, from - pos));
      const QString marked = Decode(text.substr(from, to - from));
      if (marks != nullptr && !marked.isEmpty()) {
        marks->append(static_cast<int>(shown.size()));
        marks->append(static_cast<int>(marked.size()));
      }
      shown += marked;
      pos = to;
    }
  }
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
  if (role != Qt::DisplayRole && role != kMarksRole) return {};
  if (row.kind == LineKind::Hunk) {
    if (index.column() != kTextColumn || role != Qt::DisplayRole) return {};
    return QStringLiteral("@@ -%1,%2 +%3,%4 @@")
        .arg(row.oldLine)
        .arg(row.oldCount)
        .arg(row.newLine)
        .arg(row.newCount);
  }
  if (index.column() < kTextColumn) {
    const std::size_t line = index.column() == 0 ? row.oldLine : row.newLine;
    if (role != Qt::DisplayRole || line == 0) return {};
    return QString::number(line);
  }
  QList<int> marks;
  const QString prefix = row.kind == LineKind::Removed ? QStringLiteral("- ")
                         : row.kind == LineKind::Added ? QStringLiteral("+ ")
                                                       : QStringLiteral("  ");
  const QString text = prefix + LineText(row, &marks);
  if (role == Qt::DisplayRole) return text;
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
  const QColor background = LineColour(kind, false);
  if (background.isValid()) painter->fillRect(option.rect, background);
  if (index.column() != PreviewDiffModel::kTextColumn) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  const QString text = index.data(Qt::DisplayRole).toString();
  const QList<int> marks = index.data(PreviewDiffModel::kMarksRole).value<QList<int>>();
  const QFontMetrics metrics(option.font);
  const QRect area = option.rect.adjusted(2, 0, 0, 0);
  for (int i = 0; i + 1 < marks.size(); i += 2) {
    const int left = metrics.horizontalAdvance(text.left(marks[i]));
    const int width = metrics.horizontalAdvance(text.mid(marks[i], marks[i + 1]));
    painter->fillRect(QRect(area.left() + left, area.top(), width, area.height()),
                      LineColour(kind, true));
  }
  painter->save();
  painter->setFont(option.font);
  painter->setPen(option.palette.color(QPalette::Text));
  painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
  painter->restore();
}

}  // namespace tagfeger
