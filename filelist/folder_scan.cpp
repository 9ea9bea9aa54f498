// The folder scan: folders depth first, links followed only where they stay inside the drop.
#include "filelist/folder_scan.h"

#include <fnmatch.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <unordered_set>
#include <utility>

#include "filelist/folder_listing.h"
#include "filelist/path_text.h"
#include "util/text_routines.h"

namespace tagfeger {
namespace {

struct FolderIdHash {
  std::size_t operator()(const FolderId& id) const {
    return std::hash<std::uint64_t>{}(id.node * 31 + id.device);
  }
};

// A folder still to be scanned: its path as reached and the same folder resolved.
struct PendingFolder {
  std::string path;
  std::string resolved;
};

// Keeps found files as FoundFile values.
class FindingsSink final : public FoundFileSink {
 public:
  explicit FindingsSink(std::vector<FoundFile>& files) : files_(files) {}
  void AddFound(std::string_view path, std::string_view identity, bool throughLink) override {
    files_.push_back(FoundFile{std::string(path), std::string(identity), throughLink});
  }

 private:
  std::vector<FoundFile>& files_;
};

// What one ScanFolder call shares with the folders below it.
struct Scan {
  RunObserver& observer;
  bool skipUnreadable;
  bool carryOn;
  const std::vector<std::string>* exclude;
  const std::vector<std::string>& dropFolders;
  std::string resolvedRoot;
  FoundFileSink& files;
  ScanFindings& found;
  FolderListing listing;  // reused: a folder's listing is used up before its subfolders
  std::unordered_set<FolderId, FolderIdHash> entered;
  std::deque<PendingFolder> linkedFolders;  // entered once every other folder has been
  const std::function<bool()>& stop;        // IntakeOptions::shouldStop
};

// On Linux "?" is a character like any other, so only dot names are left out, and what the
// user asked to exclude.
bool IsSkippedName(const Scan& scan, std::string_view name) {
  return name.starts_with('.') || MatchesAnyPattern(name, *scan.exclude);
}

bool Skippable(const Scan& scan, const FileStatus& status) {
  return scan.skipUnreadable && status.kind == FileErrorKind::PathFileAccessError;
}

// Whether the scan goes on past a failure: skipped silently, or noted when the intake carries
// on after errors.
bool GoesOn(Scan& scan, const FileStatus& status) {
  if (Skippable(scan, status)) return true;
  if (!scan.carryOn) return false;
  scan.found.problems.push_back(status);
  return true;
}

bool LeadsInside(const Scan& scan, std::string_view target) {
  return LiesInside(target, scan.resolvedRoot) ||
         std::ranges::any_of(scan.dropFolders, [target](const std::string& folder) {
           return LiesInside(target, folder);
         });
}

// Only links need realpath: every other entry's identity is its folder's resolved path and its
// name, which keeps the scan of a large tree free of a system call per file.
FileStatus FollowLink(Scan& scan, std::string link, std::string_view ownIdentity) {
  std::string target;
  bool dangling = false;
  if (FileStatus status = ResolveLink(link, target, dangling); !status.Ok()) return status;
  if (dangling) {
    // Listed as before: the run reports it as a file it cannot read.
    scan.files.AddFound(link, ownIdentity, true);
    return FileStatus::Success();
  }
  // A link out of the dropped folders would let a run rewrite files the user never dropped.
  if (!LeadsInside(scan, target)) {
    scan.found.skippedLinks.push_back(std::move(link));
    return FileStatus::Success();
  }
  bool isFolder = false;
  if (FileStatus status = IsFolder(target, isFolder); !status.Ok()) return status;
  if (isFolder) {
    scan.linkedFolders.push_back(PendingFolder{std::move(link), std::move(target)});
  } else {
    scan.files.AddFound(link, target, true);
  }
  return FileStatus::Success();
}

// full and identity are the entry's path and identity; only folders and links keep a copy.
FileStatus TakeEntry(Scan& scan, EntryType type, const std::string& full, std::string_view identity,
                     bool throughLink, std::vector<PendingFolder>& pending) {
  if (type == EntryType::Unknown) {
    if (FileStatus status = EntryTypeOf(full, type); !status.Ok()) return status;
  }
  switch (type) {
    case EntryType::Link:
      return FollowLink(scan, full, identity);
    case EntryType::Folder:
      pending.push_back(PendingFolder{full, std::string(identity)});
      break;
    case EntryType::File:
    case EntryType::Unknown:
      scan.files.AddFound(full, identity, throughLink);
      break;
  }
  return FileStatus::Success();
}

FileStatus ScanOneFolder(Scan& scan, const std::string& folder, const std::string& resolved,
                         bool throughLink) {
  std::vector<PendingFolder> pending;
  // Each entry's path and identity are built in these, past the folder's own, so that a file
  // costs no allocation of its own.
  std::string full = AddBackslash(folder);
  std::string identity = AddBackslash(resolved);
  const std::size_t folderLength = full.size();
  const std::size_t resolvedLength = identity.size();
  if (FileStatus status = ListFolderEntries(full, scan.listing); !status.Ok()) {
    return GoesOn(scan, status) ? FileStatus::Success() : status;
  }
  // A link back to a folder of this scan would otherwise be entered again and again. (A
  // folder whose identity the system did not tell is always entered.)
  const FolderId id = scan.listing.Id();
  if (id != FolderId{} && !scan.entered.insert(id).second) return FileStatus::Success();
  for (std::size_t index = 0; index < scan.listing.Count(); ++index) {
    const std::string_view name = scan.listing.Name(index);
    if (IsSkippedName(scan, name)) continue;
    full.resize(folderLength);
    full.append(name);
    identity.resize(resolvedLength);
    identity.append(name);
    FileStatus status =
        TakeEntry(scan, scan.listing.Type(index), full, identity, throughLink, pending);
    if (!status.Ok() && !GoesOn(scan, status)) return status;
  }
  scan.observer.YieldToEvents();
  if (scan.stop && scan.stop()) scan.found.stopped = true;
  while (!pending.empty() && !scan.found.stopped) {
    const PendingFolder next = std::move(pending.back());
    pending.pop_back();
    if (FileStatus status = ScanOneFolder(scan, next.path, next.resolved, throughLink);
        !status.Ok()) {
      return status;
    }
  }
  return FileStatus::Success();
}

}  // namespace

bool MatchesAnyPattern(std::string_view name, const std::vector<std::string>& patterns) {
  if (patterns.empty()) return false;
  const std::string text(name);
  return std::ranges::any_of(patterns, [&text](const std::string& pattern) {
    return ::fnmatch(pattern.c_str(), text.c_str(), FNM_PERIOD) == 0;
  });
}

FileStatus ScanFolder(RunObserver& observer, std::string_view folder, bool reset,
                      bool skipUnreadable, const std::vector<std::string>& dropFolders,
                      ScanFindings& found, const IntakeOptions& options) {
  if (reset) found.files.clear();
  FindingsSink files(found.files);
  return ScanFolder(observer, folder, reset, skipUnreadable, dropFolders, files, found, options);
}

FileStatus ScanFolder(RunObserver& observer, std::string_view folder, bool reset,
                      bool skipUnreadable, const std::vector<std::string>& dropFolders,
                      FoundFileSink& files, ScanFindings& found, const IntakeOptions& options) {
  found.stopped = false;
  if (reset) {
    found.skippedLinks.clear();
    found.problems.clear();
  }
  const std::string path(folder);
  std::string resolved;
  // A folder that cannot be resolved cannot be listed either; the listing names the failure.
  if (!ResolvePath(path, resolved).Ok()) resolved = path;
  Scan scan{observer,
            skipUnreadable,
            options.carryOnAfterErrors,
            &options.exclude,
            dropFolders,
            resolved,
            files,
            found,
            {},
            {},
            {},
            options.shouldStop};
  if (FileStatus status = ScanOneFolder(scan, path, resolved, false); !status.Ok()) return status;
  while (!scan.linkedFolders.empty() && !found.stopped) {
    const PendingFolder next = std::move(scan.linkedFolders.front());
    scan.linkedFolders.pop_front();
    if (FileStatus status = ScanOneFolder(scan, next.path, next.resolved, true); !status.Ok()) {
      return status;
    }
  }
  return FileStatus::Success();
}

}  // namespace tagfeger
