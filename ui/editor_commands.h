// The log and options commands: opening the activity log or the options file in a text
// editor, and deleting the activity log.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "filelist/main_view.h"
#include "run/activity_log.h"
#include "ui/desktop_open.h"
#include "util/app_folder.h"
#include "util/file_status.h"

namespace tagfeger {

// Starts a text editor on path without waiting for it, and says how that went.
using EditorLauncher = std::function<EditorStart(const std::string& path)>;

// Opens path in the editor; when no editor can be started, a message box says why.
void OpenFileInEditor(MainView& view, const std::string& path,
                      const EditorLauncher& startEditor = OpenInTextEditor);

// Starts a text editor on path at a 1-based line (0: none) without waiting for it.
using EditorAtLineLauncher = std::function<EditorStart(const std::string& path, std::int64_t line)>;

// Opens path in the editor at `line`, as far as the editor takes a line; when no editor can be
// started, the same message box as OpenFileInEditor's says why.
void OpenFileInEditorAtLine(MainView& view, const std::string& path, std::int64_t line,
                            const EditorAtLineLauncher& startEditor = OpenInTextEditorAtLine);

// Removes the file at path, clearing read-only, hidden and system attributes first where the
// platform has them. A missing file, a folder or a file in use fails.
[[nodiscard]] FileStatus DeleteFileClearingAttributes(const std::string& path);

// Opens log.Path() (or the bare name "Application.log" when no log was named yet) in the
// editor. A log that is not there yet is not opened: a message says that no run has been
// logged. When no editor can be started, a message box says why.
void OpenLogInEditor(MainView& view, const ActivityLog& log,
                     const EditorLauncher& startEditor = OpenInTextEditor);

// Deletes log.Path(); with ask set, only after the Yes/No question is answered Yes. A failure
// shows one message naming the path.
void DeleteLogFile(MainView& view, const ActivityLog& log, bool ask);

// Opens the user's options file (places.optionsFile) in the editor. When it is missing it is
// created first, with its folder: as a copy of the system default (places.systemOptionsFile)
// when there is one, else with DefaultOptionsText(). A file that cannot be created, and an
// editor that cannot be started, are reported in a message box.
void OpenOptionsInEditor(MainView& view, const FilePlaces& places,
                         const EditorLauncher& startEditor = OpenInTextEditor);

}  // namespace tagfeger
