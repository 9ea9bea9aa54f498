// tagfeger-cli on files and folders: the intake of a drop, then a listing or a replace run.
#include "cli/file_command.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/console_view.h"
#include "cli/diff_output.h"
#include "cli/fd_io.h"
#include "cli/filter_command.h"
#include "cli/find_command.h"
#include "cli/find_output.h"
#include "cli/json_lines.h"
#include "cli/run_cli.h"
#include "engine/file_encoding.h"
#include "filelist/drop_intake.h"
#include "filelist/messages.h"
#include "filelist/path_text.h"
#include "filelist/pattern_options.h"
#include "filelist/replace_command.h"
#include "filelist/undo_options.h"
#include "filelist/write_options.h"
#include "run/pair_list.h"
#include "run/pattern_texts.h"
#include "util/path_parts.h"

namespace tagfeger::cli {
namespace {

// A drop delivers full paths, so arguments are made full against the current folder, without
// "." segments, doubled or trailing separators. ".." stays: through a symbolic link it does not
// mean what cutting the segment before it would.
std::string AbsolutePath(const std::string& path) {
  std::string base;
  if (!path.starts_with('/')) {
    std::error_code error;
    base = std::filesystem::current_path(error).string();
  }
  base += '/';
  base += path;
  std::string result;
  std::size_t start = 0;
  while (start <= base.size()) {
    const std::size_t end = std::min(base.find('/', start), base.size());
    const std::string_view segment(base.data() + start, end - start);
    if (!segment.empty() && segment != ".") result.append("/").append(segment);
    start = end + 1;
  }
  return result.empty() ? "/" : result;
}

// A bare name: the log places it in its program folder.
std::string LogFile(const CliOptions& options) {
  return options.logFile ? AbsolutePath(*options.logFile) : std::string(kLogFileName);
}

// The list of pairs of --pairs, read whole and checked before anything is taken in: a line that
// is no pair, or a row the run could not use, is a usage error naming the file and its line.
CliStatus LoadPairs(const CliOptions& options, int inputFd, const std::string& nearTerm,
                    std::vector<ReplacePair>& pairs) {
  const std::string& file = *options.pairsFile;
  const std::string name =
      file == "-" ? std::string("standard input") : "'" + Printable(file) + "'";
  std::string bytes;
  const IoStatus status = file == "-" ? ReadAllFromFd(inputFd, bytes) : ReadFileBytes(file, bytes);
  if (!status.Ok()) {
    return CliStatus::Usage("cannot read --pairs " + name + ": " + status.Description());
  }
  PairListError error;
  std::optional<std::vector<ReplacePair>> read = ParsePairList(bytes, error);
  if (!read) {
    return CliStatus::Usage("--pairs " + name + ", line " + std::to_string(error.line) + ": " +
                            error.reason);
  }
  if (read->empty()) return CliStatus::Usage("--pairs " + name + " holds no pair");
  const std::string problem =
      PairsProblem(*read, options.mode == ReplaceMode::ModeText,
                   options.radius > 0 ? &nearTerm : nullptr, !options.matchCase);
  if (!problem.empty()) return CliStatus::Usage("--pairs " + name + ": " + problem);
  pairs = std::move(*read);
  return CliStatus::Success();
}

// The search text, replacement and proximity term, or with --pairs the list and the proximity
// term. Typed texts are encoded for each file by the run; bytes from a file are used as they
// are, and then so are the other terms, as given on the command line.
CliStatus LoadTexts(const CliOptions& options, int inputFd, FilterTerms& terms,
                    std::vector<ReplacePair>& pairs, bool& raw) {
  if (options.pairsFile) {
    if (options.near.file) {
      return CliStatus::Usage("--pairs takes its proximity term with --near, not --near-file");
    }
    terms.near = options.near.text.value_or(std::string());
    if (!IsValidUtf8(terms.near)) {
      return CliStatus::Usage("the text given with --near is not valid UTF-8");
    }
    return LoadPairs(options, inputFd, terms.near, pairs);
  }
  if (CliStatus status = LoadFilterTerms(options, terms); !status.Ok()) return status;
  raw = options.search.file || options.replace.file || options.near.file;
  if (!raw) {
    for (const auto& [text, name] :
         {std::pair{&terms.search, "--search"}, std::pair{&terms.replace, "--replace"},
          std::pair{&terms.near, "--near"}}) {
      if (!IsValidUtf8(*text)) {
        return CliStatus::Usage("the text given with " + std::string(name) +
                                " is not valid UTF-8; give its bytes with " + name + "-file");
      }
    }
  }
  // An invalid pattern is refused before anything is taken in, let alone touched.
  if (options.regex) {
    const std::string problem =
        PatternProblem({terms.search, terms.replace, options.radius > 0 ? &terms.near : nullptr,
                        !options.matchCase, !raw});
    if (!problem.empty()) return CliStatus::Usage(problem);
  }
  return CliStatus::Success();
}

CliStatus LoadInputs(const CliOptions& options, int inputFd, ConsoleInputs& inputs,
                     std::optional<ReplaceRunOptions::RawTexts>& rawTexts) {
  FilterTerms terms;
  std::vector<ReplacePair> pairs;
  bool raw = false;
  if (CliStatus status = LoadTexts(options, inputFd, terms, pairs, raw); !status.Ok()) {
    return status;
  }
  inputs = {.search = terms.search,
            .replace = terms.replace,
            .nearTerm = terms.near,
            .matchCase = options.matchCase,
            .radius = options.radius,
            .mode = options.mode,
            .cancelPrompts = options.stopOnError,
            .pairs = std::move(pairs)};
  if (raw) rawTexts = ReplaceRunOptions::RawTexts{terms.search, terms.replace, terms.near};
  return CliStatus::Success();
}

// Whether the log can take a line: the file, when there is one, opens for appending; otherwise
// its folder lets a file be made. Nothing is created here, so a command that ends before its
// run leaves no empty log behind. Returns 0 or the errno value that tells why not.
int LogProbeError(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return 0;
  }
  if (errno != ENOENT) return errno;
  const std::string folder(FolderOf(path));
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return errno;
  if (!S_ISDIR(info.st_mode)) return ENOTDIR;
  return ::access(folder.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

std::string LogProblem(const std::string& path, int error) {
  return "cannot write the log '" + Printable(path) + "': " + std::strerror(error);
}

// Tells once that the log lost a line: a --log named on the command line is an error of the
// run (exit status 1), the default log only a warning.
class LogWatch {
 public:
  LogWatch(const ActivityLog& log, ConsoleView& view, bool named)
      : log_(log), view_(view), named_(named) {}

  // The default log that cannot be written at all is named once, before the run.
  void WarnUnwritable(int error) {
    view_.WriteError("warning: " + LogProblem(log_.Path(), error) + "; the run goes on without it");
    told_ = true;
  }
  void Check() {
    if (told_ || log_.WriteError() == 0) return;
    told_ = true;
    failed_ = named_;
    view_.WriteError((named_ ? "" : "warning: ") + LogProblem(log_.Path(), log_.WriteError()));
  }
  [[nodiscard]] bool Failed() const { return failed_; }

 private:
  const ActivityLog& log_;
  ConsoleView& view_;
  bool named_;
  bool told_ = false;
  bool failed_ = false;
};

// The paths a --files-from names: one per line, or one per NUL-ended piece with -0; empty
// pieces (a blank line, the end of the last line) name nothing.
CliStatus ReadPathList(const CliOptions& options, int inputFd, std::vector<std::string>& paths) {
  std::string bytes;
  const bool fromInput = *options.filesFrom == "-";
  const IoStatus status =
      fromInput ? ReadAllFromFd(inputFd, bytes) : ReadFileBytes(*options.filesFrom, bytes);
  if (!status.Ok()) {
    return CliStatus::Usage("cannot read --files-from '" + Printable(*options.filesFrom) +
                            "': " + status.Description());
  }
  const char separator = options.nullSeparated ? '\0' : '\n';
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = std::min(bytes.find(separator, start), bytes.size());
    if (end > start) paths.emplace_back(bytes, start, end - start);
    start = end + 1;
  }
  return CliStatus::Success();
}

CliStatus ListRows(const ConsoleView& view, char separator, int outputFd) {
  // Written a block at a time: the names of a large tree, gathered whole, would be one more
  // copy of them all.
  constexpr std::size_t kBlockBytes = std::size_t{64} << 10;
  std::string text;
  for (std::int64_t i = 1; i <= view.RowCount(); ++i) {
    text.append(view.RowPath(i)) += separator;
    if (text.size() < kBlockBytes && i < view.RowCount()) continue;
    if (const IoStatus status = WriteAllToFd(outputFd, text); !status.Ok()) {
      return StandardOutputFailure(status);
    }
    text.clear();
  }
  return CliStatus::Success();
}

// The signal that asked the run to stop (SIGINT, SIGTERM or SIGHUP), or 0: the run stops after
// the file in hand, so that no file is left half-way between its new version and the rename
// that puts it in place.
volatile std::sig_atomic_t interruptSignal = 0;

extern "C" void NoteInterrupt(int signal) { interruptSignal = signal; }

// Catches the interrupting signals for as long as it lives. A signal the caller had set to be
// ignored (nohup, a shell's background job) stays ignored.
class InterruptGuard {
 public:
  InterruptGuard() {
    struct sigaction action {};
    action.sa_handler = NoteInterrupt;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
      struct sigaction current {};
      installed_[i] = ::sigaction(kSignals[i], nullptr, &current) == 0 &&
                      current.sa_handler != SIG_IGN &&
                      ::sigaction(kSignals[i], &action, &previous_[i]) == 0;
    }
  }
  ~InterruptGuard() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
      if (installed_[i]) ::sigaction(kSignals[i], &previous_[i], nullptr);
    }
  }
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

 private:
  static constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};
  std::array<struct sigaction, 3> previous_{};
  std::array<bool, 3> installed_{};
};

