// The replace run: checks, log, rows from last to first, failures with OK or Cancel.
#include "run/batch_run.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/replace.h"
#include "run/activity_log.h"
#include "run/journal.h"
#include "run/pattern_texts.h"
#include "run/read_ahead.h"
#include "run/report_messages.h"
#include "run/run_messages.h"
#include "run/transform_file.h"
#include "run/undo_messages.h"

namespace tagfeger {
namespace {

constexpr char kCarriageReturn = '\r';

// How far the read-ahead may run before the file being written: a few files, and past the
// first no more than this much new content, so a run over large files stays small in memory.
constexpr std::size_t kReadAheadFiles = 16;
constexpr std::size_t kReadAheadBytes = std::size_t{32} << 20;

struct IdentityHash {
  std::size_t operator()(const FileIdentity& id) const {
    return std::hash<std::uint64_t>{}(id.node * 1000003u ^ id.device);
  }
};
struct SameFile {
  bool operator()(const FileIdentity& a, const FileIdentity& b) const { return a.SameFile(b); }
};
using FileSet = std::unordered_set<FileIdentity, IdentityHash, SameFile>;

// A rewritten file that had more names than the one replaced: the others keep the old content
// unless the run replaces them too.
struct HardLinked {
  std::string path;
  nlink_t namesLeft = 0;  // names that still lead to the old content
};

class ReplaceRun {
 public:
  ReplaceRun(const RunContext& context, const ReplaceRunOptions& options)
      : rows_(context.rows),
        settings_(context.settings),
        observer_(context.observer),
        prompter_(context.prompter),
        files_(context.files),
        log_(context.log),
        options_(options) {}

  ReplaceRunResult Run();

 private:
  enum class RowOutcome : std::uint8_t { Unchanged, Changed, Alias, PassedOver };
  // What the report needs to know of a row besides its outcome.
  struct RowFacts {
    std::int64_t replacements = 0;
    std::vector<std::size_t> perPair;  // with a list of pairs: each pair's count
    bool writing = false;              // a failure came while the new version was put in place
  };

  bool Check(const RunTexts& typed, const RunSettings& atStart);
  bool OpenJournal(const RunTexts& typed);
  FileStatus Replace(OpenedFile& file, const std::string& newContent);
  void Log(std::string_view line) {
    if (options_.writeFiles) log_.WriteLog(line, {}, false);
  }
  void Notice(const std::string& line) {
    Log(line);
    if (options_.onNotice) options_.onNotice(line);
  }
  void WriteOpeningLines(const RunTexts& typed, ReplaceMode mode, bool keepCase);
  FileStatus ProcessFile(const std::string& path, const RunTexts& typed,
                         const FileSettings& settings, std::optional<PreparedFile> prepared,
                         RowOutcome& outcome, std::string_view& passedOver, RowFacts& facts);
  void ApplyChoice(const std::string& path, const FileIdentity& read, const ChangeChoice& choice,
                   bool& changed, std::int64_t& replacements, bool& dropped);
  std::optional<PreparedFile> TakePrepared(ReadAhead& ahead, std::int64_t position,
                                           const std::string& path, const FileSettings& settings);
  std::unique_ptr<ReadAhead> StartReadAhead(const RunTexts& typed, const FileSettings& settings);
  void NoteWritten(const std::string& path, const OpenedFile& file, const ReplaceOutcome& replaced);
  bool AskAfterFailure(const std::string& path, const FileStatus& status);
  void FlushWritten();
  void Finish();
  void Report(const FileOutcome& outcome);
  void CountNotReached(std::int64_t lastPosition);

  void ShowStatus(std::string_view text) { observer_.SetPanelText(kMessagePanel, text); }
  // Whether each file's content and replacements are kept for onTransformed.
  [[nodiscard]] bool Reports() const { return options_.onTransformed && !options_.writeFiles; }

