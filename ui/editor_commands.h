// The log and options commands: opening the activity log or the options file in a text
// editor, and deleting the activity log.
#pragma once

#include <functional>
#include <string>

#include "filelist/main_view.h"
#include "run/activity_log.h"
#include "ui/desktop_open.h"
#include "util/file_status.h"

namespace tagfeger {

// Starts an editor on path without waiting for it; false when it could not be started.
using EditorLauncher = std::function<bool(const std::string& path)>;

// Removes the file at path, clearing read-only, hidden and system attributes first where the
// platform has them. A missing file, a folder or a file in use fails.
[[nodiscard]] FileStatus DeleteFileClearingAttributes(const std::string& path);

// Opens log.Path() (or the bare name "Application.log" when no log was named yet) in the
// editor; when the editor cannot be started, says so in a message box.
void OpenLogInEditor(MainView& view, const ActivityLog& log,
                     const EditorLauncher& startEditor = OpenWithDesktop);

// Deletes log.Path(); with ask set, only after the Yes/No question is answered Yes. A failure
// shows one message naming the path.
void DeleteLogFile(MainView& view, const ActivityLog& log, bool ask);

// Opens optionsFile (the user's, FilePlaces::optionsFile) in the editor, whether it exists or
// not; when the editor cannot be started, says so in a message box.
void OpenOptionsInEditor(MainView& view, const std::string& optionsFile,
                         const EditorLauncher& startEditor = OpenWithDesktop);

}  // namespace tagfeger
