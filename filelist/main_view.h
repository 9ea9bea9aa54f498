// The operations through which the logic reaches the main window: the candidate list, the
// status panels, the inputs of a run, progress, pointer, yield and message boxes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/replace.h"
#include "filelist/intake_list.h"
#include "run/prompter.h"
#include "run/run_inputs.h"
#include "run/run_observer.h"

namespace tagfeger {

enum class SortDirection : std::uint8_t { Ascending = 0, Descending = 1 };

// Implemented by the window (and by anything else that stands in for it: a console, a test
// fake). Every call happens on the user-interface thread, and every value is read at the moment
// of the call; an implementation keeps no copies of its own.
//
// Rows are addressed by position 1..RowCount(). Paths are the platform's native bytes (on
// Linux the bytes of the file name, not necessarily UTF-8); every other text is UTF-8. A
// position outside 1..RowCount() reads as an empty, unchecked row and is ignored when written.
//
// It serves the run's seams (rows, settings, observer, prompter) and the intake's list, and adds
// what the list commands need.
class MainView : public RunRows,
                 public IntakeList,
                 public RunSettingsSource,
                 public RunObserver,
                 public Prompter {
 public:
  // Both the run and the intake count the rows.
  [[nodiscard]] std::int64_t RowCount() const override = 0;
  // The candidate list, beyond what RunRows reads and the intake adds.
  virtual void ClearRows() = 0;
  // The path of the list's current (selected) row; nothing when there is none.
  [[nodiscard]] virtual std::optional<std::string> CurrentRowPath() const = 0;
  virtual void SetSortColumn(std::int32_t column) = 0;  // 0-based column key
  [[nodiscard]] virtual SortDirection SortOrder() const = 0;
  // Reorders at once while automatic ordering is on.
  virtual void SetSortOrder(SortDirection direction) = 0;

  // Inputs of a run, exactly as typed.
  [[nodiscard]] virtual std::string SearchText() const = 0;
  [[nodiscard]] virtual std::string ReplaceText() const = 0;
  [[nodiscard]] virtual std::string NearTermText() const = 0;
  [[nodiscard]] virtual bool SameCaseTicked() const = 0;
  [[nodiscard]] virtual bool NearTicked() const = 0;
  [[nodiscard]] virtual bool NearEnabled() const = 0;
  [[nodiscard]] virtual std::int32_t NearRadius() const = 0;  // characters
  // The selected mode.
  [[nodiscard]] virtual ReplaceMode CurrentMode() const = 0;
  // Whether only whole words are replaced; a view without that control never asks for it.
  [[nodiscard]] virtual bool WholeWordsTicked() const { return false; }
  // Whether the search text is a pattern (a regular expression); likewise.
  [[nodiscard]] virtual bool PatternTicked() const { return false; }
  // Whether each replacement takes the case of its occurrence (with ignoring case only);
  // likewise.
  [[nodiscard]] virtual bool KeepCaseTicked() const { return false; }
  // The ticked pairs of the list of pairs while the list is in use, in order; empty while the
  // two text boxes are. Likewise.
  [[nodiscard]] virtual std::vector<ReplacePair> PairsInUse() const { return {}; }

  // The inputs above as one value, read at the moment of the call.
  [[nodiscard]] RunSettings CurrentRunSettings() const override;
};

// Writes text unchanged into the message panel.
void ShowStatusMessage(RunObserver& view, std::string_view text);

// Writes "<n> Dateien" into the count panel (decimal digits, no separators, no singular).
void ShowFileCount(RunObserver& view, std::int64_t n);

// Empties the list and shows "0 Dateien"; ordering state and the message panel stay as they
// are. The window does not call it while an intake or a replace run is using the rows.
void InitListe(MainView& view);

}  // namespace tagfeger
