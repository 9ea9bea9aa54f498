// The main command: one replace run over the ticked rows of the candidate list.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/file_replace.h"
#include "filelist/main_view.h"

namespace tagfeger {

struct ReplaceRunOptions {
  // False: a dry run. Every ticked file is read and transformed, nothing is written, not even
  // the log.
  bool writeFiles = true;
  // Search, replacement and proximity texts as raw bytes used in every file unchanged,
  // instead of the window's texts encoded per file. Case folding still follows each file.
  struct RawTexts {
    std::string search, replacement, nearTerm;
  };
  std::optional<RawTexts> rawTexts;
  // Told of every file that changed (or, in a dry run, would change) and every failure.
  std::function<void(const std::string& path)> onChanged;
  std::function<void(const std::string& path, const std::string& errorText)> onFailed;
  // Asked after every row's yield; true ends the run there as Cancel would (the window
  // closing during a run).
  std::function<bool()> shouldStop;
};

struct ReplaceRunResult {
  bool started = false;      // false: refused by a check, or another operation was running
  std::int64_t changed = 0;  // files written back (or that would be, in a dry run)
  std::int64_t failed = 0;
  bool cancelled = false;
};

// Checks the inputs, logs the run, and rewrites every ticked file whose content changes, from
// the last row to the first; failures are logged and offered with OK (go on) or Cancel. The
// run yields to the window after every row and refuses to start while another long operation
// holds the list.
ReplaceRunResult SuchenUndErsetzen(MainView& view, FileOperations& files = RealFileOperations(),
                                   const ReplaceRunOptions& options = {});

}  // namespace tagfeger
