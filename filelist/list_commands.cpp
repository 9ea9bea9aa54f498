// Ticking all rows, ordering from the column header, opening a row's file.
#include "filelist/list_commands.h"

#include <string_view>
#include <unordered_set>

namespace tagfeger {

// A mode value outside the three named ones, which only a cast can produce, returns here before
// any row is read or written.
void ListeSelect(MainView& view, SelectMode mode) {
  if (mode != SelectMode::None && mode != SelectMode::All && mode != SelectMode::Invert) return;
  const std::int64_t count = view.RowCount();
  for (std::int64_t position = 1; position <= count; ++position) {
    // Invert reads each row's own box; for the other two modes every row gets the same value,
    // which is true only for All.
    const bool checked =
        mode == SelectMode::Invert ? !view.RowChecked(position) : mode == SelectMode::All;
    view.SetRowChecked(position, checked);
  }
}

void TickOnlyPaths(MainView& view, const std::vector<std::string>& paths) {
  // The set holds views into the caller's strings, so the paths must stay alive for the whole
  // loop. Lookups compare exact bytes, letter case included.
  const std::unordered_set<std::string_view> wanted(paths.begin(), paths.end());
  const std::int64_t count = view.RowCount();
  for (std::int64_t position = 1; position <= count; ++position) {
    view.SetRowChecked(position, wanted.contains(view.RowPath(position)));
  }
}

void Liste_ColumnClick(MainView& view, std::int32_t column, std::int32_t& sortColumn) {
  // A click on the recorded header only flips the direction; the sort column and the automatic
  // ordering are left as they are.
  if (column == sortColumn) {
    view.SetSortOrder(view.SortOrder() == SortDirection::Ascending ? SortDirection::Descending
                                                                   : SortDirection::Ascending);
    return;
  }
  sortColumn = column;
  // The header count is 1-based and the sort key is 0-based: a click on header 2 selects sort key
  // 1.
  view.SetSortColumn(column - 1);
  view.SetAutoSort(true);
}

void Liste_DblClick(MainView& view, const FileEditor& editFile) {
  if (const auto path = view.CurrentRowPath()) editFile(*path);
}

}  // namespace tagfeger
