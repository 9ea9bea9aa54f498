// The undo journal of a run: the old content and attributes of every file it replaces, kept in a
// folder of its own under the runs folder, and the reading of those journals for an undo.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/file_replace.h"
#include "util/file_status.h"

namespace tagfeger {

// The hash a journal keeps of a file's new content: XXH3-128 as 32 lowercase hex digits.
[[nodiscard]] std::string ContentHash(std::string_view content);

// One replaced file as its journal names it.
struct JournalEntry {
  std::int64_t number = 0;  // the saved old content is the file of this number in the journal
  std::string path;         // the file replaced, links resolved (the name a run wrote to)
  mode_t mode = 0;          // permission bits of the old file
  uid_t owner = 0;
  gid_t group = 0;
  timespec accessed{}, modified{};  // times of the old file
  std::string newHash;              // ContentHash of what the run wrote
};

// What a journal says of its run.
struct RunRecord {
  std::string id;    // the journal folder's name; sorts in time order
  std::string time;  // when the run started, as the log writes it
  std::string search, replacement;
  std::vector<JournalEntry> entries;  // the files replaced, in the run's order
  bool undone = false;
  std::string folder;         // the journal folder, ending with "/"
  bool inSubfolders = false;  // the saved contents lie in numbered subfolders (SavedContentPath)
};

// The journal a running replace writes. Every entry reaches the manifest, and the old content
// its saved file, before the file is replaced: a run killed at any point leaves a journal that
// names each file it replaced. The manifest only grows, one whole line per write; a reader
// drops a last line without its line end. Not safe for two threads at once.
class JournalWriter {
 public:
  JournalWriter() = default;
  ~JournalWriter();
  JournalWriter(const JournalWriter&) = delete;
  JournalWriter& operator=(const JournalWriter&) = delete;

  // Makes a new journal folder in runsFolder (created with its parents, readable by the user
  // only) and writes the manifest's head. On failure nothing is left behind and the status names
  // the folder or file that failed; the run must not start.
  FileStatus Open(const std::string& runsFolder, std::string_view time, std::string_view search,
                  std::string_view replacement);

  // Keeps the old content of `file` (as ReadWholeFile opened it) and names it in the manifest
  // with its attributes and newHash. The old content is a second name of its node where the
  // node has no other name and the journal lies on its file system, a copy otherwise. Taking a
  // name changes the node's change time: `file.info` then takes the new change time, and
  // nothing else, so that the replacement's check still sees any edit by another program but
  // not the journal's own name. The number of names stays as read. Returns ChangedMeanwhile
  // when the file is no longer as read; any other failure must stop the file (it is not
  // replaced). `entry` receives what was written.
  FileStatus Record(OpenedFile& file, std::string_view newHash, JournalEntry& entry);

  // The replacement of entry's file failed after Record: the entry is marked void and its
  // saved content dropped.
  void Drop(const JournalEntry& entry);

  // Flushes the manifest and the folder to the disk (with syncEach, Record flushes each entry).
  // A journal without entries is removed: a run that changed nothing has nothing to undo.
  void Close();

  void SetSyncEach(bool syncEach) { syncEach_ = syncEach; }
  [[nodiscard]] bool IsOpen() const { return folderFd_ >= 0; }
  [[nodiscard]] const std::string& Folder() const { return folder_; }

 private:
  [[nodiscard]] int AppendLine(const std::string& line) const;
  [[nodiscard]] int CopyContent(const OpenedFile& file, const std::string& name) const;

  int folderFd_ = -1;
  int manifestFd_ = -1;
  std::string folder_;  // ending with "/"
  std::int64_t next_ = 1;
  std::int64_t madeSubfolder_ = -1;  // the subfolder of saved contents made last
  std::int64_t recorded_ = 0;
  bool syncEach_ = false;
};

// The journals in runsFolder, newest first. Unreadable or foreign folders are passed over.
[[nodiscard]] std::vector<RunRecord> ListRuns(const std::string& runsFolder);

// The journal `id` in runsFolder, or the newest when id is empty; nullopt when there is none.
[[nodiscard]] std::optional<RunRecord> FindRun(const std::string& runsFolder, std::string_view id);

// Appends the line that marks the run undone. Returns 0 or the error number.
int MarkUndone(const RunRecord& run, std::string_view time);

// Removes the oldest journals in runsFolder until `keep` are left (the newest).
void PruneRuns(const std::string& runsFolder, int keep);

// The path of entry's saved old content.
[[nodiscard]] std::string SavedContentPath(const RunRecord& run, const JournalEntry& entry);

}  // namespace tagfeger
