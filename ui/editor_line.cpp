// The line options of the text editors a desktop is likely to name.
#include "ui/editor_line.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "util/path_parts.h"

namespace tagfeger {
namespace {

// How a program takes its line: None leaves the command as it is, and each other style puts the
// number in its own argument or arguments before the file, or joins it to the file.
enum class LineStyle : std::uint8_t { None, Plus, DashL, DashDashLine, GotoColon };

struct KnownEditor {
  std::string_view program;
  LineStyle style;
};

// The table is searched by exact, case-sensitive name, so "Kate" or "vim.basic" match nothing and
// get LineStyle::None.
constexpr std::array<KnownEditor, 17> kKnownEditors = {{
    {"gedit", LineStyle::Plus},
    {"gnome-text-editor", LineStyle::Plus},
    {"pluma", LineStyle::Plus},
    {"xed", LineStyle::Plus},
    {"geany", LineStyle::Plus},
    {"vi", LineStyle::Plus},
    {"vim", LineStyle::Plus},
    {"nvim", LineStyle::Plus},
    {"gvim", LineStyle::Plus},
    {"nano", LineStyle::Plus},
    {"emacs", LineStyle::Plus},
    {"emacsclient", LineStyle::Plus},
    {"kate", LineStyle::DashL},
    {"kwrite", LineStyle::DashL},
    {"mousepad", LineStyle::DashDashLine},
    {"code", LineStyle::GotoColon},
    {"codium", LineStyle::GotoColon},
}};

LineStyle StyleOf(std::string_view program) {
  // The program is compared by its name alone, so a command starting "/usr/bin/vim" counts as vim.
  program = NameOf(program);
  // Code - OSS installs itself as code-oss; it takes what code takes.
  if (program == "code-oss") return LineStyle::GotoColon;
  for (const KnownEditor& editor : kKnownEditors) {
    if (editor.program == program) return editor.style;
  }
  return LineStyle::None;
}

}  // namespace

std::vector<std::string> CommandAtLine(std::vector<std::string> command, const std::string& path,
                                       std::int64_t line) {
  // Without a line to go to, or without a program, there is nothing to change.
  if (line < 1 || command.empty()) return command;
  const LineStyle style = StyleOf(command.front());
  // The search starts after the program, so the program itself is never taken for the file; with
  // the path given twice, the first argument that equals it is used.
  const auto file = std::find(command.begin() + 1, command.end(), path);
  if (style == LineStyle::None || file == command.end()) return command;
  const std::string number = std::to_string(line);
  switch (style) {
    case LineStyle::Plus:
      command.insert(file, "+" + number);
      break;
    case LineStyle::DashL:
      command.insert(file, {"-l", number});
      break;
    case LineStyle::DashDashLine:
      command.insert(file, {"--line", number});
      break;
    case LineStyle::GotoColon:
      *file += ":" + number;
      command.insert(file, "-g");
      break;
    case LineStyle::None:
      break;
  }
  return command;
}

}  // namespace tagfeger
