// Undoing a recorded run: each file it replaced gets its old content and attributes back,
// unless it has been changed since.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "run/activity_log.h"
#include "run/file_replace.h"
#include "run/journal.h"
#include "run/run_observer.h"

namespace tagfeger {

struct UndoResult {
  enum class Outcome : std::uint8_t {
    Done = 0,           // the journal was worked through (see the counts and lists)
    NoRun = 1,          // no journal, or none by that id
    AlreadyUndone = 2,  // the journal is marked undone: nothing was done
  };
  Outcome outcome = Outcome::NoRun;
  RunRecord run;                       // the journal worked on (Done, AlreadyUndone)
  std::int64_t restored = 0;           // files given their old content back
  std::int64_t alreadyOld = 0;         // files that hold their old content already (nothing to do)
  std::vector<std::string> leftAlone;  // changed since the run (or gone): left as they are
  std::vector<std::pair<std::string, std::string>> failed;  // path and error text
  bool markedUndone = false;  // every file is back: the journal is marked undone
};

// What an undo works with; the caller owns all of it.
struct UndoContext {
  RunObserver& observer;  // progress and the message panel's text
  FileOperations& files;  // reads and the safe replacement
  ActivityLog& log;       // the undo's lines, as a run's
};

// Undoes the journal `id` in runsFolder, or the newest when id is empty. A file whose content
// still hashes to what the run wrote is replaced (FileOperations::ReplaceFileContent, flushed
// with syncEach or once at the end) by its old content with the old permission bits, owner,
// group, access and modification time; a file changed since is left as it is and named in the
// result and the log; a file that already holds its old content is counted and left. When no
// file is left alone or failed, the journal is marked undone, and a second undo of it finds
// nothing to do; otherwise it is kept as it was, so that an undo after the named files are
// dealt with finishes the work. Logs its start, every file it restores or leaves, and its
// total, unless there is nothing to undo. Runs on whatever thread calls it.
UndoResult UndoRun(const UndoContext& context, const std::string& runsFolder, std::string_view id,
                   bool syncEach = false);

}  // namespace tagfeger
