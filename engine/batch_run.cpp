// The replace run: checks, log, rows from last to first, failures with OK or Cancel.
#include "engine/batch_run.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "engine/activity_log.h"
#include "engine/file_encoding.h"
#include "engine/replace.h"
#include "engine/run_messages.h"
#include "filelist/messages.h"
#include "filelist/operation_guard.h"

namespace tagfeger {
namespace {

// The prompt's lines are separated by this byte, and doubled pairs of it leave an empty line
// between the prompt's parts.
constexpr char kCarriageReturn = '\r';

// An empty text counts as ASCII.
bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Holds either the texts as typed in the window or the same texts encoded for one file.
struct RunTexts {
  std::string search, replacement, nearTerm;
};

// The texts of one file: the window's texts in the file's encoding, or the raw bytes given.
FileStatus TextsForFile(const ReplaceRunOptions& options, const RunTexts& typed,
                        TextEncoding encoding, const std::string& path, RunTexts& out) {
  // Raw texts are used for every file unchanged, whatever its encoding.
  if (options.rawTexts) {
    out = {options.rawTexts->search, options.rawTexts->replacement, options.rawTexts->nearTerm};
    return FileStatus::Success();
  }
  auto search = EncodeText(typed.search, encoding);
  auto replacement = EncodeText(typed.replacement, encoding);
  auto nearTerm = EncodeText(typed.nearTerm, encoding);
  // If any of the three texts cannot be encoded, the file fails with EILSEQ and the encoding's
  // name. The run then handles it like any other failed file, offering OK or Cancel.
  if (!search || !replacement || !nearTerm) {
    FileStatus status = FileStatus::Failure(EILSEQ, path);
    status.description = std::string(messages::kNotRepresentableBefore) +
                         std::string(EncodingName(encoding)) +
                         std::string(messages::kNotRepresentableAfter);
    return status;
  }
  out = {std::move(*search), std::move(*replacement), std::move(*nearTerm)};
  return FileStatus::Success();
}

// One object per run. Run calls Check, then WriteOpeningLines, then ProcessFile for each ticked
// row, AskAfterFailure for each failure, and Finish at the end. content_ and result_ keep their
// capacity from file to file.
class ReplaceRun {
 public:
  ReplaceRun(MainView& view, FileOperations& files, const ReplaceRunOptions& options)
      : view_(view), files_(files), options_(options) {}

  ReplaceRunResult Run();

 private:
  bool Check(const RunTexts& typed, std::int16_t mode);
  // An empty file name makes WriteLog keep the current log path, so lines go to the file last
  // named. In a dry run nothing is logged.
  void Log(std::string_view line) {
    if (options_.writeFiles) WriteLog(line, {}, false);
  }
  void WriteOpeningLines(const RunTexts& typed, std::int16_t mode);
  FileStatus ProcessFile(const std::string& path, const RunTexts& typed, bool& changed);
  bool AskAfterFailure(const std::string& path, const FileStatus& status);
  void Finish();

