// The commands on the whole list: ticking, ordering by the column header, opening a row's file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "filelist/main_view.h"

namespace tagfeger {

// What ListeSelect does to every row's check box.
enum class SelectMode : std::uint8_t { None = 0, All = 1, Invert = 2 };

// Sets every row's check box, first row to last: None clears it, All sets it, Invert inverts it;
// a value outside the three changes nothing. The count panel is not touched. The window does not
// call it while an intake or a replace run is using the rows.
void ListeSelect(MainView& view, SelectMode mode);

// Ticks exactly the rows whose path is one of `paths` (byte for byte) and unticks every other,
// first row to last; a path that no row holds is ignored. Takes time proportional to the rows
// and the paths. The window does not call it while an intake or a replace run is using the rows.
void TickOnlyPaths(MainView& view, const std::vector<std::string>& paths);

// A click on the header of column `column` (1-based). sortColumn is the window's record of the
// header clicked last (0 at start): a click on that same header reverses the direction, a
// click on another one records it and switches ordering on in the current direction. The
// window does not call it while an intake or a replace run is using the rows.
void Liste_ColumnClick(MainView& view, std::int32_t column, std::int32_t& sortColumn);

// Hands a file to the program that edits it: the window's desktop opener, or a test's stand-in.
using FileEditor = std::function<void(const std::string& path)>;

// A double-click on the list: the current row's file goes to editFile; without a current row
// nothing happens.
void Liste_DblClick(MainView& view, const FileEditor& editFile);

}  // namespace tagfeger