// A dry run names each file that would change on outputFd. When that fails the run stops after
// the current file: going on would only read files for nobody. A reader that went away ends
// it quietly.
CliStatus RunReplace(const CliOptions& options, const FileModeContext& context, ConsoleView& view,
                     std::optional<ReplaceRunOptions::RawTexts> rawTexts, int outputFd) {
  context.log.WriteLog("", LogFile(options), true);
  LogWatch logWatch(context.log, view, options.logFile.has_value());
  if (!options.dryRun && !options.logFile) {
    if (const int error = LogProbeError(context.log.Path()); error != 0) {
      logWatch.WarnUnwritable(error);
    }
  }
  IoStatus outputError;
  ReplaceRunOptions runOptions;
  runOptions.writeFiles = !options.dryRun;
  runOptions.rawTexts = std::move(rawTexts);
  runOptions.syncEachFile =
      options.syncEach || SyncEachFileSetting(context.extensions.OptionsFile());
  runOptions.patternLimits = PatternLimitsSetting(context.extensions.OptionsFile());
  // Rows passed over, attributes not kept, hard links left with the old content.
  runOptions.onNotice = [&view](const std::string& line) { view.WriteMessage(line); };
  // One line per failure, as grep or sed name a file they cannot read.
  runOptions.onFailed = [&view](const std::string& path, const std::string& errorText) {
    view.WriteError(Printable(path) + ": " + errorText);
  };
  const auto writeOutput = [&](const std::string& text) {
    if (!outputError.Ok()) return;
    outputError = WriteAllToFd(outputFd, text);
    if (outputError.errorNumber == EPIPE) {
      view.Silence();
    } else if (!outputError.Ok()) {
      view.WriteError("cannot write standard output: " + outputError.Description());
    }
  };
  std::optional<DiffOutput> diffs;
  if (options.diff) {
    std::error_code error;
    diffs.emplace(std::filesystem::current_path(error).string(),
                  ColourWanted(options.colour, outputFd) ? kTerminalColours : kNoColours);
    runOptions.onTransformed = [&diffs](const std::string& path, const TransformedFile& file) {
      diffs->Add(path, file);
    };
  } else if (options.json) {
    runOptions.onOutcome = [&](const FileOutcome& outcome) {
      writeOutput(OutcomeJsonLine(outcome));
    };
  } else if (options.dryRun) {
    runOptions.onChanged = [&](const std::string& path) {
      writeOutput(path + (options.nullSeparated ? '\0' : '\n'));
    };
  }
  // The totals come just before the last line; the summary object ends the JSON Lines.
  runOptions.onReport = [&](const RunReport& report) {
    for (const std::string& line : ReportSummaryLines(report)) view.WriteMessage(line);
    if (options.json) writeOutput(ReportJsonLine(report));
  };
  runOptions.sayWhenStopped = true;
  runOptions.editBinaryFiles = options.binary;
  runOptions.journalFolder = context.runsFolder;
  runOptions.keepRuns = UndoRunsSetting(context.extensions.OptionsFile());
  runOptions.keepTimes = options.keepMtime;
  runOptions.shouldStop = [&outputError, &logWatch] {
    logWatch.Check();
    return interruptSignal != 0 || !outputError.Ok();
  };
  const InterruptGuard guard;
  const ReplaceRunResult result = SuchenUndErsetzen(view, context.log, context.files, runOptions);
  if (!result.started) return CliStatus::Usage({});
  if (diffs) {
    outputError = diffs->WriteTo(outputFd);
    if (!outputError.Ok() && outputError.errorNumber != EPIPE) {
      view.WriteError("cannot write standard output: " + outputError.Description());
    }
  }
  logWatch.Check();  // the last lines of the log come after the last file
  if (interruptSignal != 0) return CliStatus{kExitSignalBase + interruptSignal, {}};
  if (outputError.errorNumber == EPIPE) return CliStatus::BrokenPipe();
  if (result.failed > 0 || !outputError.Ok() || logWatch.Failed()) return CliStatus::Io({});
  if (options.check && result.changed > 0) return CliStatus{kExitWouldChange, {}};
  return CliStatus::Success();
}

}  // namespace

