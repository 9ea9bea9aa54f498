// The occurrences of a find as the rows of a list, grouped by file, and the delegate that
// paints them with each occurrence marked.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStyledItemDelegate>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "run/found_list.h"

namespace tagfeger {

// One heading row per file (its path and its number of occurrences, or why it could not be
// searched) followed by one row per occurrence: its line, its column and the snippet of its line
// with "…" where the line was cut, tabs and line breaks marked. The rows are kept as the
// FoundList keeps them; a row's text is made only when the view asks for it, so a list of
// 100,000 occurrences costs the view no more than the rows on screen.
class FindResultsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kLineColumn = 0;
  static constexpr int kColumnColumn = 1;
  static constexpr int kTextColumn = 2;
  // true on a file's heading row.
  static constexpr int kHeadingRole = Qt::UserRole;
  // The occurrence's mark in the text column's display text: a start and a length in characters.
  static constexpr int kMarkRole = Qt::UserRole + 1;

  explicit FindResultsModel(QObject* parent = nullptr);

  // Adds the files of `more` after the rows there are.
  void Append(FoundList&& more);
  [[nodiscard]] const FoundList& Found() const { return found_; }

  // Where a row leads to: its file and line, for an occurrence its own line, for a heading the
  // line of the file's first occurrence (0 for a file that could not be searched). Nothing for
  // a row outside the list.
  struct Place {
    std::string path;
    std::int64_t line = 0;
  };
  [[nodiscard]] std::optional<Place> PlaceAt(int row) const;
  // The heading row of file `file` (an index in Found().Files()).
  [[nodiscard]] int HeadingRow(std::size_t file) const {
    return static_cast<int>(file + found_.Files()[file].first);
  }

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
  [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                    int role) const override;

 private:
  // A row: its file, and its occurrence (an index in Found().Occurrences()) unless a heading.
  struct Row {
    std::size_t file = 0;
    std::optional<std::size_t> occurrence;
  };
  [[nodiscard]] Row RowAt(int row) const;
  [[nodiscard]] QVariant HeadingData(const FoundList::File& file, int column, int role) const;
  [[nodiscard]] QVariant OccurrenceData(const Row& row, int column, int role) const;
  // The shown line and the mark of occurrence `index`, made once for the row painted last: the
  // delegate asks for both, one after the other.
  void MakeShown(std::size_t index) const;

  FoundList found_;
  mutable std::size_t shownOccurrence_ = SIZE_MAX;
  mutable QString shownText_;
  mutable QList<int> shownMark_;
};

// Paints the text column with the occurrence's stretch on a marked background and headings on
// a band of their own.
class FindResultsDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

}  // namespace tagfeger
