// The main command: one replace run over the ticked rows of the candidate list.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/regex_pattern.h"
#include "run/activity_log.h"
#include "run/change_choice.h"
#include "run/file_replace.h"
#include "run/prompter.h"
#include "run/run_inputs.h"
#include "run/run_observer.h"
#include "run/run_report.h"

namespace tagfeger {

// A file that a dry run would change, as ReplaceRunOptions::onTransformed is told of it.
struct TransformedFile {
  std::string_view before;              // the content as read
  std::string_view after;               // the content the run would write
  std::span<const ReplacedSpan> spans;  // each replacement made, in order
  FileIdentity identity;                // the file as it was read
};

struct ReplaceRunOptions {
  // False: a dry run. Every ticked file is read and transformed, nothing is written, not even
  // the log; the end reads "Probelauf beendet: N Dateien würden verändert.".
  bool writeFiles = true;
  // Search, replacement and proximity texts as raw bytes used in every file unchanged,
  // instead of the window's texts encoded per file. Case folding still follows each file.
  struct RawTexts {
    std::string search, replacement, nearTerm;
  };
  std::optional<RawTexts> rawTexts;
  // Flush each new file's data to the disk before it is renamed into place, for file systems
  // that do not order a rename after the data it replaces. Without it, everything the run
  // wrote is flushed once at its end.
  bool syncEachFile = false;
  // A file with a NUL byte in its first 8 KiB is binary and passed over, as git and grep do,
  // unless this is set. A file with a UTF-16 byte order mark is passed over always.
  bool editBinaryFiles = false;
  // Told of every file that changed (or, in a dry run, would change) and every failure.
  std::function<void(const std::string& path)> onChanged;
  std::function<void(const std::string& path, const std::string& errorText)> onFailed;
  // Told of each line the run logs that is neither a change nor a failure: a row passed over
  // as another name of a file already replaced, attributes a rewritten file could not keep,
  // hard links that keep the old content.
  std::function<void(const std::string& line)> onNotice;
  // Asked after every row's yield; true ends the run there as Cancel would (the window
  // closing during a run).
  std::function<bool()> shouldStop;
  // A run that shouldStop ended shows and logs "Ersetzen abgebrochen: N Dateien verändert."
  // instead of the usual end (tagfeger-cli after a signal).
  bool sayWhenStopped = false;
  // A dry run only: told of every file that would change, before onChanged, with what it
  // holds and would hold (for a diff or a preview). The views last for the call only. When
  // set, the run records each file's replacements, which costs a little.
  std::function<void(const std::string& path, const TransformedFile& file)> onTransformed;
  // Told of every ticked row the run reaches, as it leaves it: changed (or, dry, would change),
  // unchanged, failed or passed over, with its replacements and reason. On the run's thread.
  std::function<void(const FileOutcome& outcome)> onOutcome;
  // Told of the run's totals once everything written is flushed, just before the end text is
  // shown, so that a console can print them above its last line. On the run's thread.
  std::function<void(const RunReport& report)> onReport;
  // Asked once at the end of a run that shouldStop ended; true: the user stopped it (the
  // window's stop command), and the run shows and logs "Ersetzen gestoppt: N Dateien
  // verändert.". sayWhenStopped wins over it.
  std::function<bool()> stoppedByUser;
  // The undo journal: a run that writes files records each one in a new journal in this
  // folder before replacing it (JournalWriter), and keeps the newest keepRuns journals. Empty,
  // or keepRuns 0: no journal. A journal that cannot be started refuses the run with a message
  // before any file is touched.
  std::string journalFolder;
  int keepRuns = 10;
  // A changed file keeps its modification time (to the nanosecond) and its access time.
  bool keepTimes = false;
  // What a search pattern may spend on each file before the file fails (options.ini).
  PatternLimits patternLimits;
  // Replacements the preview's user left out, by row path. A file with a choice is read and
  // transformed afresh (not taken from the read-ahead); while it is still the file previewed,
  // only its other replacements are made, and one with none left stays unchanged. A file saved
  // since the preview is done whole: its choice is dropped, logged as a notice and named in
  // ReplaceRunResult::choicesDropped.
  ChangeChoices choices;
};

struct ReplaceRunResult {
  bool started = false;      // false: refused by a check
  std::int64_t changed = 0;  // files written back (or that would be, in a dry run)
  std::int64_t failed = 0;
  std::int64_t aliases = 0;     // rows passed over as another name of a file already replaced
  std::int64_t passedOver = 0;  // files passed over as binary or UTF-16
  bool cancelled = false;
  bool stopped = false;  // ended by options.shouldStop (cancelled is set too)
  RunReport report;      // every ticked row's outcome counted, and the time taken
  // The rows whose options.choices were dropped as their files had changed since the preview,
  // in run order.
  std::vector<std::string> choicesDropped;
};

// What a run works with: the rows it reads, the settings it reads afresh, whom it tells of its
// progress, whom it asks, the files, and the program's log (written unless the run is dry).
// The caller owns all of them and keeps them alive for the run.
struct RunContext {
  RunRows& rows;
  RunSettingsSource& settings;
  RunObserver& observer;
  Prompter& prompter;
  FileOperations& files;
  ActivityLog& log;
};

// Checks the inputs, logs the run, and rewrites every ticked file whose content changes, from
// the last row to the first; failures are logged and offered with OK (go on) or Cancel. After
// every row it calls the observer's YieldToEvents and asks options.shouldStop. The caller keeps
// whatever would change the rows away while it runs (the window refuses those commands). It
// runs on whatever thread calls it (the window's worker, tagfeger-cli's main thread) and reads
// the next files ahead on one more.
//
// A file's content is transformed at most once per run: a row that leads to a file this run
// has already written (through a symbolic link, a folder link, another dropped root, or a name
// that a case-folding file system maps to it) is passed over and logged, not failed. A file
// that another program changes between its read and its replacement is read and done again
// once; if it changes again, the row fails and the other program's edit stays. Before the end
// is shown, everything written is flushed to the disks.
ReplaceRunResult RunReplace(const RunContext& context, const ReplaceRunOptions& options = {});

}  // namespace tagfeger
