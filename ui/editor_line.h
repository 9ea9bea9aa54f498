// How the common text editors are told to open a file at a line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tagfeger {

// `command` (a program and its arguments, one of which is exactly `path`) changed so that the
// program opens the file at `line` (1-based), for the editors whose way of taking a line is
// known by the name of their program (without its folder):
//   "+N" before the file: gedit, gnome-text-editor, pluma, xed, geany, vi, vim, nvim, gvim,
//       nano, emacs, emacsclient;
//   "-l N" before the file: kate, kwrite;
//   "--line N" before the file: mousepad;
//   "-g FILE:N" in place of the file: code, codium, code-oss.
// Any other program, a line below 1, or a command without `path` among its arguments comes back
// unchanged: the file is opened at its start. The line is an argument of its own, never parsed
// by a shell.
[[nodiscard]] std::vector<std::string> CommandAtLine(std::vector<std::string> command,
                                                     const std::string& path, std::int64_t line);

}  // namespace tagfeger
