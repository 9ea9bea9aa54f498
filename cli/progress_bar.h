// A one-line progress bar on a terminal, redrawn in place and cleared before other output.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace tagfeger::cli {

// Draws "[#####-----]  12/40  label" on the last line of a terminal. When the descriptor is no
// terminal (a file, a pipe) every call does nothing, so logs and captured output never hold
// the bar. Redraws at most ten times a second, however often the value changes.
class ProgressBar {
 public:
  explicit ProgressBar(int fd);

  [[nodiscard]] bool Active() const { return terminal_; }

  void SetRange(std::int64_t maximum);
  // 0 (or a value outside 1..maximum) hides the bar.
  void SetValue(std::int64_t value);
  // Text shown after the numbers, cut to the terminal's width.
  void SetLabel(std::string_view label);
  // Redraws when the last drawing is old enough; for calls made while the work goes on.
  void Refresh();
  // Removes the bar from the screen, so that a line can be written; the next Refresh or
  // SetValue draws it again.
  void Clear();

 private:
  [[nodiscard]] bool Visible() const { return maximum_ > 0 && value_ > 0 && value_ <= maximum_; }
  void Draw();
  [[nodiscard]] std::string Line() const;

  int fd_;
  bool terminal_;
  bool shown_ = false;
  std::int64_t maximum_ = 0;
  std::int64_t value_ = 0;
  std::string label_;
  std::chrono::steady_clock::time_point lastDraw_{};
};

}  // namespace tagfeger::cli
