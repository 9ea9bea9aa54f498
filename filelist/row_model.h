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
#include "filelist/row_result.h"

namespace tagfeger {

// One row of the candidate list. Path is the file's full path in native bytes, exactly as
// taken in, the one shown and processed; Identity is the same file with every symbolic link
// resolved, which tells whether another path names the same file. Neither changes after the
// row was added.
struct FileRow {
  bool Checked = false;
  std::string Path;
  std::string Identity;
  // What the last replace run did with the file; moves with the row when the list is ordered.
  RowResult Result;
};

// The candidate list: rows at positions 1..RowCount(), an index of their identities and the
// ordering state. No operation scans the rows except ordering and clearing:
// InsertRowAtTop and FindRow take constant time on average.
//
// Ordering compares the case-folded paths (FoldPathCase) code point by code point, with the
// path separator ranked below every other character so that a folder's files stay together
// ("a/x" before "a-b/x"); paths that fold equal are ordered by their bytes. Sorting is stable.
//
// Positions outside 1..RowCount() read as an empty, unchecked row and are ignored when written.
class RowModel {
 public:
  [[nodiscard]] std::int64_t RowCount() const { return static_cast<std::int64_t>(rows_.size()); }
  // The row itself, for a display model that must not copy; valid until the next change.
  [[nodiscard]] const FileRow& Row(std::int64_t position) const;
  [[nodiscard]] const std::string& RowPath(std::int64_t position) const;
  [[nodiscard]] bool RowChecked(std::int64_t position) const;
  void SetRowChecked(std::int64_t position, bool checked);

  // Position of the first row whose identity equals `identity` byte for byte, or 0. Letter
  // case counts: "Index.htm" and "index.htm" are two files where the file system says so.
  [[nodiscard]] std::int64_t FindRow(std::string_view identity) const;
  // Adds an unchecked row: at position 1 while automatic ordering is off, where the ordering
  // puts it while it is on (that takes time proportional to the number of rows). Does not
  // look for a row of the same identity; the caller asks FindRow first.
  void InsertRowAtTop(std::string path, std::string identity);
  void ClearRows();
  // Removes the rows at the given positions (any order; duplicates and positions outside the
  // list are ignored); the others keep their order. Takes time proportional to the list.
  void RemoveRows(const std::vector<std::int64_t>& positions);

  // The last run's results. SetRowResult records what the run reported for the row at
  // `position` (outcome.path is not compared); RowError is the failure's text of a Failed row,
  // empty otherwise. ClearResults forgets every row's result; removing a row forgets its own.
  void SetRowResult(std::int64_t position, const FileOutcome& outcome);
  [[nodiscard]] const RowResult& RowResultAt(std::int64_t position) const {
    return Row(position).Result;
  }
  [[nodiscard]] std::string_view RowError(std::int64_t position) const;
  void ClearResults();
  // Whether any row holds a result.
  [[nodiscard]] bool HasResults() const { return resultRows_ > 0; }

  [[nodiscard]] bool AutoSort() const { return autoSort_; }
  // Turning it on orders the rows once; while on, the rows stay ordered.
  void SetAutoSort(bool enabled);
  [[nodiscard]] std::int32_t SortColumn() const { return sortColumn_; }
  void SetSortColumn(std::int32_t column) { sortColumn_ = column; }
  [[nodiscard]] SortDirection SortOrder() const { return sortOrder_; }
  void SetSortOrder(SortDirection direction);

 private:
  // Stored in reverse: rows_[0] is the last position, rows_.back() position 1, so that adding
  // at the top is a push_back and never moves the other rows.
  [[nodiscard]] std::size_t Slot(std::int64_t position) const;
  [[nodiscard]] bool InRange(std::int64_t position) const;
  [[nodiscard]] bool ComesBefore(const std::string& keyA, const std::string& pathA,
                                 const std::string& keyB, const std::string& pathB) const;
  void SortRows();
  void RebuildIndex();
  void IndexSlot(std::size_t slot);

  std::vector<FileRow> rows_;
  std::vector<std::string> keys_;    // FoldPathCase of each row's path, same slots as rows_
  PathIndex index_;                  // hash of rows_[slot].Identity -> slot
  std::vector<std::string> errors_;  // the failures' texts, indexed by RowResult::error
  std::int64_t resultRows_ = 0;      // rows whose result is not None
  bool autoSort_ = false;
  std::int32_t sortColumn_ = 0;
  SortDirection sortOrder_ = SortDirection::Ascending;
};

}  // namespace tagfeger
