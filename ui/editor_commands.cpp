// Starting the editor on the log or the options file, and deleting the log.
#include "ui/editor_commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string_view>

#include "filelist/extension_filter.h"
#include "filelist/path_text.h"
#include "ui/desktop_open.h"
#include "ui/display_text.h"
#include "ui/window_texts.h"
#include "util/file_text.h"
#include "util/text_routines.h"
#include "util/write_fully.h"

namespace tagfeger {
namespace {

void ShowPathMessage(MainView& view, std::string_view before, const std::string& path,
                     std::string_view after, MessageIcon icon) {
  std::string text(before);
  text.append(DisplayPath(path)).append(after);
  (void)view.ShowMessageBox(text, {}, ButtonSet::Ok, icon);
}

// What became of starting the editor on path, said where the user needs to know.
void TellEditorStart(MainView& view, const std::string& path, EditorStart start) {
  switch (start) {
    case EditorStart::Started:
      return;
    case EditorStart::NotStarted:
      ShowPathMessage(view, messages::kEditorFailedBefore, path, messages::kEditorFailedAfter,
                      MessageIcon::Critical);
      return;
    case EditorStart::NoEditor:
      ShowPathMessage(view, messages::kNoEditorBefore, path, messages::kNoEditorAfter,
                      MessageIcon::Critical);
      return;
  }
}

}  // namespace

void OpenFileInEditor(MainView& view, const std::string& path, const EditorLauncher& startEditor) {
  TellEditorStart(view, path, startEditor(path));
}

void OpenFileInEditorAtLine(MainView& view, const std::string& path, std::int64_t line,
                            const EditorAtLineLauncher& startEditor) {
  TellEditorStart(view, path, startEditor(path, line));
}

namespace {

bool IsFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Writes content to a new file at path (never over an existing one), readable by all as the
// umask allows.
FileStatus CreateFileWith(const std::string& path, std::string_view content) {
  errno = 0;
  if (!CreateFolderOf(path)) return FileStatus::Failure(errno != 0 ? errno : ENOTDIR, path);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return FileStatus::Failure(errno, path);
  if (const int error = WriteFully(fd, content); error != 0) {
    ::close(fd);
    ::unlink(path.c_str());
    return FileStatus::Failure(error, path);
  }
  if (::close(fd) != 0) return FileStatus::Failure(errno, path);
  return FileStatus::Success();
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
  if (!IsFile(path)) {
    ShowPathMessage(view, messages::kNoLogYetBefore, path, messages::kNoLogYetAfter,
                    MessageIcon::Information);
    return;
  }
  OpenFileInEditor(view, path, startEditor);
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

void OpenOptionsInEditor(MainView& view, const FilePlaces& places,
                         const EditorLauncher& startEditor) {
  const std::string& path = places.optionsFile;
  if (!IsFile(path)) {
    std::optional<std::string> content;
    if (!places.systemOptionsFile.empty()) content = ReadFileText(places.systemOptionsFile);
    if (const FileStatus created = CreateFileWith(path, content.value_or(DefaultOptionsText()));
        !created.Ok()) {
      // The system's error text ends the message: translated as a pattern, filled in after.
      const std::string pattern = std::string(messages::kOptionsNotCreatedBefore) + "%1" +
                                  std::string(messages::kOptionsNotCreatedAfter) + "%2";
      (void)view.ShowMessageBox(
          DisplayPattern(pattern, {DisplayPath(path), created.ErrorText()}).toStdString(), {},
          ButtonSet::Ok, MessageIcon::Critical);
      return;
    }
  }
  OpenFileInEditor(view, path, startEditor);
}

}  // namespace tagfeger
