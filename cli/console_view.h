// The main view of tagfeger-cli: the candidate list in memory, the run's inputs from the command
// line, messages and panel texts on standard error, progress as a bar on a terminal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cli/progress_bar.h"
#include "engine/replace.h"
#include "filelist/main_view.h"
#include "filelist/row_model.h"

namespace tagfeger::cli {

// The values the window's controls would hold, fixed for the whole command.
struct ConsoleInputs {
  std::string search;
  std::string replace;
  std::string nearTerm;
  bool matchCase = false;
  std::int32_t radius = 0;  // > 0 ticks the proximity box
  ReplaceMode mode = ReplaceMode::ModeTextHtml;
  // How a prompt with OK and Cancel (the failure prompt of a run) is answered.
  bool cancelPrompts = false;
  // Only errors and the run's status line reach standard error (--quiet).
  bool quiet = false;
  // Whole words only (--word).
  bool wholeWords = false;
  // Each replacement takes the case of its occurrence (--preserve-case).
  bool keepCase = false;
  // The search text is a pattern (--regex).
  bool pattern = false;
  // The list of pairs (--pairs) replaced instead of the search text and replacement.
  std::vector<ReplacePair> pairs{};
};

// Serves MainView without a window. Every line it prints starts with "tagfeger-cli: ", except the
// status line that ends a run ("Ersetzen beendet: ..."), which scripts read. Message boxes are
// errors: each is printed on one line in the program's own words, its line breaks becoming
// blanks, and answered at once: OK, or Cancel for an OK/Cancel prompt when `cancelPrompts` is
// set, or No for a yes/no question (nothing is done that was not asked for). The failure prompt
// of a run (OK/Cancel) and its flush failure are not printed: the caller prints the run's
// failures as "tagfeger-cli: PATH: error text" (ReplaceRunOptions::onFailed). Texts for the
// message panel are printed as lines, except the per-file "Die Liste wird aufgefüllt: ..." of
// an intake, which only labels the progress bar; the count panel only labels the bar. With
// `quiet`, only errors and the status line are printed. Yielding handles no events: it only
// redraws the bar.
class ConsoleView final : public MainView {
 public:
  ConsoleView(ConsoleInputs inputs, int errorFd);

  // Writes `line` and a newline to the error descriptor, below the progress bar. A failing
  // descriptor loses the line; there is nowhere left to report it.
  void WriteErrorLine(std::string_view line);
  // Writes "tagfeger-cli: " and `text` as one line: an error, printed even when quiet.
  void WriteError(std::string_view text);
  // The same for a message that is no error, left out when quiet.
  void WriteMessage(std::string_view text);
  // From now on nothing more is written to the error descriptor, not even the bar: the reader
  // of standard output went away, and the program ends quietly.
  void Silence();
  // The last text given to kCountPanel or kMessagePanel (empty before the first).
  [[nodiscard]] const std::string& PanelText(int panel) const;

  [[nodiscard]] std::int64_t RowCount() const override { return rows_.RowCount(); }
  [[nodiscard]] std::string RowPath(std::int64_t position) const override;
  [[nodiscard]] bool RowChecked(std::int64_t position) const override;
  void SetRowChecked(std::int64_t position, bool checked) override;
  [[nodiscard]] std::int64_t FindRow(std::string_view identity) const override;
  void InsertRowAtTop(std::string_view path, std::string_view identity) override;
  void ReserveRows(std::int64_t count) override { rows_.ReserveRows(count); }
  void ClearRows() override { rows_.ClearRows(); }
  [[nodiscard]] std::optional<std::string> CurrentRowPath() const override { return {}; }
  void SetAutoSort(bool enabled) override { rows_.SetAutoSort(enabled); }
  void SetSortColumn(std::int32_t column) override { rows_.SetSortColumn(column); }
  [[nodiscard]] SortDirection SortOrder() const override { return rows_.SortOrder(); }
  void SetSortOrder(SortDirection direction) override { rows_.SetSortOrder(direction); }
  void SetPanelText(int panel, std::string_view text) override;

  [[nodiscard]] std::string SearchText() const override { return inputs_.search; }
  [[nodiscard]] std::string ReplaceText() const override { return inputs_.replace; }
  [[nodiscard]] std::string NearTermText() const override { return inputs_.nearTerm; }
  [[nodiscard]] bool SameCaseTicked() const override { return inputs_.matchCase; }
  [[nodiscard]] bool NearTicked() const override { return inputs_.radius > 0; }
  [[nodiscard]] bool NearEnabled() const override { return true; }
  [[nodiscard]] std::int32_t NearRadius() const override { return inputs_.radius; }
  [[nodiscard]] ReplaceMode CurrentMode() const override { return inputs_.mode; }
  [[nodiscard]] bool WholeWordsTicked() const override { return inputs_.wholeWords; }
  [[nodiscard]] bool KeepCaseTicked() const override { return inputs_.keepCase; }
  [[nodiscard]] bool PatternTicked() const override { return inputs_.pattern; }
  [[nodiscard]] std::vector<ReplacePair> PairsInUse() const override { return inputs_.pairs; }

  void SetProgressRange(std::int64_t minimum, std::int64_t maximum) override;
  void SetProgressValue(std::int64_t value) override {
    if (!silent_) bar_.SetValue(value);
  }
  void SetBusyCursor(bool /*busy*/) override {}
  void YieldToEvents() override {
    if (!silent_) bar_.Refresh();
  }

  ButtonPressed ShowMessageBox(std::string_view text, std::string_view title, ButtonSet buttons,
                               MessageIcon icon) override;

 private:
  void UpdateLabel();

  RowModel rows_;
  ConsoleInputs inputs_;
  int errorFd_;
  bool silent_ = false;
  ProgressBar bar_;
  std::string countText_;
  std::string messageText_;
};

}  // namespace tagfeger::cli
