// Taking dropped files and folders into the candidate list: the drop handler, the per-path
// filter and the recursive folder scan.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "filelist/file_status.h"
#include "filelist/main_view.h"

namespace tagfeger {

// What a drop delivers: the full paths of the dropped files and folders in the order of the
// drop source, or nothing when the drop carries no file list (text, a picture).
using DroppedPaths = std::optional<std::vector<std::string>>;

// The drop handler. Takes every dropped path in: files directly, folders with all their
// subfolders (ScanFolder), each found file through AddFileToList. Turns ordering off while it
// runs and on at the end, shows progress over the dropped items, the busy pointer, and at the
// end "Eintragung beendet" and the row count.
//
// Refused with a message while another long operation runs (OperationGuard). A dropped path
// holding "?" is refused with a message and the others go on. When a path or a folder below it
// cannot be examined (vanished, no permission), the intake stops: the rows added so far stay,
// the files of the failing dropped folder are not added, ordering, progress and pointer are
// restored, panel 2 shows "Eintragung abgebrochen" and a message names the path.
void Liste_OLEDragDrop(MainView& view, const DroppedPaths& droppedPaths);

// Adds path as a checked row at position 1 unless it contains "<separator>_vti_" (letter case
// ignored), its ending is not in ExtensionList(), or FindRow finds it already. Every 64th call,
// counted across calls and drops for the program's lifetime, refreshes the count panel and
// yields to the window. Call only while automatic ordering is off (as the intake does).
void AddFileToList(MainView& view, std::string_view path);

// Collects the full paths of all files below folder into foundFiles (emptied first when reset
// is set): first the folder's own files in name order, then everything below its last
// subfolder, then below the one before, back to the first. Entries whose names begin with "."
// or hold "?" are skipped, hidden entries are not. A folder reached a second time through
// symbolic links in the same scan is not entered again. Yields once after each folder's
// listing.
//
// With skipUnreadable set, entries and folders that cannot be examined for lack of permission
// are skipped silently. Any other failure (and with skipUnreadable cleared, any failure at
// all) ends the whole scan and is returned; foundFiles then holds what was found so far.
FileStatus ScanFolder(MainView& view, std::string_view folder, bool reset, bool skipUnreadable,
                      std::vector<std::string>& foundFiles);

}  // namespace tagfeger
