// The activity log: one line appended per call to a plain-text file named by ActivityLog::Path.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace tagfeger {

// The name of the program's log in the program folder: the product name and ".txt".
inline constexpr std::string_view kLogFileName = "Tagfeger.txt";

// The program's log. The program (the window, tagfeger-cli) owns one and hands it to whatever
// logs; tests own one whose program folder is a temporary folder. Holds only its path, so it is
// cheap to copy; one object is not safe for calls from two threads at once.
class ActivityLog {
 public:
  // The log of a program whose folder is programFolder (ending with a separator): bare names
  // and the fallback "Application.log" go there. No path is set yet.
  explicit ActivityLog(std::string programFolder);
  // The same with the folder of the running program (AppFolder()).
  ActivityLog();

  // Names the log file and appends one line to it. LogFileName, when not empty, replaces the
  // current path first: taken unchanged when it holds a path separator ("/"), else placed in
  // the program folder. When no path was ever set, the file is "Application.log" in the
  // program folder. NameOnly true stops there. Otherwise the file is opened for appending
  // (created when missing), LogLine and CR LF are written, and it is closed again, so the line
  // is on disk when the call returns. LogLine is UTF-8 and is written as it is. A failure of the
  // write only loses the line; WriteError keeps the first one for whoever wants to tell.
  void WriteLog(std::string_view LogLine, std::string_view LogFileName, bool NameOnly);

  // The full path of the current log file; empty until WriteLog has run once.
  [[nodiscard]] const std::string& Path() const { return path_; }
  // The errno value of the first line this log could not write, or 0.
  [[nodiscard]] int WriteError() const { return writeError_; }

 private:
  std::string programFolder_;
  std::string path_;
  int writeError_ = 0;
};

// The date and time of a run's start line: the locale's short date (with a four-digit year), a
// blank and the time with seconds, without a time zone; for a German locale
// "31.12.2005 23:59:58". An empty localeName (e.g. "de_DE") takes the system's locale.
[[nodiscard]] std::string LogDateTimeText(std::chrono::local_seconds when,
                                          std::string_view localeName = {});

// LogDateTimeText of the current local date and time in the system's locale.
[[nodiscard]] std::string CurrentLogDateTimeText();

}  // namespace tagfeger
