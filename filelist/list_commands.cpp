// Ticking all rows, ordering from the column header, opening a row's file.
#include "filelist/list_commands.h"

namespace tagfeger {

void ListeSelect(MainView& view, std::int16_t mode) {
  if (mode != kSelectNone && mode != kSelectAll && mode != kSelectInvert) return;
  const std::int64_t count = view.RowCount();
  for (std::int64_t position = 1; position <= count; ++position) {
    const bool checked = mode == kSelectInvert ? !view.RowChecked(position) : mode == kSelectAll;
    view.SetRowChecked(position, checked);
  }
}

void Liste_ColumnClick(MainView& view, std::int16_t column, std::int16_t& sortColumn) {
  if (column == sortColumn) {
    view.SetSortOrder(view.SortOrder() == SortDirection::Ascending ? SortDirection::Descending
                                                                   : SortDirection::Ascending);
    return;
  }
  sortColumn = column;
  view.SetSortColumn(column - 1);
  view.SetAutoSort(true);
}

void Liste_DblClick(MainView& view, const FileEditor& editFile) {
  if (const auto path = view.CurrentRowPath()) editFile(*path);
}

}  // namespace tagfeger
