// The drop handler and the per-path filter of the candidate list.
#include "filelist/drop_intake.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "filelist/extension_filter.h"
#include "filelist/folder_listing.h"
#include "filelist/folder_scan.h"
#include "filelist/messages.h"
#include "filelist/path_store.h"
#include "filelist/path_text.h"
#include "util/large_pages.h"
#include "util/path_parts.h"
#include "util/text_routines.h"

namespace tagfeger {
namespace {

constexpr int kRefreshEvery = 64;

// Paths examined by AddFileToList, modulo 64. Runs on across drops, so the first refresh of
// a drop may come before its 64th path.
int addFileCounter = 0;

bool ContainsIgnoringAsciiCase(std::string_view text, std::string_view lowerPattern) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return std::search(text.begin(), text.end(), lowerPattern.begin(), lowerPattern.end(),
                     [&lower](char a, char b) { return lower(a) == b; }) != text.end();
}

// A dropped path as examined before anything is taken in: a link in one dropped folder may
// lead into a folder dropped after it.
struct DroppedItem {
  FileStatus status = FileStatus::Success();  // reported when the intake reaches the item
  bool isFolder = false;
  std::string identity;  // the path with links resolved; the path itself when that fails
};

DroppedItem Examine(const std::string& path) {
  DroppedItem item;
  item.status = IsFolder(path, item.isFolder);
  // A dangling link dropped on its own is still taken, as the path it is.
  if (item.status.Ok() && !ResolvePath(path, item.identity).Ok()) item.identity = path;
  return item;
}

// The files of one dropped folder until they are added: those reached by their own names
// apart from those reached through links, which are added after them. A few dozen bytes a file,
// as a large tree holds them all at once.
class FoundFiles final : public FoundFileSink {
 public:
  void AddFound(std::string_view path, std::string_view identity, bool throughLink) override {
    std::vector<StoredPaths>& files = throughLink ? linked_ : own_;
    // Grown as a vector grows, but on huge pages once large.
    if (files.size() == files.capacity())
      ReserveLarge(files, std::max<std::size_t>(64, 2 * files.size()));
    files.push_back(store_.Add(path, identity));
  }
  // Calls take(path, identity) for each file, own names first, until it returns false.
  template <typename Take>
  void ForEach(Take take) const {
    for (const std::vector<StoredPaths>* files : {&own_, &linked_}) {
      for (const StoredPaths& file : *files) {
        if (!take(store_.Path(file), store_.Identity(file))) return;
      }
    }
  }
  [[nodiscard]] std::size_t Count() const { return own_.size() + linked_.size(); }
  // Forgets the files and gives their memory back.
  void Release() {
    store_.Clear();
    own_ = {};
    linked_ = {};
  }

 private:
  PathStore store_;
  std::vector<StoredPaths> own_;
  std::vector<StoredPaths> linked_;
};

struct Intake {
  IntakeList& list;
  RunObserver& observer;
  const ExtensionFilter& extensions;
  const IntakeOptions& options;
  std::vector<std::string> dropFolders;  // resolved
  // This intake's own, so a nested command cannot touch them.
  FoundFiles files;
  ScanFindings found;
  IntakeResult result;
};

// What a dropped file is measured against: the extension list, or every ending.
const ExtensionFilter& NamedFileFilter(const Intake& intake) {
  static const ExtensionFilter everyEnding = [] {
    ExtensionFilter filter;
    filter.SetExtensions(kEveryEnding);
    return filter;
  }();
  return intake.options.namedFilesWhateverEnding ? everyEnding : intake.extensions;
}

std::string_view LastName(std::string_view path) {
  while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
  return NameOf(path);
}

// Asks IntakeOptions::shouldStop and remembers a yes.
bool StopAsked(Intake& intake) {
  if (!intake.result.stopped && intake.options.shouldStop && intake.options.shouldStop()) {
    intake.result.stopped = true;
  }
  return intake.result.stopped;
}

// One dropped item: a folder's files or the file itself.
FileStatus TakeInPath(Intake& intake, const std::string& path, const DroppedItem& item) {
  if (MatchesAnyPattern(LastName(path), intake.options.exclude)) return FileStatus::Success();
  if (!item.isFolder) {
    intake.result.added +=
        AddFileToList(intake.list, intake.observer, NamedFileFilter(intake), path, item.identity)
            ? 1
            : 0;
    return FileStatus::Success();
  }
  FileStatus status = ScanFolder(intake.observer, path, true, false, intake.dropFolders,
                                 intake.files, intake.found, intake.options);
  std::vector<std::string>& skipped = intake.found.skippedLinks;
  intake.result.skippedLinks.insert(intake.result.skippedLinks.end(),
                                    std::make_move_iterator(skipped.begin()),
                                    std::make_move_iterator(skipped.end()));
  std::vector<FileStatus>& problems = intake.found.problems;
  intake.result.problems.insert(intake.result.problems.end(),
                                std::make_move_iterator(problems.begin()),
                                std::make_move_iterator(problems.end()));
  if (status.Ok() && intake.found.stopped) intake.result.stopped = true;
  if (status.Ok() && !intake.result.stopped) {
    intake.list.ReserveRows(static_cast<std::int64_t>(intake.files.Count()));
    // Files reached by their own names go first, so that a file also reached through a link
    // keeps the name it has in its own folder.
    intake.files.ForEach([&intake](std::string_view file, std::string_view identity) {
      if (StopAsked(intake)) return false;
      intake.result.added +=
          AddFileToList(intake.list, intake.observer, intake.extensions, file, identity) ? 1 : 0;
      return true;
    });
  }
  intake.files.Release();
  return status;
}

std::string FinishedText(std::size_t skippedLinks) {
  std::string text(messages::kIntakeFinished);
  if (skippedLinks == 0) return text;
  text.append(messages::kSkippedLinksBefore).append(std::to_string(skippedLinks));
  text.append(skippedLinks == 1 ? messages::kSkippedLinksAfterOne
                                : messages::kSkippedLinksAfterMany);
  return text;
}

void ShowIntakeFailure(Prompter& prompter, const FileStatus& failure) {
  std::string text(messages::kInaccessibleBefore);
  text.append(DisplayPath(failure.path))
      .append(messages::kInaccessibleMiddle)
      .append(failure.ErrorText())
      .append(messages::kIntakeAbortedAfter);
  prompter.ShowMessageBox(text, messages::kProductName, ButtonSet::Ok, MessageIcon::Critical);
}

}  // namespace

