// The terminal progress bar of tagfeger-cli.
#include "cli/progress_bar.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

#include "cli/fd_io.h"
#include "filelist/path_text.h"

namespace tagfeger::cli {
namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr std::size_t kBarCells = 20;
constexpr std::size_t kDefaultColumns = 80;

bool IsTerminal(int fd) { return ::isatty(fd) != 0; }

std::size_t TerminalColumns(int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return kDefaultColumns;
}

// Characters of UTF-8 text, as the terminal will show them (wide characters count as one).
std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

ProgressBar::ProgressBar(int fd) : fd_(fd), terminal_(IsTerminal(fd)) {}

void ProgressBar::SetRange(std::int64_t maximum) {
  maximum_ = maximum;
  Refresh();
}

void ProgressBar::SetValue(std::int64_t value) {
  value_ = value;
  if (!Visible()) {
    Clear();
    return;
  }
  Refresh();
}

void ProgressBar::SetLabel(std::string_view label) {
  label_.assign(label);
  // A file name may hold a line break or an escape, which would tear the bar apart.
  std::replace_if(
      label_.begin(), label_.end(),
      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
  Refresh();
}

void ProgressBar::Refresh() {
  if (!terminal_ || !Visible()) return;
  const auto now = std::chrono::steady_clock::now();
  if (shown_ && now - lastDraw_ < kRedrawInterval) return;
  lastDraw_ = now;
  Draw();
}

void ProgressBar::Clear() {
  if (!shown_) return;
  shown_ = false;
  // Blanks instead of an erase sequence: every terminal understands them.
  const std::string blank = "\r" + std::string(TerminalColumns(fd_) - 1, ' ') + "\r";
  (void)WriteAllToFd(fd_, blank);  // a failing terminal only loses the picture
}

std::string ProgressBar::Line() const {
  const auto filled =
      static_cast<std::size_t>(value_ * static_cast<std::int64_t>(kBarCells) / maximum_);
  std::string line = "[" + std::string(filled, '#') + std::string(kBarCells - filled, '-') + "] " +
                     std::to_string(value_) + "/" + std::to_string(maximum_);
  if (!label_.empty()) line += "  " + label_;
  // One column stays free, so that the cursor never wraps to a new line.
  const std::size_t columns = TerminalColumns(fd_) - 1;
  if (CharacterCount(line) > columns) line.resize(Utf8PrefixBytes(line, columns));
  return line;
}

void ProgressBar::Draw() {
  const std::string line = Line();
  std::string text = "\r" + line;
  // Blanks over what is left of a longer earlier line.
  const std::size_t columns = TerminalColumns(fd_) - 1;
  text += std::string(columns - std::min(columns, CharacterCount(line)), ' ');
  shown_ = true;
  (void)WriteAllToFd(fd_, text);
}

}  // namespace tagfeger::cli