  RunRows& rows_;
  RunSettingsSource& settings_;
  RunObserver& observer_;
  Prompter& prompter_;
  FileOperations& files_;
  ActivityLog& log_;
  const ReplaceRunOptions& options_;
  bool ignoreCase_ = true;
  // Set when the search is a pattern: its compiled forms, shared with the read-ahead.
  std::unique_ptr<PatternCache> patterns_;
  std::string content_, result_;  // reused from file to file
  FileSet written_;               // the files this run wrote (or, dry, would write)
  FileSet replaced_;              // the files those replaced, as they were read
  std::mutex aheadMutex_;         // guards aheadSettings_
  FileSettings aheadSettings_;    // what the read-ahead transforms with: the latest settings
  std::unordered_set<std::string> cleanedFolders_;
  std::unordered_map<FileIdentity, HardLinked, IdentityHash, SameFile> hardLinked_;
  std::vector<std::pair<std::uint64_t, OpenedFile>> fileSystems_;  // one folder per device
  JournalWriter journal_;  // open while a run that keeps a journal goes on
  ReplaceRunResult result{};
  std::chrono::steady_clock::time_point startTime_;
  // The replacements of the file in hand, recorded only for options_.onTransformed and for a
  // file with a choice of the preview; chosen_ and chosenSpans_ are what that choice keeps.
  std::vector<ReplacedSpan> spans_, chosenSpans_;
  std::string chosen_;
  // Removes the journals beyond the number kept while the run goes on, from its first written
  // file (from then on its own journal stays): freeing the old files of a pruned journal costs
  // about what the run's own writing does. Joined before the run ends, or by its destruction.
  std::jthread pruning_;
};

bool ReplaceRun::Check(const RunTexts& typed, const RunSettings& atStart) {
  const ReplaceMode mode = atStart.mode;
  std::string problem;
  std::string_view message;
  if (rows_.RowCount() == 0) {
    message = messages::kNoFilesListed;
  } else if (!typed.pairs.empty()) {
    const FileSettings settings = FileSettings::From(atStart);
    problem = PairsProblem(typed.pairs, mode == ReplaceMode::ModeText,
                           settings.radius > 0 ? &settings.nearTerm : nullptr, !atStart.sameCase);
    message = problem;
  } else if (typed.search.empty()) {
    message = messages::kNoSearchText;
  } else if (mode == ReplaceMode::ModeText &&
             (typed.search.find_first_of("<>") != std::string::npos ||
              typed.replacement.find_first_of("<>") != std::string::npos)) {
    message = messages::kAngleBracketsInTextMode;
  } else if (atStart.pattern) {
    const FileSettings settings = FileSettings::From(atStart);
    const std::string nearTerm =
        options_.rawTexts ? options_.rawTexts->nearTerm : settings.nearTerm;
    problem =
        PatternProblem({typed.search, typed.replacement, settings.radius > 0 ? &nearTerm : nullptr,
                        !atStart.sameCase, !options_.rawTexts});
    message = problem;
  }
  if (message.empty()) return true;
  (void)prompter_.ShowMessageBox(message, messages::kProductName, ButtonSet::Ok,
                                 MessageIcon::Critical);
  return false;
}

void ReplaceRun::WriteOpeningLines(const RunTexts& typed, ReplaceMode mode, bool keepCase) {
  Log(std::string(40, '_'));
  Log(CurrentLogDateTimeText() + std::string(messages::kLogStarted));
  Log(std::string(messages::kLogMode) + std::to_string(ModeNumber(mode)));
  if (keepCase) Log(messages::kLogKeepCase);
  if (!typed.pairs.empty()) {
    // Every pair of the list, in the order they apply.
    Log(PairListSummary(typed.pairs.size()));
    for (std::size_t k = 0; k < typed.pairs.size(); ++k) {
      const ReplacePair& pair = typed.pairs[k];
      Log(std::string(messages::kLogPairBefore) + std::to_string(k + 1) +
          std::string(messages::kLogPairSearch) + pair.search +
          std::string(messages::kLogPairReplace) + pair.replacement +
          std::string(messages::kLogQuoteAfter) +
          (pair.pattern ? std::string(messages::kLogPairIsPattern) : std::string()));
    }
    Log(messages::kLogFileList);
    return;
  }
  Log(std::string(messages::kLogSearchBefore) + typed.search +
      std::string(messages::kLogQuoteAfter));
  if (patterns_) Log(messages::kLogSearchIsPattern);
  Log(std::string(messages::kLogReplaceBefore) + typed.replacement +
      std::string(messages::kLogQuoteAfter));
  Log(messages::kLogFileList);
}

// Reads, transforms and (when the content changed) replaces one file, or takes it as read and
// transformed ahead. A file that changes between its read and its replacement is done once
// more from a fresh read.
FileStatus ReplaceRun::ProcessFile(const std::string& path, const RunTexts& typed,
                                   const FileSettings& settings,
                                   std::optional<PreparedFile> prepared, RowOutcome& outcome,
                                   std::string_view& passedOver, RowFacts& facts) {
  outcome = RowOutcome::Unchanged;
  facts = RowFacts{};
  const auto found = options_.choices.find(path);
  const ChangeChoice* choice = found == options_.choices.end() ? nullptr : &found->second;
  // A choice needs the file's replacements, which the read-ahead records only for a dry run
  // with onTransformed: such a file is read and transformed again here.
  if (choice != nullptr) prepared.reset();
  bool choiceDropped = false;
  for (int attempt = 1;; ++attempt) {
    facts.writing = false;
    OpenedFile file;
    bool changed = false;
    const std::string* newContent = &result_;
    const std::string* oldContent = &content_;
    const std::vector<ReplacedSpan>* spans = &spans_;
    if (prepared && attempt == 1) {
      if (!prepared->status.Ok()) return prepared->status;
      file = std::move(prepared->file);
      changed = prepared->changed;
      passedOver = prepared->passedOver;
      newContent = &prepared->result;
      oldContent = &prepared->content;
      spans = &prepared->spans;
      facts.replacements = prepared->replacements;
      facts.perPair = std::move(prepared->perPair);
    } else {
      if (FileStatus status = files_.ReadWholeFile(path, content_, file); !status.Ok()) {
        return status;
      }
      if (FileStatus status =
              TransformFile(path, content_, typed, settings, ignoreCase_, options_, patterns_.get(),
                            result_, changed, passedOver, facts.replacements,
                            Reports() || choice != nullptr ? &spans_ : nullptr, &facts.perPair);
          !status.Ok()) {
        return status;
      }
    }
    if (written_.contains(file.Identity())) {
      outcome = RowOutcome::Alias;
      return FileStatus::Success();
    }
    if (!passedOver.empty()) {
      outcome = RowOutcome::PassedOver;
      return FileStatus::Success();
    }
    if (choice != nullptr && changed) {
      ApplyChoice(path, file.Identity(), *choice, changed, facts.replacements, choiceDropped);
    }
    if (!changed) return FileStatus::Success();
    outcome = RowOutcome::Changed;
    if (!options_.writeFiles) {
      written_.insert(file.Identity());
      if (Reports()) {
        options_.onTransformed(path, {*oldContent, *newContent, *spans, file.Identity()});
      }
      return FileStatus::Success();
    }
    // The first write into a folder clears what a killed run left there.
    if (cleanedFolders_.insert(file.folderPath).second) files_.RemoveLeftovers(file.folderFd);
    facts.writing = true;
    FileStatus status = Replace(file, *newContent);
    if (status.kind == FileErrorKind::ChangedMeanwhile && attempt == 1) continue;
    return status;
  }
}

// Keeps in result_ and spans_ only the replacements the preview kept, while the file read is
// the one previewed and makes as many replacements as it did then (the same spans, since the
// texts and settings are those of the preview). Otherwise the whole transformation stands, and
// the row is named once as one whose choice was dropped.
void ReplaceRun::ApplyChoice(const std::string& path, const FileIdentity& read,
                             const ChangeChoice& choice, bool& changed, std::int64_t& replacements,
                             bool& dropped) {
  if (read == choice.identity && spans_.size() == choice.replacements) {
    ApplyChosenReplacements(content_, result_, spans_, choice.leftOut, chosen_, chosenSpans_);
    result_.swap(chosen_);
    spans_.swap(chosenSpans_);
    changed = result_ != content_;
    replacements = static_cast<std::int64_t>(spans_.size());
    return;
  }
  if (dropped) return;
  dropped = true;
  result.choicesDropped.push_back(path);
  Notice(std::string(messages::kLogChoiceDroppedBefore) + path);
}

// The journal's entry first, then the replacement; a replacement that fails voids the entry.
FileStatus ReplaceRun::Replace(OpenedFile& file, const std::string& newContent) {
  JournalEntry entry;
  if (journal_.IsOpen()) {
    if (FileStatus status = journal_.Record(file, ContentHash(newContent), entry); !status.Ok()) {
      return status;
    }
  }
  if (options_.keepTimes) {
    file.keep.times = true;
    file.keep.accessed = file.info.st_atim;
    file.keep.modified = file.info.st_mtim;
  }
  ReplaceOutcome replaced;
  FileStatus status = files_.ReplaceFileContent(file, newContent, options_.syncEachFile, replaced);
  if (status.Ok()) {
    NoteWritten(file.path, file, replaced);
    if (journal_.IsOpen() && !pruning_.joinable()) {
      pruning_ = std::jthread(
          [folder = options_.journalFolder, keep = options_.keepRuns] { PruneRuns(folder, keep); });
    }
  } else if (journal_.IsOpen()) {
    journal_.Drop(entry);
  }
  return status;
}

bool ReplaceRun::OpenJournal(const RunTexts& typed) {
  if (!options_.writeFiles || options_.journalFolder.empty() || options_.keepRuns <= 0) {
    return true;
  }
  journal_.SetSyncEach(options_.syncEachFile);
  // A list is named by its size and its first pair.
  const bool list = !typed.pairs.empty();
  const FileStatus status = journal_.Open(
      options_.journalFolder, CurrentLogDateTimeText(),
      list ? PairListSummary(typed.pairs.size()) + ": " + typed.pairs.front().search : typed.search,
      list ? typed.pairs.front().replacement : typed.replacement);
  if (status.Ok()) return true;
  std::string message(messages::kJournalFailedBefore);
  message.append(status.path).append(": ").append(status.ErrorText());
  message.append(messages::kJournalFailedAfter);
  (void)prompter_.ShowMessageBox(message, messages::kProductName, ButtonSet::Ok,
                                 MessageIcon::Critical);
  return false;
}

void ReplaceRun::NoteWritten(const std::string& path, const OpenedFile& file,
                             const ReplaceOutcome& replaced) {
  written_.insert(replaced.written);
  replaced_.insert(file.Identity());
  if (!replaced.lost.empty()) {
    std::string line =
        std::string(messages::kLogLostBefore) + path + std::string(messages::kLogLostMiddle);
    for (std::size_t i = 0; i < replaced.lost.size(); ++i) {
      line += (i == 0 ? "" : ", ") + replaced.lost[i];
    }
    Notice(line + " (" + replaced.lostReason + ")");
  }
  // This name now leads to the new file; the old one keeps its other names.
  if (file.info.st_nlink > 1) {
    HardLinked& entry = hardLinked_[file.Identity()];
    if (entry.path.empty()) entry.path = path;
    entry.namesLeft = file.info.st_nlink - 1;
  }
  const auto device = static_cast<std::uint64_t>(file.info.st_dev);
  if (std::none_of(fileSystems_.begin(), fileSystems_.end(),
                   [device](const auto& known) { return known.first == device; })) {
    OpenedFile folder;
    folder.folderFd = ::dup(file.folderFd);
    folder.folderPath = file.folderPath;
    if (folder.folderFd >= 0) fileSystems_.emplace_back(device, std::move(folder));
  }
}

bool ReplaceRun::AskAfterFailure(const std::string& path, const FileStatus& status) {
  const std::string errorText = status.ErrorText();
  Log(std::string(messages::kLogFailedFile) + path + ": " + errorText);
  if (options_.onFailed) options_.onFailed(path, errorText);
  std::string prompt(messages::kFailurePromptFirstLine);
  prompt += kCarriageReturn;
  prompt += kCarriageReturn;
  prompt += path;
  prompt += kCarriageReturn;
  prompt += kCarriageReturn;
  prompt += "(" + errorText + ")";
  prompt += kCarriageReturn;
  prompt += kCarriageReturn;
  prompt += messages::kFailurePromptLastLine;
  return prompter_.ShowMessageBox(prompt, messages::kProductName, ButtonSet::OkCancel,
                                  MessageIcon::None) != ButtonPressed::Cancel;
}

// The new contents reach the disks before the run says it is done.
void ReplaceRun::FlushWritten() {
  for (const auto& [device, folder] : fileSystems_) {
    if (FileStatus status = files_.SyncFileSystem(folder.folderFd, folder.folderPath);
        !status.Ok()) {
      ++result.failed;
      ++result.report.flushFailures;
      const std::string line = std::string(messages::kLogFlushFailedBefore) + folder.folderPath +
                               std::string(messages::kLogFlushFailedAfter) + status.ErrorText();
      Log(line);
      if (options_.onFailed) options_.onFailed(folder.folderPath, status.ErrorText());
      (void)prompter_.ShowMessageBox(line, messages::kProductName, ButtonSet::Ok,
                                     MessageIcon::Critical);
    }
  }
  fileSystems_.clear();
  for (const auto& [identity, entry] : hardLinked_) {
    if (entry.namesLeft > 0) {
      Notice(std::string(messages::kLogHardLinksBefore) + entry.path +
             std::string(messages::kLogHardLinksAfter));
    }
  }
}

void ReplaceRun::Finish() {
  journal_.Close();
  FlushWritten();
  if (pruning_.joinable()) pruning_.join();
  observer_.SetProgressValue(0);
  // A dry run speaks in the conditional: nothing was written.
  const bool dry = !options_.writeFiles;
  const bool byUser = result.stopped && !options_.sayWhenStopped && options_.stoppedByUser &&
                      options_.stoppedByUser();
  const bool stopped = result.stopped && (options_.sayWhenStopped || byUser);
  std::string status(stopped
                         ? (dry ? messages::kDryRunStoppedBefore : messages::kRunStoppedBefore)
                         : (dry ? messages::kDryRunFinishedBefore : messages::kRunFinishedBefore));
  if (byUser) {
    status = dry ? messages::kDryRunHaltedBefore : messages::kRunHaltedBefore;
  }
  status.append(std::to_string(result.changed))
      .append(dry ? messages::kDryRunFinishedAfter : messages::kRunFinishedAfter);
  result.report.dryRun = dry;
  result.report.stopped = result.stopped;
  result.report.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - startTime_);
  if (options_.onReport) options_.onReport(result.report);
  ShowStatus(status);
  if (stopped) Log(status);
  Log(std::string(messages::kLogTotal) + std::to_string(result.changed));
}

// Reads and transforms the ticked rows ahead, in run order, with the latest settings the run
// has seen; the run commits them in order and redoes what no longer fits.
std::unique_ptr<ReadAhead> ReplaceRun::StartReadAhead(const RunTexts& typed,
                                                      const FileSettings& settings) {
  aheadSettings_ = settings;
  std::vector<PlannedRow> plan;
  for (std::int64_t i = rows_.RowCount(); i >= 1; --i) {
    if (rows_.RowChecked(i)) plan.push_back(PlannedRow{i, rows_.RowPath(i)});
  }
  auto prepare = [this, typed](PreparedFile& prepared) {
    FileSettings settings;
    {
      const std::lock_guard lock(aheadMutex_);
      settings = aheadSettings_;
    }
    prepared.basis = settings.Basis();
    std::string content;
    // A run that writes nothing needs only the content and the file's identity: no folder
    // kept open for a replacement, which halves the calls per file.
    prepared.status = options_.writeFiles
                          ? files_.ReadWholeFile(prepared.path, content, prepared.file)
                          : files_.ReadToSearch(prepared.path, content, prepared.file.info);
    if (!prepared.status.Ok()) return;
    const bool report = Reports();
    prepared.status =
        TransformFile(prepared.path, content, typed, settings, ignoreCase_, options_,
                      patterns_.get(), prepared.result, prepared.changed, prepared.passedOver,
                      prepared.replacements, report ? &prepared.spans : nullptr, &prepared.perPair);
    // An unchanged file needs no open descriptors nor a result while it waits.
    if (!prepared.status.Ok() || !prepared.changed) {
      prepared.result = std::string();
      prepared.spans = {};
      if (prepared.status.Ok()) prepared.file.Reset();
    } else if (report) {
      prepared.content = std::move(content);
    }
  };
  // A run that writes nothing is all reading, which a second core speeds up; within the
  // bounds above, two batches can be read at once.
  const std::size_t workers =
      !options_.writeFiles && std::thread::hardware_concurrency() > 1 ? 2 : 1;
  return std::make_unique<ReadAhead>(std::move(plan), std::move(prepare), kReadAheadFiles,
                                     kReadAheadBytes, workers);
}

// The row's file as read ahead, when that still stands for what the run would do now: the
// same settings, and no file this run has since replaced (a later name of a file already done
// is read again, to be seen as what it is now).
std::optional<PreparedFile> ReplaceRun::TakePrepared(ReadAhead& ahead, std::int64_t position,
                                                     const std::string& path,
                                                     const FileSettings& settings) {
  {
    const std::lock_guard lock(aheadMutex_);
    aheadSettings_ = settings;
  }
  std::optional<PreparedFile> prepared = ahead.Take(position, path);
  if (!prepared) return prepared;
  if (prepared->basis != settings.Basis()) return std::nullopt;
  if (prepared->status.Ok() && replaced_.contains(prepared->file.Identity())) return std::nullopt;
  return prepared;
}

void ReplaceRun::Report(const FileOutcome& outcome) {
  if (options_.onOutcome) options_.onOutcome(outcome);
  result.report.Add(outcome);
}

// The ticked rows from lastPosition up to the first, which a stop or a Cancel leaves alone.
void ReplaceRun::CountNotReached(std::int64_t lastPosition) {
  for (std::int64_t i = std::min(lastPosition, rows_.RowCount()); i >= 1; --i) {
    if (rows_.RowChecked(i)) ++result.report.notReached;
  }
}

ReplaceRunResult ReplaceRun::Run() {
  // Search and replacement text and the case option are fixed for the whole run.
  const RunSettings atStart = settings_.CurrentRunSettings();
  const RunTexts typed{atStart.searchText, atStart.replaceText, {}, atStart.pairs};
  const RunTexts& used =
      options_.rawTexts
          ? RunTexts{options_.rawTexts->search, options_.rawTexts->replacement, {}, {}}
          : typed;
  const ReplaceMode mode = atStart.mode;
  if (!Check(used, atStart)) return result;
  if (atStart.UsesPatterns()) patterns_ = std::make_unique<PatternCache>();
  if (!OpenJournal(used)) return result;
  result.started = true;
  startTime_ = std::chrono::steady_clock::now();
  ignoreCase_ = !atStart.sameCase;
  // Keep-case as it stands at the start; a file takes it as it stands at its turn.
  WriteOpeningLines(used, mode, atStart.keepCase && ignoreCase_);
  const std::int64_t rows = rows_.RowCount();
  observer_.SetProgressRange(0, rows);
  observer_.SetProgressValue(0);
  ShowStatus(messages::kRunRunning);
  std::unique_ptr<ReadAhead> ahead = StartReadAhead(typed, FileSettings::From(atStart));
  for (std::int64_t i = rows; i >= 1; --i) {
    // The list cannot shrink while the run holds it; should it anyway, the run ends here.
    if (i > rows_.RowCount()) break;
    if (rows_.RowChecked(i)) {
      observer_.SetProgressValue(rows - i);
      const std::string path = rows_.RowPath(i);
      const FileSettings settings = FileSettings::From(settings_.CurrentRunSettings());
      RowOutcome outcome = RowOutcome::Unchanged;
      std::string_view passedOver;
      RowFacts facts;
      if (const FileStatus status =
              ProcessFile(path, typed, settings, TakePrepared(*ahead, i, path, settings), outcome,
                          passedOver, facts);
          !status.Ok()) {
        ++result.failed;
        Report({path, OutcomeStatus::Failed, 0, FailureReason(status, facts.writing),
                status.ErrorText()});
        if (!AskAfterFailure(path, status)) {
          result.cancelled = true;
          CountNotReached(i - 1);
          break;
        }
      } else if (outcome == RowOutcome::Alias) {
        ++result.aliases;
        Report({path, OutcomeStatus::Skipped, 0, OutcomeReason::Alias, {}});
        Notice(std::string(messages::kLogAliasBefore) + path);
      } else if (outcome == RowOutcome::PassedOver) {
        ++result.passedOver;
        Report({path,
                OutcomeStatus::Skipped,
                0,
                passedOver == messages::kUtf16File ? OutcomeReason::Utf16 : OutcomeReason::Binary,
                {}});
        Notice(std::string(messages::kLogPassedOverBefore) + std::string(passedOver) + ": " + path);
      } else if (outcome == RowOutcome::Changed) {
        ++result.changed;
        Report({path, OutcomeStatus::Changed, facts.replacements, OutcomeReason::None, {}});
        if (!typed.pairs.empty()) result.report.AddPerPair(facts.perPair);
        Log(std::to_string(result.changed) + ": " + path);
        if (options_.onChanged) options_.onChanged(path);
      } else {
        Report({path, OutcomeStatus::Unchanged, 0, OutcomeReason::None, {}});
      }
    }
    observer_.YieldToEvents();
    if (options_.shouldStop && options_.shouldStop()) {
      result.cancelled = true;
      result.stopped = true;
      CountNotReached(i - 1);
      break;
    }
  }
  ahead.reset();  // what was read ahead of a cancel or a stop is dropped unwritten
  Finish();
  return result;
}

}  // namespace

ReplaceRunResult RunReplace(const RunContext& context, const ReplaceRunOptions& options) {
  return ReplaceRun(context, options).Run();
}

}  // namespace tagfeger
