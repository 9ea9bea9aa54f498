// One file's changes as rows of a diff view: hunk headers, context, removed and added lines
// with line numbers and the replaced spans marked, and the delegate that paints them.
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <cstdint>
#include <vector>

#include "engine/replace.h"
#include "run/change_preview.h"

namespace tagfeger {

// Rows are built once per file from its hunks (three lines of context); a row's text is made
// only when the view asks for it, so a file of several MB with many changes opens at once and
// scrolls as fast as any list. Columns: old line number, new line number, the line.
class PreviewDiffModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum class LineKind : std::uint8_t { Hunk = 0, Context = 1, Removed = 2, Added = 3 };
  // Qt::UserRole: the LineKind; MarksRole: the marked stretches of the text column as a list of
  // start and length pairs, in characters of its display text.
  static constexpr int kKindRole = Qt::UserRole;
  static constexpr int kMarksRole = Qt::UserRole + 1;
  static constexpr int kTextColumn = 2;

  explicit PreviewDiffModel(QObject* parent = nullptr);

  // Shows `content` (the model keeps it); an empty content shows nothing.
  void SetContent(PreviewContent content);

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
  [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                    int role) const override;

 private:
  struct Row {
    LineKind kind = LineKind::Context;
    std::size_t oldLine = 0, newLine = 0;  // 0: none
    std::size_t begin = 0, end = 0;        // the line's bytes in before (Removed, Context) or after
    std::size_t oldCount = 0, newCount = 0;  // Hunk rows only
  };
  void AddLines(LineKind kind, std::size_t begin, std::size_t end, std::size_t& oldLine,
                std::size_t& newLine);
  [[nodiscard]] QString LineText(const Row& row, QList<int>* marks) const;
  [[nodiscard]] QString Decode(std::string_view bytes) const;

  PreviewContent content_;
  TextEncoding encoding_ = TextEncoding::Utf8;
  std::vector<Row> rows_;
};

// Paints the text column with a background by line kind and the marked spans stronger.
class PreviewDiffDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

}  // namespace tagfeger
