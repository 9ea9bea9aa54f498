// The rows of the candidate list in memory: what the window displays and what a view without
// a window serves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "filelist/main_view.h"
#include "filelist/path_index.h"
#include "filelist/path_store.h"
#include "filelist/row_result.h"

namespace tagfeger {

// One row of the candidate list, as RowModel::Row shows it: views into the model, valid until
// the model next changes. Path is the file's full path in native bytes, exactly as taken in,
// the one shown and processed; Identity is the same file with every symbolic link resolved,
// which tells whether another path names the same file. Neither changes after the row was
// added.
struct FileRow {
  bool Checked = false;
  std::string_view Path;
  std::string_view Identity;
  // What the last replace run did with the file; moves with the row when the list is ordered.
  RowResult Result;
};

// The candidate list: rows at positions 1..RowCount(), an index of their identities and the
// ordering state. No operation scans the rows except ordering and clearing:
// InsertRowAtTop and FindRow take constant time on average.
//
// Ordering by the path column compares the case-folded paths (FoldPathCase) code point by code
// point, with the path separator ranked below every other character so that a folder's files
// stay together ("a/x" before "a-b/x"); paths that fold equal are ordered by their bytes.
// Ordering by the results column compares the rows' results (CompareResults) and orders rows
// of equal results by their paths as above. Sorting is stable. The rows are ordered when
// ordering is turned on, when its column or direction changes and when a row is added; a
// result that arrives later does not move its row.
//
// Positions outside 1..RowCount() read as an empty, unchecked row and are ignored when written.
//
// A row takes 40 bytes besides its paths, which are kept once each in a PathStore (the
// identity only where it differs from the path), and 16 to 32 bytes of index; the folded keys
// of the ordering exist only while it orders.
class RowModel {
 public:
  [[nodiscard]] std::int64_t RowCount() const { return static_cast<std::int64_t>(rows_.size()); }
  // The row itself, for a display model that must not copy; valid until the next change.
  [[nodiscard]] FileRow Row(std::int64_t position) const;
  // The row's path, valid until the next change; RowPath copies it.
  [[nodiscard]] std::string_view PathAt(std::int64_t position) const;
  [[nodiscard]] std::string RowPath(std::int64_t position) const {
    return std::string(PathAt(position));
  }
  [[nodiscard]] bool RowChecked(std::int64_t position) const;
  void SetRowChecked(std::int64_t position, bool checked);

  // Position of the first row whose identity equals `identity` byte for byte, or 0. Letter
  // case counts: "Index.htm" and "index.htm" are two files where the file system says so.
  [[nodiscard]] std::int64_t FindRow(std::string_view identity) const;
  // Adds an unchecked row: at position 1 while automatic ordering is off, where the ordering
  // puts it while it is on (that takes time proportional to the number of rows). Does not
  // look for a row of the same identity; the caller asks FindRow first.
  void InsertRowAtTop(std::string_view path, std::string_view identity);
  // Room for `count` more rows (IntakeList::ReserveRows).
  void ReserveRows(std::int64_t count);
  void ClearRows();
  // Removes the rows at the given positions (any order; duplicates and positions outside the
  // list are ignored); the others keep their order. Takes time proportional to the list.
  void RemoveRows(const std::vector<std::int64_t>& positions);

  // The last run's results. SetRowResult records what the run reported for the row at
  // `position` (outcome.path is not compared); RowError is the failure's text of a Failed row,
  // empty otherwise. ClearResults forgets every row's result; removing a row forgets its own.
  void SetRowResult(std::int64_t position, const FileOutcome& outcome);
  // What a find reported for the row at `position`: its number of occurrences (0 included).
  void SetRowFound(std::int64_t position, std::int64_t occurrences);
  [[nodiscard]] const RowResult& RowResultAt(std::int64_t position) const;
  [[nodiscard]] std::string_view RowError(std::int64_t position) const;
  void ClearResults();
  // Whether any row holds a result.
  [[nodiscard]] bool HasResults() const { return resultRows_ > 0; }

  [[nodiscard]] bool AutoSort() const { return autoSort_; }
  // Turning it on orders the rows once; while on, the rows stay ordered.
  void SetAutoSort(bool enabled);
  // The column the rows are ordered by: kPathColumn or kResultColumn (0-based, as the list
  // shows them). Changing it orders the rows anew while ordering is on.
  static constexpr std::int32_t kPathColumn = 0;
  static constexpr std::int32_t kResultColumn = 1;
  [[nodiscard]] std::int32_t SortColumn() const { return sortColumn_; }
  void SetSortColumn(std::int32_t column);
  [[nodiscard]] SortDirection SortOrder() const { return sortOrder_; }
  void SetSortOrder(SortDirection direction);

 private:
  struct Record {
    StoredPaths paths;  // in paths_
    RowResult result;
    bool checked = false;
  };

  // Stored in reverse: rows_[0] is the last position, rows_.back() position 1, so that adding
  // at the top is a push_back and never moves the other rows.
  [[nodiscard]] std::size_t Slot(std::int64_t position) const;
  [[nodiscard]] bool InRange(std::int64_t position) const;
  [[nodiscard]] std::string_view PathOf(std::size_t slot) const {
    return paths_.Path(rows_[slot].paths);
  }
  // Whether row a (its result, folded key and path) comes before row b in the current order.
  struct SortKey {
    const RowResult& result;
    std::string_view folded;
    std::string_view path;
  };
  [[nodiscard]] bool ComesBefore(const SortKey& a, const SortKey& b) const;
  void SortRows();
  void RebuildIndex();
  void IndexSlot(std::size_t slot);
  void CompactPaths();

  std::vector<Record> rows_;
  PathStore paths_;
  std::size_t liveBytes_ = 0;        // bytes of the rows' paths in paths_
  std::size_t deadBytes_ = 0;        // bytes in paths_ of rows removed since
  PathIndex index_;                  // hash of the identity of rows_[slot] -> slot
  std::vector<std::string> errors_;  // the failures' texts, indexed by RowResult::error
  std::int64_t resultRows_ = 0;      // rows whose result is not None
  bool autoSort_ = false;
  std::int32_t sortColumn_ = 0;
  SortDirection sortOrder_ = SortDirection::Ascending;
};

}  // namespace tagfeger
