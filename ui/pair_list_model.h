// The list of replacement pairs as a table: each row a pair with its tick, edited in place.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

#include "run/pair_list.h"

namespace tagfeger {

// One row of the list: a pair, and whether a run applies it.
struct PairRow {
  ReplacePair pair;
  bool ticked = true;

  friend bool operator==(const PairRow&, const PairRow&) = default;
};

// The ticked pairs in the list's order: what a run applies, each with its 1-based row as `line`.
[[nodiscard]] std::vector<ReplacePair> TickedPairs(const std::vector<PairRow>& rows);
[[nodiscard]] std::size_t TickedCount(const std::vector<PairRow>& rows);
// The 0-based index of the first ticked row whose search text is empty; a run would refuse it.
[[nodiscard]] std::optional<std::size_t> FirstTickedEmptySearch(const std::vector<PairRow>& rows);

// Columns: the tick, the search text, the replacement, the pattern switch. The two texts give
// their marked form for display and their real characters (UTF-8 as typed) for editing; the tick
// and the pattern switch are check boxes. A ticked row whose search text is empty is marked in
// its search cell (colour and tooltip), as a run would refuse it. Rows are 0-based here.
class PairListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column : int { Tick = 0, Search = 1, Replacement = 2, Pattern = 3 };
  static constexpr int kColumnCount = 4;

  explicit PairListModel(std::vector<PairRow> rows = {}, QObject* parent = nullptr);

  [[nodiscard]] const std::vector<PairRow>& Rows() const { return rows_; }
  void SetRows(std::vector<PairRow> rows);

  // A new, ticked row with empty texts after `after` (at the end when out of range); its index.
  int AddRow(int after);
  void RemoveRow(int row);
  // Swaps `row` with its neighbour above (delta -1) or below (+1); false at either end.
  bool MoveRow(int row, int delta);

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
  [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                    int role) const override;

 private:
  [[nodiscard]] bool Marked(const PairRow& row) const;

  std::vector<PairRow> rows_;
};

}  // namespace tagfeger
