// The candidate list as Qt sees it: a table model over the window's RowModel, without a copy
// of the rows.
#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "filelist/row_model.h"
#include "run/run_report.h"

namespace tagfeger {

// Shows the rows of a RowModel (which it does not own and which must outlive it) with a
// check box and the path, under the header "Dateiname mit Pfad", and in a second column,
// "Ergebnis", what the last run did with the file or how often the last find found the text; a
// row with a result has its text coloured by it, and the failure's text as a tooltip. Every
// change of the rows goes through this model, which tells the views.
//
// Rows added at the top while automatic ordering is off are announced to the views in
// batches (PublishRows): until then the views show the rows as they were, and view row r
// stays position r + 1 + PendingRows(), so a click always reaches the row it was made on.
// Announcing a batch costs the views time proportional to the whole list; batches are
// announced when they reach half the rows already shown, which keeps the total work of
// filling a list linear in its length.
class ListeModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ListeModel(RowModel& rows, QObject* parent = nullptr);

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
  [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                    int role) const override;

  // The 1-based row position that a view's index stands for, or 0 for an invalid index.
  [[nodiscard]] std::int64_t PositionOf(const QModelIndex& index) const;

  // Asked before a click or a key ticks or unticks a row; false refuses the change (the row
  // stays as it is). The list operations below are not asked. None set: every tick is taken.
  void SetTickFilter(std::function<bool()> allowed) { tickAllowed_ = std::move(allowed); }

  // The list operations of the window, with the views kept informed.
  void InsertRowAtTop(std::string path, std::string identity);
  void SetRowChecked(std::int64_t position, bool checked);
  void ClearRows();
  void RemoveRows(const std::vector<std::int64_t>& positions);
  void SetAutoSort(bool enabled);
  void SetSortOrder(SortDirection direction);
  void SetSortColumn(std::int32_t column);

  // Results of a run, the rows named by position (see RowLocator); one repaint per batch.
  void SetRowResults(const std::vector<std::pair<std::int64_t, const FileOutcome*>>& results);
  // A find's counts of occurrences, the rows named by position; one repaint per batch.
  void SetRowFinds(const std::vector<std::pair<std::int64_t, std::int64_t>>& counts);
  void ClearResults();

  // Rows added at the top that the views do not show yet.
  [[nodiscard]] std::int64_t PendingRows() const { return pending_; }
  // Announces the pending rows: all of them when `all` is set, otherwise only once they are
  // enough to be worth a new layout of the views.
  void PublishRows(bool all);

  // While one exists, check changes are collected and announced once at its end: ticking a
  // hundred thousand rows then costs one repaint instead of one signal per row.
  class BulkCheckChange {
   public:
    explicit BulkCheckChange(ListeModel& model) : model_(model) { ++model_.bulkDepth_; }
    ~BulkCheckChange();
    BulkCheckChange(const BulkCheckChange&) = delete;
    BulkCheckChange& operator=(const BulkCheckChange&) = delete;

   private:
    ListeModel& model_;
  };

 private:
  [[nodiscard]] int ShownRows() const;
  [[nodiscard]] QVariant ResultToolTip(std::int64_t position, bool pathColumn) const;
  void ResetWith(const std::function<void()>& change);

  RowModel& rows_;
  std::function<bool()> tickAllowed_;
  std::int64_t pending_ = 0;
  int bulkDepth_ = 0;
};

}  // namespace tagfeger