CliStatus RunFileMode(const CliOptions& options, const FileModeContext& context,
                      const StandardFds& fds) {
  const int outputFd = fds.output;
  const int errorFd = fds.error;
  ConsoleInputs inputs;
  std::optional<ReplaceRunOptions::RawTexts> rawTexts;
  if (!options.list) {
    if (CliStatus status = LoadInputs(options, fds.input, inputs, rawTexts); !status.Ok()) {
      return status;
    }
    // A --log that cannot take the run's lines is refused before anything is done.
    if (options.logFile && !options.dryRun) {
      const std::string logFile = LogFile(options);
      if (const int error = LogProbeError(logFile); error != 0) {
        return CliStatus::Usage("cannot append to --log '" + Printable(logFile) +
                                "': " + std::strerror(error));
      }
    }
  }
  std::vector<std::string> named = options.paths;
  if (options.filesFrom) {
    if (CliStatus status = ReadPathList(options, fds.input, named); !status.Ok()) return status;
  }
  std::vector<std::string> paths;
  paths.reserve(named.size());
  for (const std::string& path : named) paths.push_back(AbsolutePath(path));

  // A find keeps standard error to its failures, as grep does.
  inputs.quiet = options.quiet || options.find;
  inputs.wholeWords = options.wholeWords;
  inputs.keepCase = options.keepCase;
  inputs.pattern = options.regex;
  ConsoleView view(std::move(inputs), errorFd);
  // As grep -r does, a path that cannot be examined is named and the rest is taken in.
  const IntakeResult intake =
      Liste_OLEDragDrop(view, context.extensions, paths,
                        IntakeOptions{.carryOnAfterErrors = true,
                                      .namedFilesWhateverEnding = true,  // as rg and sd take them
                                      .exclude = options.exclude});
  if (!intake.Aborted()) view.WriteMessage(view.PanelText(kCountPanel));
  for (const FileStatus& problem : intake.problems) {
    std::string path = DisplayPath(problem.path);
    if (path.size() > 1 && path.ends_with('/')) path.pop_back();  // a folder as listed
    view.WriteError(Printable(path) + ": " + problem.ErrorText());
  }
  // Logged as the window logs them, but only where a run follows that writes the log.
  const bool logLinks = !intake.Aborted() && !options.list && !options.dryRun && !options.find;
  for (const std::string& link : intake.skippedLinks) {
    view.WriteMessage(SkippedLinkLine(link));
    if (logLinks) context.log.WriteLog(SkippedLinkLine(link), LogFile(options), false);
  }
  // The intake has told why it stopped; running over part of what was asked for would surprise.
  if (intake.Aborted()) return CliStatus{options.find ? kExitFindError : kExitIoError, {}};
  for (std::int64_t i = 1; i <= view.RowCount(); ++i) view.SetRowChecked(i, true);

  CliStatus status = CliStatus::Success();
  if (options.list) {
    status = ListRows(view, options.nullSeparated ? '\0' : '\n', outputFd);
  } else if (options.find) {
    const InterruptGuard guard;
    status = RunFindCommand(options, std::move(rawTexts),
                            {view, context.files, context.extensions, outputFd,
                             [] { return static_cast<int>(interruptSignal); }});
  } else {
    status = RunReplace(options, context, view, std::move(rawTexts), outputFd);
  }
  // What could not be taken in was not processed, even if all the rest was; a find says so as
  // grep does, whatever it found.
  if (!intake.problems.empty() && options.find) {
    if (status.Ok() || status.exitCode == kExitNothingFound) return {kExitFindError, {}};
  } else if (!intake.problems.empty() && (status.Ok() || status.exitCode == kExitWouldChange)) {
    return CliStatus::Io({});
  }
  return status;
}

}  // namespace tagfeger::cli
