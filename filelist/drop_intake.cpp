// The drop handler, the per-path filter and the folder scan of the candidate list.
#include "filelist/drop_intake.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "filelist/extension_filter.h"
#include "filelist/folder_listing.h"
#include "filelist/messages.h"
#include "filelist/operation_guard.h"
#include "filelist/path_text.h"
#include "util/text_routines.h"

namespace tagfeger {
namespace {

constexpr int kRefreshEvery = 64;

// Paths examined by AddFileToList, modulo 64. Runs on across drops, so the first refresh of
// a drop may come before its 64th path.
int addFileCounter = 0;

struct FolderIdHash {
  std::size_t operator()(const FolderId& id) const {
    return std::hash<std::uint64_t>{}(id.node * 31 + id.device);
  }
};

// What one ScanFolder call shares with the folders below it.
struct Scan {
  MainView& view;
  bool skipUnreadable;
  std::vector<std::string>& foundFiles;
  FolderListing listing;  // reused: a folder's listing is used up before its subfolders
  std::unordered_set<FolderId, FolderIdHash> entered;
};

bool ContainsIgnoringAsciiCase(std::string_view text, std::string_view lowerPattern) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return std::search(text.begin(), text.end(), lowerPattern.begin(), lowerPattern.end(),
                     [&lower](char a, char b) { return lower(a) == b; }) != text.end();
}

bool IsSkippedName(std::string_view name) {
  return name.starts_with('.') || name.find('?') != std::string_view::npos;
}

// Whether an entry of the listing is a folder, asking the file system only when the listing
// could not tell.
FileStatus IsFolderEntry(const FolderListing& listing, std::size_t index, const std::string& full,
                         bool& isFolder) {
  switch (listing.Type(index)) {
    case EntryType::Folder:
      isFolder = true;
      return FileStatus::Success();
    case EntryType::File:
      isFolder = false;
      return FileStatus::Success();
    case EntryType::Unknown:
      break;
  }
  return IsFolder(full, isFolder);
}

bool Skippable(const Scan& scan, const FileStatus& status) {
  return scan.skipUnreadable && status.kind == FileErrorKind::PathFileAccessError;
}

FileStatus ScanOneFolder(Scan& scan, std::string_view folder) {
  std::vector<std::string> pending;
  const std::string d = AddBackslash(folder);
  if (FileStatus status = ListFolderEntries(d, scan.listing); !status.Ok()) {
    return Skippable(scan, status) ? FileStatus::Success() : status;
  }
  // A link back to a folder of this scan would otherwise be entered again and again. (A
  // folder whose identity the system did not tell is always entered.)
  const FolderId id = scan.listing.Id();
  if (id != FolderId{} && !scan.entered.insert(id).second) return FileStatus::Success();
  for (std::size_t index = 0; index < scan.listing.Count(); ++index) {
    const std::string_view name = scan.listing.Name(index);
    if (IsSkippedName(name)) continue;
    std::string full = d;
    full.append(name);
    bool isFolder = false;
    if (FileStatus status = IsFolderEntry(scan.listing, index, full, isFolder); !status.Ok()) {
      if (Skippable(scan, status)) continue;
      return status;
    }
    (isFolder ? pending : scan.foundFiles).push_back(std::move(full));
  }
  scan.view.YieldToEvents();
  while (!pending.empty()) {
    if (FileStatus status = ScanOneFolder(scan, pending.back()); !status.Ok()) return status;
    pending.pop_back();
  }
  return FileStatus::Success();
}

// One dropped item that is not refused: a folder's files or the file itself.
FileStatus TakeInPath(MainView& view, const std::string& path,
                      std::vector<std::string>& foundFiles) {
  bool isFolder = false;
  if (FileStatus status = IsFolder(path, isFolder); !status.Ok()) return status;
  if (!isFolder) {
    AddFileToList(view, path);
    return FileStatus::Success();
  }
  if (FileStatus status = ScanFolder(view, path, true, false, foundFiles); !status.Ok()) {
    return status;
  }
  for (const std::string& file : foundFiles) AddFileToList(view, file);
  return FileStatus::Success();
}

void ShowInvalidName(MainView& view, std::string_view path) {
  std::string text(messages::kInvalidNameBefore);
  text.append(DisplayPath(path)).append(messages::kInvalidNameAfter);
  view.ShowMessageBox(text, messages::kProductName, ButtonSet::Ok, MessageIcon::None);
}

void ShowIntakeFailure(MainView& view, const FileStatus& failure) {
  std::string text(messages::kInaccessibleBefore);
  text.append(DisplayPath(failure.path))
      .append(messages::kInaccessibleMiddle)
      .append(failure.ErrorText())
      .append(messages::kIntakeAbortedAfter);
  view.ShowMessageBox(text, messages::kProductName, ButtonSet::Ok, MessageIcon::Critical);
}

}  // namespace

void Liste_OLEDragDrop(MainView& view, const DroppedPaths& droppedPaths) {
  if (!droppedPaths) {
    view.ShowMessageBox(messages::kDropHoldsNoFiles, messages::kProductName, ButtonSet::Ok,
                        MessageIcon::Information);
    return;
  }
  const OperationGuard guard;
  if (!guard.Acquired()) {
    view.ShowMessageBox(messages::kBusyRefused, messages::kProductName, ButtonSet::Ok,
                        MessageIcon::Information);
    return;
  }
  const std::vector<std::string>& paths = *droppedPaths;
  view.SetAutoSort(false);
  view.SetProgressRange(0, static_cast<std::int64_t>(paths.size()));
  view.SetProgressValue(0);
  view.SetBusyCursor(true);
  std::vector<std::string> foundFiles;  // this intake's own, so a nested command cannot touch it
  FileStatus failure = FileStatus::Success();
  for (std::size_t i = 0; i < paths.size() && failure.Ok(); ++i) {
    view.SetProgressValue(static_cast<std::int64_t>(i + 1));
    if (paths[i].find('?') != std::string::npos) {
      ShowInvalidName(view, paths[i]);
      continue;
    }
    failure = TakeInPath(view, paths[i], foundFiles);
  }
  view.SetProgressValue(0);
  view.SetAutoSort(true);
  ShowStatusMessage(view, failure.Ok() ? messages::kIntakeFinished : messages::kIntakeAborted);
  ShowFileCount(view, view.RowCount());
  view.SetBusyCursor(false);
  if (!failure.Ok()) ShowIntakeFailure(view, failure);
}

void AddFileToList(MainView& view, std::string_view path) {
  static const std::string kVtiMarker = std::string(1, kPathSeparator) + "_vti_";
  if (!ContainsIgnoringAsciiCase(path, kVtiMarker) && MatchesExtension(path) &&
      view.FindRow(path) == 0) {
    std::string status(messages::kListFilling);
    status.append(DisplayPath(path));
    ShowStatusMessage(view, status);
    view.InsertRowAtTop(path);
    view.SetRowChecked(1, true);
  }
  addFileCounter = (addFileCounter + 1) % kRefreshEvery;
  if (addFileCounter == 0) {
    ShowFileCount(view, view.RowCount());
    view.YieldToEvents();
  }
}

FileStatus ScanFolder(MainView& view, std::string_view folder, bool reset, bool skipUnreadable,
                      std::vector<std::string>& foundFiles) {
  if (reset) foundFiles.clear();
  Scan scan{view, skipUnreadable, foundFiles, {}, {}};
  return ScanOneFolder(scan, folder);
}

}  // namespace tagfeger