IntakeResult Liste_OLEDragDrop(IntakeList& list, RunObserver& observer, Prompter& prompter,
                               const ExtensionFilter& extensions, const DroppedPaths& droppedPaths,
                               const IntakeOptions& options) {
  if (!droppedPaths) {
    prompter.ShowMessageBox(messages::kDropHoldsNoFiles, messages::kProductName, ButtonSet::Ok,
                            MessageIcon::Information);
    return IntakeResult{.refused = true};
  }
  const std::vector<std::string>& paths = *droppedPaths;
  list.SetAutoSort(false);
  observer.SetProgressRange(0, static_cast<std::int64_t>(paths.size()));
  observer.SetProgressValue(0);
  observer.SetBusyCursor(true);
  Intake intake{list, observer, extensions, options, {}, {}, {}, {}};
  std::vector<DroppedItem> items;
  items.reserve(paths.size());
  for (const std::string& path : paths) {
    items.push_back(Examine(path));
    if (items.back().isFolder) intake.dropFolders.push_back(items.back().identity);
  }
  IntakeResult& result = intake.result;
  for (std::size_t i = 0; i < paths.size() && !result.Aborted() && !StopAsked(intake); ++i) {
    observer.SetProgressValue(static_cast<std::int64_t>(i + 1));
    FileStatus status =
        items[i].status.Ok() ? TakeInPath(intake, paths[i], items[i]) : items[i].status;
    if (!status.Ok() && options.carryOnAfterErrors) {
      result.problems.push_back(std::move(status));
    } else {
      result.failure = std::move(status);
    }
  }
  observer.SetProgressValue(0);
  list.SetAutoSort(true);
  ShowStatusMessage(observer, result.Aborted() ? std::string(messages::kIntakeAborted)
                              : result.stopped ? std::string(messages::kIntakeStopped)
                                               : FinishedText(result.skippedLinks.size()));
  ShowFileCount(observer, list.RowCount());
  observer.SetBusyCursor(false);
  if (result.Aborted()) ShowIntakeFailure(prompter, result.failure);
  return std::move(intake.result);
}

bool AddFileToList(IntakeList& list, RunObserver& observer, const ExtensionFilter& extensions,
                   std::string_view path, std::string_view identity) {
  static const std::string kVtiMarker = std::string(1, kPathSeparator) + "_vti_";
  bool added = false;
  if (!ContainsIgnoringAsciiCase(path, kVtiMarker) && extensions.Matches(path) &&
      list.FindRow(identity) == 0) {
    // Reused: every file added is announced.
    thread_local std::string status;
    status.assign(messages::kListFilling);
    AppendDisplayPath(path, status);
    ShowStatusMessage(observer, status);
    list.InsertRowAtTop(path, identity);
    list.SetRowChecked(1, true);
    added = true;
  }
  addFileCounter = (addFileCounter + 1) % kRefreshEvery;
  if (addFileCounter == 0) {
    ShowFileCount(observer, list.RowCount());
    observer.YieldToEvents();
  }
  return added;
}

std::string SkippedLinkLine(std::string_view link) {
  std::string line(messages::kSkippedLinkLogBefore);
  line.append(DisplayPath(link));
  return line;
}

}  // namespace tagfeger
