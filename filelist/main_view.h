// The operations through which the logic reaches the main window: the candidate list, the
// status panels, the inputs of a run, progress, pointer, yield and message boxes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
// It serves the run's seams (rows, settings, observer, prompter) and adds what the list
// commands and the intake need.
class MainView : public RunRows, public RunSettingsSource, public RunObserver, public Prompter {
 public:
  // The candidate list, beyond what RunRows reads.
  virtual void SetRowChecked(std::int64_t position, bool checked) = 0;
  // Position of the first row whose identity (the path it was added with, symbolic links
  // resolved) equals `identity` byte for byte, letter case included, or 0.
  [[nodiscard]] virtual std::int64_t FindRow(std::string_view identity) const = 0;
  // Adds an unchecked row showing `path` at position 1 (the others move down) while automatic
  // ordering is off; while it is on, the row goes where the ordering puts it. `identity` is the
  // same file with symbolic links resolved, kept for FindRow; the row shows and processes
  // `path` only.
  virtual void InsertRowAtTop(std::string_view path, std::string_view identity) = 0;
  virtual void ClearRows() = 0;
  // The path of the list's current (selected) row; nothing when there is none.
  [[nodiscard]] virtual std::optional<std::string> CurrentRowPath() const = 0;
  // true: orders the rows now by sort column and direction and keeps them ordered.
  virtual void SetAutoSort(bool enabled) = 0;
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
  // The selected mode: 0 text, 1 HTML, 2 whole document (the values of ReplaceMode).
  [[nodiscard]] virtual std::int16_t CurrentMode() const = 0;

  // The inputs above as one value, read at the moment of the call.
  [[nodiscard]] RunSettings CurrentRunSettings() const override;
};

// Writes text unchanged into the message panel.
void ShowStatusMessage(MainView& view, std::string_view text);

// Writes "<n> Dateien" into the count panel (decimal digits, no separators, no singular).
void ShowFileCount(MainView& view, std::int64_t n);

// Empties the list and shows "0 Dateien"; ordering state and the message panel stay as they
// are. Does nothing while a long operation (intake or replace run) is running.
void InitListe(MainView& view);

}  // namespace tagfeger