  MainView& view_;
  FileOperations& files_;
  const ReplaceRunOptions& options_;
  bool ignoreCase_ = true;
  std::string content_, result_;  // reused from file to file
  ReplaceRunResult result{};
};

// The first failing check wins, in this order: an empty list, an empty search text, angle brackets
// in text mode. The critical box is shown, and result.started stays false.
bool ReplaceRun::Check(const RunTexts& typed, std::int16_t mode) {
  std::string_view message;
  if (view_.RowCount() == 0) {
    message = messages::kNoFilesListed;
  } else if (typed.search.empty()) {
    message = messages::kNoSearchText;
  } else if (mode == static_cast<std::int16_t>(ReplaceMode::ModeText) &&
             (typed.search.find_first_of("<>") != std::string::npos ||
              typed.replacement.find_first_of("<>") != std::string::npos)) {
    message = messages::kAngleBracketsInTextMode;
  }
  if (message.empty()) return true;
  (void)view_.ShowMessageBox(message, messages::kProductName, ButtonSet::Ok,
                             MessageIcon::Critical);
  return false;
}

void ReplaceRun::WriteOpeningLines(const RunTexts& typed, std::int16_t mode) {
  // The 40 underscores separate this run from earlier runs in the same log file.
  Log(std::string(40, '_'));
  Log(CurrentLogDateTimeText() + std::string(messages::kLogStarted));
  Log(std::string(messages::kLogMode) + std::to_string(mode));
  Log(std::string(messages::kLogSearchBefore) + typed.search + std::string(messages::kLogQuoteAfter));
  Log(std::string(messages::kLogReplaceBefore) + typed.replacement +
      std::string(messages::kLogQuoteAfter));
  Log(messages::kLogFileList);
}

// Reads, transforms and (when the content changed) replaces one file. The mode, the radius and
// the proximity term are read afresh for every file, as the window may change them meanwhile.
FileStatus ReplaceRun::ProcessFile(const std::string& path, const RunTexts& typed, bool& changed) {
  // Reset first, so that a failed read reports the file as unchanged.
  changed = false;
  if (FileStatus status = files_.ReadWholeFile(path, content_); !status.Ok()) return status;
  RunTexts texts;
  const RunTexts now{typed.search, typed.replacement, view_.NearTermText()};
  // Exact matching of ASCII texts, or of raw bytes, is the same in every encoding.
  const bool encodingMatters =
      ignoreCase_ || (!options_.rawTexts && !(IsAscii(now.search) && IsAscii(now.replacement) &&
                                              IsAscii(now.nearTerm)));
  // Case folding depends on each file's encoding, so ignoring case always detects it. For example,
  // an exact "abc" to "xyz" without raw texts is all ASCII, so detection is skipped and UTF-8 is
  // assumed. Exact raw texts skip detection whatever their bytes.
  const TextEncoding encoding = encodingMatters ? DetectEncoding(content_) : TextEncoding::Utf8;
  if (FileStatus status = TextsForFile(options_, now, encoding, path, texts); !status.Ok()) {
    return status;
  }
  const Comparison comparison{ignoreCase_, encoding};
  // A mode outside the three leaves replacements at 0, so the file counts as unchanged.
  const auto mode = static_cast<ReplaceMode>(view_.CurrentMode());
  std::size_t replacements = 0;
  if (mode == ReplaceMode::ModeText || mode == ReplaceMode::ModeHtml) {
    replacements = ReplaceTagsOrTextInto(content_, texts.search, texts.replacement, mode,
                                         comparison, ByteOutput{result_});
  } else if (mode == ReplaceMode::ModeTextHtml) {
    // The radius is 0 when the proximity box is unticked or disabled.
    const std::int32_t radius =
        view_.NearTicked() && view_.NearEnabled() ? view_.NearRadius() : 0;
    replacements = ReplaceNearInto(content_, texts.search, texts.replacement, comparison, radius,
                                   texts.nearTerm, ByteOutput{result_});
  }
  // Replacing found text by the same text leaves the file as it was: it is not rewritten.
  changed = replacements > 0 && result_ != content_;
  // In a dry run, changed stays true and nothing is written, so the file counts as one that would
  // change.
  if (!changed || !options_.writeFiles) return FileStatus::Success();
  return files_.ReplaceFileContent(path, result_);
}

// The failure is logged (not in a dry run) and passed to onFailed. The prompt is then shown, and
// only Cancel returns false.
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
  return view_.ShowMessageBox(prompt, messages::kProductName, ButtonSet::OkCancel,
                              MessageIcon::None) != ButtonPressed::Cancel;
}

// Runs after a cancel or a stop as well, so the progress bar is reset and the total is reported
// either way.
void ReplaceRun::Finish() {
  view_.SetProgressValue(0);
  ShowStatusMessage(view_, std::string(messages::kRunFinishedBefore) +
                               std::to_string(result.changed) +
                               std::string(messages::kRunFinishedAfter));
  Log(std::string(messages::kLogTotal) + std::to_string(result.changed));
}

ReplaceRunResult ReplaceRun::Run() {
  // Search and replacement text and the case option are fixed for the whole run.
  const RunTexts typed{view_.SearchText(), view_.ReplaceText(), {}};
  // When raw texts are set, they replace the window's texts in the checks and the log lines.
  const RunTexts& used =
      options_.rawTexts ? RunTexts{options_.rawTexts->search, options_.rawTexts->replacement, {}}
                        : typed;
  const std::int16_t mode = view_.CurrentMode();
  if (!Check(used, mode)) return result;
  result.started = true;
  ignoreCase_ = !view_.SameCaseTicked();
  WriteOpeningLines(used, mode);
  const std::int64_t rows = view_.RowCount();
  view_.SetProgressRange(0, rows);
  view_.SetProgressValue(0);
  ShowStatusMessage(view_, messages::kRunRunning);
  // Rows are walked from last to first. Progress is rows minus i: with 10 rows, row 10 shows 0 and
  // row 1 shows 9.
  for (std::int64_t i = rows; i >= 1; --i) {
    // The list cannot shrink while the run holds it; should it anyway, the run ends here.
    if (i > view_.RowCount()) break;
    // Unticked rows still yield and still ask shouldStop.
    if (view_.RowChecked(i)) {
      view_.SetProgressValue(rows - i);
      const std::string path = view_.RowPath(i);
      bool changed = false;
      if (const FileStatus status = ProcessFile(path, typed, changed); !status.Ok()) {
        ++result.failed;
        // Cancel ends the loop, but Finish still runs. The failed file has already been counted.
        if (!AskAfterFailure(path, status)) {
          result.cancelled = true;
          break;
        }
      } else if (changed) {
        ++result.changed;
        Log(std::to_string(result.changed) + ": " + path);
        if (options_.onChanged) options_.onChanged(path);
      }
    }
    view_.YieldToEvents();
    if (options_.shouldStop && options_.shouldStop()) {
      result.cancelled = true;
      break;
    }
  }
  Finish();
  return result;
}

}  // namespace

// The guard is held for the whole run. If another operation holds it, an information box is shown
// and the default result, with started false, is returned.
ReplaceRunResult SuchenUndErsetzen(MainView& view, FileOperations& files,
                                   const ReplaceRunOptions& options) {
  const OperationGuard guard;
  if (!guard.Acquired()) {
    (void)view.ShowMessageBox(messages::kBusyRefused, messages::kProductName, ButtonSet::Ok,
                              MessageIcon::Information);
    return {};
  }
  return ReplaceRun(view, files, options).Run();
}

}  // namespace tagfeger
