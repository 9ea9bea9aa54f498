// tagfeger-cli --find: the find's sink prints to standard output, failures to standard error.
#include "cli/find_command.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "cli/fd_io.h"
#include "cli/find_output.h"
#include "filelist/pattern_options.h"
#include "run/find_run.h"

namespace tagfeger::cli {
namespace {

// Output is written in blocks of about this size, as grep and ripgrep write to a pipe or file.
constexpr std::size_t kOutputBlock = std::size_t{64} << 10;

// A find's results go to standard output, often the same terminal as standard error: a
// progress bar or status lines there would cut through them, so the find shows neither.
class QuietObserver final : public RunObserver {
 public:
  void SetProgressRange(std::int64_t /*minimum*/, std::int64_t /*maximum*/) override {}
  void SetProgressValue(std::int64_t /*value*/) override {}
  void SetPanelText(int /*panel*/, std::string_view /*text*/) override {}
  void SetBusyCursor(bool /*busy*/) override {}
  void YieldToEvents() override {}
};

// Prints what the find reports, buffered; stops printing at the first output failure.
class PrintingSink final : public FindSink {
 public:
  PrintingSink(const CliOptions& options, ConsoleView& view, int fd)
      : options_(options),
        view_(view),
        fd_(fd),
        layout_{ColourWanted(options.colour, fd) ? kTerminalFindColours : kNoFindColours,
                options.nullSeparated},
        // On a terminal each file shows as soon as it is searched.
        eachFile_(::isatty(fd) == 1) {
    buffer_.reserve(2 * kOutputBlock);
  }

  void FileFound(const std::string& path, std::string_view content,
                 std::span<const FoundOccurrence> occurrences) override {
    if (!error_.Ok()) return;
    if (options_.json) {
      AppendOccurrenceJson(buffer_, path, content, occurrences);
    } else if (options_.findForm == FindForm::Count) {
      AppendCountLine(buffer_, path, static_cast<std::int64_t>(occurrences.size()), layout_);
    } else if (options_.findForm == FindForm::FileNames) {
      AppendFileName(buffer_, path, layout_);
    } else {
      AppendOccurrenceLines(buffer_, path, content, occurrences, layout_);
    }
    if (eachFile_ || buffer_.size() >= kOutputBlock) Flush();
  }
  // As grep names a file it cannot read, and goes on.
  void FileFailed(const std::string& path, const FileStatus& status) override {
    ++failed_;
    view_.WriteError(Printable(path) + ": " + status.ErrorText());
  }
  // Passed over quietly, as ripgrep passes over binary files.
  void FilePassedOver(const std::string& /*path*/, std::string_view /*reason*/) override {}

  void Finish(const FindRunResult& result) {
    if (options_.json && error_.Ok()) buffer_ += FindSummaryJson(result);
    Flush();
  }
  [[nodiscard]] const IoStatus& Error() const { return error_; }
  [[nodiscard]] std::int64_t Failed() const { return failed_; }

 private:
  void Flush() {
    if (!error_.Ok() || buffer_.empty()) return;
    error_ = WriteAllToFd(fd_, buffer_);
    buffer_.clear();
    if (error_.errorNumber == EPIPE) {
      view_.Silence();  // the reader went away: the program ends quietly
    } else if (!error_.Ok()) {
      view_.WriteError("cannot write standard output: " + error_.Description());
    }
  }

  const CliOptions& options_;
  ConsoleView& view_;
  int fd_;
  FindLayout layout_;
  bool eachFile_;
  std::string buffer_;
  IoStatus error_;
  std::int64_t failed_ = 0;
};

}  // namespace

CliStatus RunFindCommand(const CliOptions& options,
                         std::optional<ReplaceRunOptions::RawTexts> rawTexts,
                         const FindCommandContext& context) {
  PrintingSink sink(options, context.view, context.outputFd);
  QuietObserver observer;
  FindRunOptions findOptions;
  findOptions.rawTexts = std::move(rawTexts);
  findOptions.searchBinaryFiles = options.binary;
  findOptions.patternLimits = PatternLimitsSetting(context.extensions.OptionsFile());
  findOptions.shouldStop = [&] {
    return context.pendingSignal() != 0 || !sink.Error().Ok() ||
           (options.stopOnError && sink.Failed() > 0);
  };
  const FindRunResult result = RunFind(
      {context.view, context.view, observer, context.view, context.files, sink}, findOptions);
  if (!result.started) return CliStatus::Usage({});
  sink.Finish(result);
  if (const int signal = context.pendingSignal(); signal != 0) {
    return CliStatus{kExitSignalBase + signal, {}};
  }
  if (sink.Error().errorNumber == EPIPE) return CliStatus::BrokenPipe();
  if (!sink.Error().Ok() || result.failed > 0) return CliStatus{kExitFindError, {}};
  if (result.occurrences == 0) return CliStatus{kExitNothingFound, {}};
  return CliStatus::Success();
}

}  // namespace tagfeger::cli
