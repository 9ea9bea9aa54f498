// The journal commands of tagfeger-cli: listing the recorded runs and undoing one.
#include "cli/undo_command.h"

#include <filesystem>
#include <utility>

#include "cli/console_view.h"
#include "cli/fd_io.h"
#include "run/journal.h"
#include "run/undo.h"
#include "run/undo_messages.h"

namespace tagfeger::cli {
namespace {

// Builds the whole listing in one string and writes it in one call, so a write failure is reported
// once, as a standard-output failure. Runs appear in the order ListRuns returns them. With no runs
// the text is empty.
CliStatus ListJournals(const UndoCommandContext& context, int outputFd) {
  std::string text;
  for (const RunRecord& run : ListRuns(context.runsFolder)) {
    // The time, search and replacement pass through Printable, so their bytes cannot break the
    // tab-separated line. The ID is written as it is.
    text.append(run.id).append("\t").append(Printable(run.time)).append("\t");
    text.append(std::to_string(run.entries.size())).append("\t");
    text.append(Printable(run.search)).append("\t").append(Printable(run.replacement));
    text.append(run.undone ? "\tundone\n" : "\n");
  }
  if (const IoStatus status = WriteAllToFd(outputFd, text); !status.Ok()) {
    return StandardOutputFailure(status);
  }
  return CliStatus::Success();
}

// Names the log file before UndoRun runs: the final true argument and the empty line only set the
// name. The name is the absolute path of --log, else kLogFileName.
CliStatus UndoJournal(const CliOptions& options, const UndoCommandContext& context, int errorFd) {
  ConsoleInputs inputs;
  inputs.quiet = options.quiet;
  ConsoleView view(std::move(inputs), errorFd);
  context.log.WriteLog("",
                       options.logFile ? std::filesystem::absolute(*options.logFile).string()
                                       : std::string(kLogFileName),
                       true);
  const UndoResult result = UndoRun(UndoContext{view, context.files, context.log},
                                    context.runsFolder, options.undoId, options.syncEach);
  // NoRun has two meanings. With an ID given, it is a usage error that points to --runs (exit 2).
  // Without one, there is simply nothing to undo: a message, and success.
  switch (result.outcome) {
    case UndoResult::Outcome::NoRun:
      if (!options.undoId.empty()) {
        return CliStatus::Usage(std::string(messages::kUnknownRunBefore) + "'" +
                                Printable(options.undoId) + "' (--runs)");
      }
      view.WriteError(messages::kNoRunToUndo);
      return CliStatus::Success();
    case UndoResult::Outcome::AlreadyUndone:
      view.WriteError(std::string(messages::kAlreadyUndoneBefore) + result.run.time + " (" +
                      result.run.id + ")" + std::string(messages::kAlreadyUndoneAfter));
      return CliStatus::Success();
    case UndoResult::Outcome::Done:
      break;
  }
  // Only a finished undo reaches this point. Each file left alone and each failure gets its own
  // line before the summary.
  for (const std::string& path : result.leftAlone) {
    view.WriteError(std::string(messages::kLogUndoLeftAlone) + Printable(path));
  }
  for (const auto& [path, error] : result.failed) view.WriteError(Printable(path) + ": " + error);
  // The panel's last text, "Rückgängig beendet: ...", is the last line.
  view.WriteErrorLine(view.PanelText(kMessagePanel));
  // A failed log write changes the exit code only when --log named the file. The empty message on
  // CliStatus::Io makes RunCli add no line of its own.
  if (context.log.WriteError() != 0 && options.logFile) return CliStatus::Io({});
  return result.leftAlone.empty() && result.failed.empty() ? CliStatus::Success()
                                                           : CliStatus::Io({});
}

}  // namespace

// When both --runs and --undo are set, the listing is the one that runs.
CliStatus RunUndoCommand(const CliOptions& options, const UndoCommandContext& context,
                         const StandardFds& fds) {
  return options.runs ? ListJournals(context, fds.output)
                      : UndoJournal(options, context, fds.error);
}

}  // namespace tagfeger::cli
