// Find without replacing: a run over the ticked rows that reports each file's occurrences to a
// sink and writes nothing, neither files nor the log.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/regex_pattern.h"
#include "engine/replace.h"
#include "run/batch_run.h"
#include "run/file_replace.h"
#include "run/prompter.h"
#include "run/run_inputs.h"
#include "run/run_observer.h"
#include "util/file_status.h"

namespace tagfeger {

// One occurrence in a file: `offset` and `length` in bytes of the file as read; `line` counts
// '\n' bytes before it plus 1 (a CR LF line is one line), `column` is its byte offset from the
// start of that line plus 1, as grep -b and ripgrep's --column count.
struct FoundOccurrence {
  std::size_t offset = 0;
  std::size_t length = 0;
  std::int64_t line = 0;
  std::int64_t column = 0;

  friend bool operator==(const FoundOccurrence&, const FoundOccurrence&) = default;
};

// Told of each file a find reaches, in list order, on the find's thread (the caller's). The
// views and spans last for the call only.
class FindSink {
 public:
  virtual ~FindSink() = default;
  // A file with at least one occurrence: its bytes as read and its occurrences, in order of
  // offset, never overlapping.
  virtual void FileFound(const std::string& path, std::string_view content,
                         std::span<const FoundOccurrence> occurrences) = 0;
  // A file that could not be searched: it could not be read (gone, a folder, no permission),
  // or a search pattern gave up on it. The find goes on with the next file.
  virtual void FileFailed(const std::string& path, const FileStatus& status) = 0;
  // A file passed over as the replace run passes it over; `reason` is messages::kBinaryFile
  // or messages::kUtf16File.
  virtual void FilePassedOver(const std::string& path, std::string_view reason) = 0;
  // A file read and searched without an occurrence; a sink that counts only occurrences need
  // not hear of it.
  virtual void FileWithoutOccurrences(const std::string& /*path*/) {}
};

struct FindRunOptions {
  // The search and proximity texts as raw bytes used in every file unchanged (their
  // replacement is ignored), instead of the settings' texts encoded per file.
  std::optional<ReplaceRunOptions::RawTexts> rawTexts;
  // Search files with a NUL byte in their first 8 KiB too; UTF-16 files are passed over always.
  bool searchBinaryFiles = false;
  // What a search pattern may spend on each file before the file fails (options.ini).
  PatternLimits patternLimits;
  // Asked after every file; true ends the find there, after the file in hand. Called on the
  // find's thread; it may be set from any thread the caller likes to read.
  std::function<bool()> shouldStop;
};

struct FindRunResult {
  bool started = false;                   // false: refused by a check, told through the prompter
  std::int64_t searched = 0;              // files read and searched
  std::int64_t filesWithOccurrences = 0;  // of those, files with at least one occurrence
  std::int64_t occurrences = 0;           // in all of them
  std::int64_t failed = 0;                // files that could not be searched
  std::int64_t passedOver = 0;            // binary and UTF-16 files
  bool stopped = false;                   // ended by shouldStop before the last ticked row
  std::chrono::milliseconds elapsed{0};   // from the checks to the end text
};

// What a find works with; the caller owns all of them and keeps them alive for the find.
// `files` is used only to read.
struct FindContext {
  RunRows& rows;
  RunSettingsSource& settings;
  RunObserver& observer;
  Prompter& prompter;
  FileOperations& files;
  FindSink& sink;
};

// Searches every ticked row's file from the first row to the last and tells `sink` of each
// one's occurrences: exactly the occurrences a replace run with the same settings would
// replace in the unchanged file (mode, case, whole words, pattern, and the proximity condition
// read in the unchanged document). The settings are read once, at the start. It makes the
// replace run's checks of the search text (no rows, no search text, angle brackets in mode
// text, an invalid pattern) and refuses with the same message box. It writes nothing at all.
// A file that cannot be read is reported and the rest searched. After every row it calls the
// observer's YieldToEvents and asks options.shouldStop. It runs on whatever thread calls it (a
// window's worker, tagfeger-cli's main thread), reads and searches the next files on a few
// more (one per core, at most four; files go through FileOperations::ReadToSearch on them), and
// calls the sink and the observer on the calling thread only. The caller keeps the rows
// unchanged while it runs. The end shows FindStatusText on kMessagePanel.
FindRunResult RunFind(const FindContext& context, const FindRunOptions& options = {});

// "Suche beendet: 3 Fundstellen in 2 Dateien." (or "Suche gestoppt: ..." after a stop), with
// "; N nicht durchsuchbar" before the "." when files failed.
[[nodiscard]] std::string FindStatusText(const FindRunResult& result);

// The occurrences of `spans` (old offsets and lengths into `content`, in document order, as a
// transformation records them) with their lines and columns, into `out` (cleared first). Counts
// the newlines between one occurrence and the next once, so a file costs one pass however many
// occurrences it holds.
void LocateOccurrences(std::string_view content, std::span<const ReplacedSpan> spans,
                       std::vector<FoundOccurrence>& out);

// The line `occurrence` starts on, without its line break ("\n", or "\r\n").
[[nodiscard]] std::string_view LineOf(std::string_view content, const FoundOccurrence& occurrence);

}  // namespace tagfeger
