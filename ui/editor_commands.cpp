// Starting the editor on the log or the options file, and deleting the log.
#include "ui/editor_commands.h"

#include <unistd.h>

#include <cerrno>

#include "filelist/path_text.h"
#include "ui/desktop_open.h"
#include "ui/window_texts.h"
#include "util/text_routines.h"

namespace tagfeger {
namespace {

void OpenInEditor(MainView& view, const std::string& path, const EditorLauncher& startEditor) {
  if (startEditor(path)) return;
  std::string text(messages::kEditorFailedBefore);
  text.append(DisplayPath(path)).append(messages::kEditorFailedAfter);
  (void)view.ShowMessageBox(text, {}, ButtonSet::Ok, MessageIcon::Critical);
}

}  // namespace

FileStatus DeleteFileClearingAttributes(const std::string& path) {
  // Linux has no read-only or hidden attribute that would keep a file from being removed;
  // whether it may be removed is up to its folder. unlink, unlike remove, never takes away a
  // folder that happens to bear the log's name.
  if (unlink(path.c_str()) != 0) return FileStatus::Failure(errno, path);
  return FileStatus::Success();
}

void OpenLogInEditor(MainView& view, const ActivityLog& log, const EditorLauncher& startEditor) {
  const std::string& logPath = log.Path();
  const std::string path = IIfStr(messages::kFallbackLogName, logPath.empty() ? 1 : 0, logPath);
  OpenInEditor(view, path, startEditor);
}

void DeleteLogFile(MainView& view, const ActivityLog& log, bool ask) {
  if (ask && view.ShowMessageBox(messages::kDeleteLogQuestion, {}, ButtonSet::YesNo,
                                 MessageIcon::Question) != ButtonPressed::Yes) {
    return;
  }
  const std::string& path = log.Path();
  if (DeleteFileClearingAttributes(path).Ok()) return;
  std::string text(messages::kDeleteFailedBefore);
  text.append(DisplayPath(path)).append(messages::kDeleteFailedAfter);
  (void)view.ShowMessageBox(text, {}, ButtonSet::Ok, MessageIcon::Critical);
}

void OpenOptionsInEditor(MainView& view, const std::string& optionsFile,
                         const EditorLauncher& startEditor) {
  OpenInEditor(view, optionsFile, startEditor);
}

}  // namespace tagfeger
