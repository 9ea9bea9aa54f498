// The candidate list as the intake fills it.
#pragma once

#include <cstdint>
#include <string_view>

namespace tagfeger {

// What the intake needs of the candidate list: how many rows it has, whether a file is listed
// already, adding a row and ticking it, and automatic ordering off while it adds. Served by the
// window's list (MainView), and by the intake's worker, which collects the rows it adds and
// hands them to the window's list in batches.
//
// Rows are addressed by position 1..RowCount(); paths are native bytes.
class IntakeList {
 public:
  virtual ~IntakeList() = default;
  [[nodiscard]] virtual std::int64_t RowCount() const = 0;
  // Position of the first row whose identity (the path it was added with, symbolic links
  // resolved) equals `identity` byte for byte, letter case included, or 0.
  [[nodiscard]] virtual std::int64_t FindRow(std::string_view identity) const = 0;
  // Adds an unchecked row showing `path` at position 1 (the others move down) while automatic
  // ordering is off; while it is on, the row goes where the ordering puts it. `identity` is the
  // same file with symbolic links resolved, kept for FindRow; the row shows and processes
  // `path` only.
  virtual void InsertRowAtTop(std::string_view path, std::string_view identity) = 0;
  // A position outside 1..RowCount() is ignored.
  virtual void SetRowChecked(std::int64_t position, bool checked) = 0;
  // A hint before up to `count` rows are added: room for them at once, so that the rows of a
  // large folder are not moved again and again as the list grows. Changes nothing else; the
  // default ignores it.
  virtual void ReserveRows(std::int64_t /*count*/) {}
  // true: orders the rows now by sort column and direction and keeps them ordered.
  virtual void SetAutoSort(bool enabled) = 0;
};

}  // namespace tagfeger
