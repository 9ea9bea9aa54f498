// Taking dropped files and folders into the candidate list: the drop handler and the per-path
// filter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "filelist/extension_filter.h"
#include "filelist/folder_scan.h"
#include "filelist/intake_list.h"
#include "filelist/main_view.h"
#include "run/prompter.h"
#include "run/run_observer.h"
#include "util/file_status.h"

namespace tagfeger {

// What a drop delivers: the full paths of the dropped files and folders in the order of the
// drop source, or nothing when the drop carries no file list (text, a picture).
using DroppedPaths = std::optional<std::vector<std::string>>;

// What one drop did, for the caller to act on; panels and message boxes have told the user.
struct IntakeResult {
  // The drop was not taken in at all: it carried no file list. Nothing else is set then.
  bool refused = false;
  std::int64_t added = 0;  // rows added
  // Success, or why the intake stopped (the path it could not examine).
  FileStatus failure = FileStatus::Success();
  // Symbolic links below the dropped folders that lead outside them, as found; not listed.
  std::vector<std::string> skippedLinks{};
  // With IntakeOptions::carryOnAfterErrors: the paths that could not be examined, each with
  // its failure, in the order met; the rest was taken in.
  std::vector<FileStatus> problems{};
  // Ended by IntakeOptions::shouldStop: the rows added until then stay, the rest of the drop
  // (including the files of a folder whose scan was under way) is not taken in.
  bool stopped = false;

  [[nodiscard]] bool Aborted() const { return !failure.Ok(); }
};

// The drop handler. Takes every dropped path in: files directly, folders with all their
// subfolders (ScanFolder, with the folders of this drop as the places links may lead to), each
// found file through AddFileToList. A dropped path is taken as given, link or not. A file met
// twice (by two paths, through links, in two drops) gets one row: the first one added. Within
// one dropped folder the files reached without a link are added first, so that a file keeps
// its own name when a link also leads to it. Turns ordering off while it runs and on at the
// end, shows progress over the dropped items, the busy pointer, and at the end "Eintragung
// beendet" (followed by the number of links passed over, when there were any) and the row
// count.
//
// The caller keeps other long operations away (the window refuses a drop while one runs,
// with a message). "?" is an ordinary character in a path. When a path or a folder below it
// cannot be examined (vanished, no permission), the intake stops: the rows added so far stay,
// the files of the failing dropped folder are not added, ordering, progress and pointer are
// restored, panel 2 shows "Eintragung abgebrochen" and a message names the path. With
// options.carryOnAfterErrors it notes the path in IntakeResult::problems instead, shows no
// message, and takes in everything else.
//
// Which files are taken in is up to extensions, the program's loaded extension filter, which
// the caller keeps alive for the call. Callers name the skipped links where their user will see
// them (SkippedLinkLine).
//
// The rows go to `list`, progress, panels and pointer to `observer`, messages to `prompter`;
// the three may live on another thread than the intake, as long as each serves its calls in
// the order made.
IntakeResult Liste_OLEDragDrop(IntakeList& list, RunObserver& observer, Prompter& prompter,
                               const ExtensionFilter& extensions, const DroppedPaths& droppedPaths,
                               const IntakeOptions& options = {});

// The same with the window (or a stand-in) serving all three.
inline IntakeResult Liste_OLEDragDrop(MainView& view, const ExtensionFilter& extensions,
                                      const DroppedPaths& droppedPaths,
                                      const IntakeOptions& options = {}) {
  return Liste_OLEDragDrop(view, view, view, extensions, droppedPaths, options);
}

// Adds path as a checked row at position 1 unless it contains "<separator>_vti_" (letter case
// ignored), extensions does not match its ending, or FindRow finds its identity (the path with
// symbolic links resolved) already. Returns whether it added the row. Every 64th call, counted
// across calls and drops for the program's lifetime, refreshes the count panel and yields to
// `observer`. Call only while automatic ordering is off (as the intake does).
bool AddFileToList(IntakeList& list, RunObserver& observer, const ExtensionFilter& extensions,
                   std::string_view path, std::string_view identity);

// The line that names a skipped link in the log and on the console:
// "Verknüpfung nach außerhalb übergangen: <path>", the path readable as UTF-8 (DisplayPath).
[[nodiscard]] std::string SkippedLinkLine(std::string_view link);

}  // namespace tagfeger
