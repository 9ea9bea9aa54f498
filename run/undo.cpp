// Undoing a recorded run file by file, with the hash of what the run wrote as the guard.
#include "run/undo.h"

#include <algorithm>
#include <cerrno>

#include "run/run_messages.h"
#include "run/undo_messages.h"

namespace tagfeger {
namespace {

// Restores one run record's entries through the file operations, log and observer of an
// UndoContext; Run is its only public step and fills the UndoResult handed to it.
class Undo {
 public:
  Undo(const UndoContext& context, bool syncEach) : context_(context), syncEach_(syncEach) {}

  void Run(UndoResult& result);

 private:
  void Log(std::string_view line) { context_.log.WriteLog(line, {}, false); }
  void RestoreEntry(const JournalEntry& entry, UndoResult& result);
  void Flush(UndoResult& result);

  const UndoContext& context_;
  bool syncEach_;
  RunRecord run_;
  std::string current_, old_;                                      // reused from file to file
  std::vector<std::pair<std::uint64_t, OpenedFile>> fileSystems_;  // one folder per device
};

// Three guards come before any write: the file must be readable, its saved content must be
// readable, and the current content must hash to the entry's newHash; only then is old_ written
// back through `file`.
void Undo::RestoreEntry(const JournalEntry& entry, UndoResult& result) {
  OpenedFile file;
  if (FileStatus status = context_.files.ReadWholeFile(entry.path, current_, file); !status.Ok()) {
    // A file that is gone, or is no file any more, was changed since; so it stays.
    if (status.kind == FileErrorKind::NotFound || status.code == ENOENT || status.code == EISDIR ||
        status.code == EINVAL) {
      result.leftAlone.push_back(entry.path);
      Log(std::string(messages::kLogUndoLeftAlone) + entry.path);
    } else {
      result.failed.emplace_back(entry.path, status.ErrorText());
      Log(std::string(messages::kLogUndoFailed) + entry.path + ": " + status.ErrorText());
    }
    return;
  }
  OpenedFile saved;
  const std::string savedPath = SavedContentPath(run_, entry);
  // An unreadable saved copy counts as failed, not left alone, so the journal stays unmarked and a
  // later undo can try again.
  if (FileStatus status = context_.files.ReadWholeFile(savedPath, old_, saved); !status.Ok()) {
    result.failed.emplace_back(entry.path, status.ErrorText());
    Log(std::string(messages::kLogUndoFailed) + entry.path + ": " + status.ErrorText());
    return;
  }
  saved.Reset();
  // Only an unchanged hash leads to a write; comparing current_ with old_ after a mismatch tells a
  // file already back from one edited since.
  if (ContentHash(current_) != entry.newHash) {
    // A run killed between the entry and the rename, or a file put back by hand.
    if (current_ == old_) {
      ++result.alreadyOld;
    } else {
      result.leftAlone.push_back(entry.path);
      Log(std::string(messages::kLogUndoLeftAlone) + entry.path);
    }
    return;
  }
  // The restored file takes the entry's recorded mode bits, owner, group and both timestamps.
  file.keep.exactMode = true;
  file.keep.mode = entry.mode;
  file.keep.owner = entry.owner;
  file.keep.group = entry.group;
  file.keep.times = true;
  file.keep.accessed = entry.accessed;
  file.keep.modified = entry.modified;
  ReplaceOutcome outcome;
  const FileStatus status = context_.files.ReplaceFileContent(file, old_, syncEach_, outcome);
  // ChangedMeanwhile from the replacement is reported like a hash mismatch: left alone, not
  // failed.
  if (status.kind == FileErrorKind::ChangedMeanwhile) {
    result.leftAlone.push_back(entry.path);
    Log(std::string(messages::kLogUndoLeftAlone) + entry.path);
    return;
  }
  if (!status.Ok()) {
    result.failed.emplace_back(entry.path, status.ErrorText());
    Log(std::string(messages::kLogUndoFailed) + entry.path + ": " + status.ErrorText());
    return;
  }
  ++result.restored;
  Log(std::string(messages::kLogUndoRestored) + entry.path);
  // Attributes the replacement could not carry over are joined into one line, for example "mode,
  // owner", with the reason in brackets; the file still counts as restored.
  if (!outcome.lost.empty()) {
    std::string line =
        std::string(messages::kLogLostBefore) + entry.path + std::string(messages::kLogLostMiddle);
    for (std::size_t i = 0; i < outcome.lost.size(); ++i) {
      line += (i == 0 ? "" : ", ") + outcome.lost[i];
    }
    Log(line + " (" + outcome.lostReason + ")");
  }
  // Only the first restored file of each device is kept, so Flush syncs each file system once
  // however many files it restored there.
  const auto device = static_cast<std::uint64_t>(file.info.st_dev);
  if (std::none_of(fileSystems_.begin(), fileSystems_.end(),
                   [device](const auto& known) { return known.first == device; })) {
    fileSystems_.emplace_back(device, std::move(file));
  }
}

// The old contents reach the disks before the undo says it is done.
void Undo::Flush(UndoResult& result) {
  // A sync failure is listed under the folder's path, and since Run checks failed after Flush, it
  // also keeps the journal from being marked undone.
  for (const auto& [device, file] : fileSystems_) {
    if (FileStatus status = context_.files.SyncFileSystem(file.folderFd, file.folderPath);
        !status.Ok()) {
      result.failed.emplace_back(file.folderPath, status.ErrorText());
      Log(std::string(messages::kLogFlushFailedBefore) + file.folderPath +
          std::string(messages::kLogFlushFailedAfter) + status.ErrorText());
    }
  }
  fileSystems_.clear();
}

void Undo::Run(UndoResult& result) {
  run_ = result.run;
  RunObserver& observer = context_.observer;
  Log(std::string(40, '_'));
  Log(CurrentLogDateTimeText() + std::string(messages::kLogUndoStarted) + run_.id + " (" +
      run_.time + ")");
  const auto count = static_cast<std::int64_t>(run_.entries.size());
  observer.SetProgressRange(0, count);
  observer.SetProgressValue(0);
  observer.SetPanelText(kMessagePanel, messages::kUndoRunning);
  // Last replaced, first given back.
  std::int64_t done = 0;
  // Counting down with i-- > 0 visits 2, 1, 0 for three entries and nothing for an empty journal;
  // should a path appear in two entries, the later one is restored first, leaving the content the
  // earlier entry's newHash then matches.
  for (std::size_t i = run_.entries.size(); i-- > 0;) {
    RestoreEntry(run_.entries[i], result);
    observer.SetProgressValue(++done);
  }
  Flush(result);
  // alreadyOld files do not hold the marking back; markedUndone is true only when MarkUndone
  // returns 0.
  if (result.leftAlone.empty() && result.failed.empty()) {
    result.markedUndone = MarkUndone(run_, CurrentLogDateTimeText()) == 0;
  }
  observer.SetProgressValue(0);
  observer.SetPanelText(kMessagePanel, std::string(messages::kUndoFinishedBefore) +
                                           std::to_string(result.restored) +
                                           std::string(messages::kUndoFinishedAfter));
  Log(std::string(messages::kLogUndoTotal) + std::to_string(result.restored));
}

}  // namespace

// An unknown id returns the default NoRun result without logging or touching the observer.
UndoResult UndoRun(const UndoContext& context, const std::string& runsFolder, std::string_view id,
                   bool syncEach) {
  UndoResult result;
  std::optional<RunRecord> run = FindRun(runsFolder, id);
  if (!run) return result;
  result.run = std::move(*run);
  if (result.run.undone) {
    result.outcome = UndoResult::Outcome::AlreadyUndone;
    return result;
  }
  result.outcome = UndoResult::Outcome::Done;
  // A fresh Undo per call, so current_, old_ and fileSystems_ start empty each time.
  Undo(context, syncEach).Run(result);
  return result;
}

}  // namespace tagfeger
