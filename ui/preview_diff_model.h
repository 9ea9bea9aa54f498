// One file's changes as rows of a diff view: hunk headers, context, removed and added lines
// with line numbers and the replaced spans marked, each ticked or not, and the delegate that
// paints them.
#pragma once

#include <QAbstractTableModel>
#include <QRect>
#include <QStyledItemDelegate>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/replace.h"
#include "run/change_preview.h"

namespace tagfeger {

// Rows are built once per file from its hunks (three lines of context); a row's text is made
// only when the view asks for it, so a file of several MB with many changes opens at once and
// scrolls as fast as any list. Columns: old line number, new line number, the line.
//
// Each change (a replacement, numbered from 0 in the file's order) is ticked or not. The rows
// stay those of every change; an unticked one shows its old bytes in the added line too, where
// its new bytes would begin. One change may be current: the one the keys act on.
class PreviewDiffModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum class LineKind : std::uint8_t { Hunk = 0, Context = 1, Removed = 2, Added = 3 };
  // Qt::UserRole: the LineKind; MarksRole: the stretch of each change in the text column as a
  // list of start and length pairs, in characters of its display text (empty for a change that
  // shows no bytes on that line, such as a deletion in its added line); MarkChangesRole: for
  // each of those marks, the change's number and its MarkFlags, as pairs.
  static constexpr int kKindRole = Qt::UserRole;
  static constexpr int kMarksRole = Qt::UserRole + 1;
  static constexpr int kMarkChangesRole = Qt::UserRole + 2;
  static constexpr int kTextColumn = 2;
  static constexpr int kMarkTicked = 1;
  static constexpr int kMarkCurrent = 2;

  explicit PreviewDiffModel(QObject* parent = nullptr);

  // Shows `content` (the model keeps it) with the changes numbered in `leftOut` (ascending)
  // unticked and every other ticked, none current; an empty content shows nothing.
  void SetContent(PreviewContent content, std::span<const std::size_t> leftOut = {});

  // The numbers of the unticked changes, ascending.
  [[nodiscard]] std::vector<std::size_t> LeftOut() const;
  [[nodiscard]] bool Ticked(std::size_t change) const;
  // Unticks a ticked change or ticks an unticked one, repaints, and emits TicksChanged.
  void ToggleChange(std::size_t change);
  // The change the keys act on, -1 for none; setting it repaints.
  [[nodiscard]] int CurrentChange() const { return current_; }
  void SetCurrentChange(int change);
  // The first change shown after `from` (before it when `backwards`; -1 starts at the first or
  // the last), or -1 when there is none. A change by identical bytes is not shown.
  [[nodiscard]] int NextChange(int from, bool backwards) const;
  // The first row that shows `change`, or -1.
  [[nodiscard]] int RowOfChange(std::size_t change) const;

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
  [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                    int role) const override;

 signals:
  // A change was ticked or unticked (by ToggleChange).
  void TicksChanged();

 private:
  struct Row {
    LineKind kind = LineKind::Context;
    std::size_t oldLine = 0, newLine = 0;  // 0: none
    std::size_t begin = 0, end = 0;        // the line's bytes in before (Removed, Context) or after
    std::size_t oldCount = 0, newCount = 0;  // Hunk rows only
  };
  void AddLines(LineKind kind, std::size_t begin, std::size_t end, std::size_t& oldLine,
                std::size_t& newLine);
  // The changes that touch a removed or added row: [first, last) of content_.spans.
  [[nodiscard]] std::pair<std::size_t, std::size_t> ChangesOf(const Row& row) const;
  [[nodiscard]] QString LineText(const Row& row, QList<int>* marks, QList<int>* changes) const;
  [[nodiscard]] QString Decode(std::string_view bytes) const;
  void RepaintText();

  PreviewContent content_;
  TextEncoding encoding_ = TextEncoding::Utf8;
  std::vector<Row> rows_;
  std::vector<bool> ticked_;    // one per change
  std::vector<int> changeRow_;  // one per change: the first row that shows it, or -1
  int current_ = -1;
};

// Paints the text column with a background by line kind and the marked changes stronger when
// ticked, grey when not, the current one framed.
class PreviewDiffDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

  // The change whose mark is at `point` in the text cell `cell` of `index`, drawn in `font`;
  // -1 for none. A mark without bytes is a thin bar that takes a few pixels either side.
  [[nodiscard]] static int ChangeAt(const QModelIndex& index, const QRect& cell, const QFont& font,
                                    QPoint point);
};

}  // namespace tagfeger
