// The seam through which long operations show how they are doing: progress, panels, pointer.
#pragma once

#include <cstdint>
#include <string_view>

namespace tagfeger {

// The panels of the status bar that the logic writes.
inline constexpr int kCountPanel = 1;    // number of rows, "<n> Dateien"
inline constexpr int kMessagePanel = 2;  // progress and result texts

// Told of a long operation's progress; it decides nothing. Served by the window's progress bar,
// status bar and pointer, by tagfeger-cli's progress line, by tests with a record.
class RunObserver {
 public:
  virtual ~RunObserver() = default;
  virtual void SetProgressRange(std::int64_t minimum, std::int64_t maximum) = 0;
  virtual void SetProgressValue(std::int64_t value) = 0;  // 0 empties the bar
  // panel is kCountPanel or kMessagePanel; the text replaces the panel's text unchanged.
  virtual void SetPanelText(int panel, std::string_view text) = 0;
  virtual void SetBusyCursor(bool busy) = 0;
  // Handles pending input and paint events; other commands of the window may run inside.
  virtual void YieldToEvents() = 0;
};

}  // namespace tagfeger
