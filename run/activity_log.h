// The activity log: one line appended per call to a plain-text file named by LogFilePath.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace tagfeger {

// Names the log file and appends one line to it. LogFileName, when not empty, replaces the
// current log path first: taken unchanged when it holds a path separator ("/"),
// else placed in the program folder (AppFolder). When no path was ever set, the file
// is "Application.log" in the program folder. NameOnly true stops there. Otherwise the file is
// opened for appending (created when missing), LogLine and CR LF are written, and it is closed
// again, so the line is on disk when the call returns. LogLine is UTF-8 and is written as it
// is. Every failure of the write is swallowed: the line
// is lost and nothing is reported. User-interface thread only.
void WriteLog(std::string_view LogLine, std::string_view LogFileName, bool NameOnly);

// The name of the program's log in the program folder: the product name and ".txt".
inline constexpr std::string_view kLogFileName = "Tagfeger.txt";

// The full path of the current log file; empty until WriteLog has run once.
[[nodiscard]] std::string LogFilePath();

// The date and time of a run's start line: the locale's short date (with a four-digit year), a
// blank and the time with seconds, without a time zone; for a German locale
// "31.12.2005 23:59:58". An empty localeName (e.g. "de_DE") takes the system's locale.
[[nodiscard]] std::string LogDateTimeText(std::chrono::local_seconds when,
                                          std::string_view localeName = {});

// LogDateTimeText of the current local date and time in the system's locale.
[[nodiscard]] std::string CurrentLogDateTimeText();

// Tests only: forgets the log path, as at program start.
void ResetLogFilePathForTesting();

// Tests only: the folder used instead of AppFolder() for relative names and the fallback name;
// it must end with a separator. An empty folder restores AppFolder().
void SetLogProgramFolderForTesting(std::string folder);

}  // namespace tagfeger
