// The activity log: one line appended per call to a plain-text file named by ActivityLog::Path.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace tagfeger {

// The name of the program's log in the program folder: the product name and ".txt".
inline constexpr std::string_view kLogFileName = "Tagfeger.txt";

// The program's log. The program (the window, tagfeger-cli) owns one and hands it to whatever
// logs; tests own one whose program folder is a temporary folder. It keeps the file open between
// lines (a run logs one per file); a copy has the path and opens the file itself when it first
// writes. One object is not safe for calls from two threads at once.
class ActivityLog {
 public:
  // The log of a program whose folder is programFolder (ending with a separator): bare names
  // and the fallback "Application.log" go there. No path is set yet.
  explicit ActivityLog(std::string programFolder);
  // The same with the folder of the running program (AppFolder()).
  ActivityLog();
  ~ActivityLog();
  ActivityLog(const ActivityLog& other);
  ActivityLog& operator=(const ActivityLog& other);
  ActivityLog(ActivityLog&& other) noexcept;
  ActivityLog& operator=(ActivityLog&& other) noexcept;

  // Names the log file and appends one line to it. LogFileName, when not empty, replaces the
  // current path first: taken unchanged when it holds a path separator ("/"), else placed in
  // the program folder. When no path was ever set, the file is "Application.log" in the
  // program folder. NameOnly true stops there. Otherwise the file is opened for appending
  // (created when missing) and LogLine and CR LF are appended in one write, so the line is in
  // the file when the call returns. The file stays open for the next line as long as the path
  // stays the same and the file keeps its name; one deleted or replaced meanwhile (the log
  // deleted, an editor that saves by rename) is opened afresh by its path. LogLine is UTF-8 and
  // is written as it is. A failure of the write only loses the line; WriteError keeps the first
  // one for whoever wants to tell.
  void WriteLog(std::string_view LogLine, std::string_view LogFileName, bool NameOnly);

  // The full path of the current log file; empty until WriteLog has run once.
  [[nodiscard]] const std::string& Path() const { return path_; }
  // The errno value of the first line this log could not write, or 0.
  [[nodiscard]] int WriteError() const { return writeError_; }

 private:
  int AppendLine(std::string_view line) noexcept;
  void CloseFile() noexcept;

  std::string programFolder_;
  std::string path_;
  int writeError_ = 0;
  int fd_ = -1;           // the log file, open for appending, or -1
  std::string openPath_;  // the path fd_ was opened by
};

// The date and time of a run's start line: the locale's short date (with a four-digit year), a
// blank and the time with seconds, without a time zone; for a German locale
// "31.12.2005 23:59:58". An empty localeName (e.g. "de_DE") takes the system's locale.
[[nodiscard]] std::string LogDateTimeText(std::chrono::local_seconds when,
                                          std::string_view localeName = {});

// LogDateTimeText of the current local date and time in the system's locale.
[[nodiscard]] std::string CurrentLogDateTimeText();

}  // namespace tagfeger
