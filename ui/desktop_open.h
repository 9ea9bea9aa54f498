// Handing a local file to the desktop: to the application for its type, or to the user's text
// editor, without a shell in between.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tagfeger {

// Starts xdg-open, the desktop's opener, detached, with path (native bytes) as its one
// argument; a path starting with "-" is passed as "./-..." so that it cannot read as an
// option. Returns false when the opener could not be started (not installed); what the opener
// then does, and any message it shows, is the desktop's.
[[nodiscard]] bool OpenWithDesktop(const std::string& path);

// How handing a file to a text editor ended.
enum class EditorStart : std::uint8_t {
  Started = 0,     // an editor was started on the file
  NotStarted = 1,  // an editor was found, but it could not be started
  NoEditor = 2     // the desktop names no text editor, and neither VISUAL nor EDITOR is set
};

// The command line of a desktop entry's Exec value for one file: the value split into
// arguments as desktop entries quote them ("..." with \-escapes), %f %F %u %U replaced by path
// (at most once), other field codes dropped, "%%" kept as "%"; path appended when the value
// has no file field. Empty for an empty value.
[[nodiscard]] std::vector<std::string> DesktopEntryCommand(const std::string& exec,
                                                           const std::string& path);

// Starts the user's text editor on path (native bytes), detached: the application the desktop
// has for text/plain (xdg-mime, then its desktop entry in the XDG data folders, in a terminal
// when the entry asks for one); without one, $VISUAL or else $EDITOR in a terminal
// ($TERMINAL, x-terminal-emulator or xterm).
[[nodiscard]] EditorStart OpenInTextEditor(const std::string& path);

// The same at `line` (1-based) where the editor takes a line: the desktop's editor with its
// own line option when CommandAtLine (ui/editor_line.h) knows it by its program's name, else on
// the file alone; $VISUAL or $EDITOR as "EDITOR +N FILE". The path and the line are arguments
// of their own. A line below 1 opens the file as OpenInTextEditor does.
[[nodiscard]] EditorStart OpenInTextEditorAtLine(const std::string& path, std::int64_t line);

// Starts the user's web browser on path (native bytes), detached: the desktop's default web
// browser (xdg-settings), else x-www-browser, else the desktop's opener for the file's type.
// False when nothing could be started.
[[nodiscard]] bool OpenInWebBrowser(const std::string& path);

}  // namespace tagfeger
