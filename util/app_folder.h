// The folder of the running program file, and where the program keeps its own files: next to
// itself in a portable copy, else where the desktop expects them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tagfeger {

// The full path of the folder that holds the running executable, ending with exactly one
// kPathSeparator (also for a program in the root folder), in native bytes, with symbolic links
// to the executable resolved. Should the system not report the
// executable's path, the current folder "." is used instead ("./"). Never fails.
[[nodiscard]] std::string AppFolder();

// Where the window and tagfeger-cli read their options and write their log.
struct FilePlaces {
  // True for a portable copy: everything next to the program.
  bool portable = true;
  // The options file that "&Opt. öffnen" opens (and creates) and that is read when it exists.
  std::string optionsFile;
  // Read instead when optionsFile does not exist: the system-wide default; empty when portable.
  std::string systemOptionsFile;
  // The log file; its folder may not exist yet (see CreateFolderOf).
  std::string logFile;

  // optionsFile when it exists, else systemOptionsFile when that exists, else optionsFile.
  [[nodiscard]] std::string OptionsFileToRead() const;
  // The folder of logFile, ending with a separator: where a log named only by its file name
  // goes (ActivityLog's program folder).
  [[nodiscard]] std::string LogFolder() const;
  // The folder of the runs' undo journals, beside the log, ending with a separator.
  [[nodiscard]] std::string RunsFolder() const { return LogFolder() + "runs/"; }
};

// Reads an environment variable; null when it is not set.
using EnvironmentReader = std::function<const char*(const char* name)>;

// The one rule for where the program's files live. programFolder (ending with a separator)
// holds them when the current user may write into it and it is not installedBinFolder, the
// folder the program is installed to (there even root keeps out of it): options.ini and
// Tagfeger.txt next to the program. Otherwise the desktop's places:
// $XDG_CONFIG_HOME/tagfeger/options.ini with the first $XDG_CONFIG_DIRS entry's
// tagfeger/options.ini as the system default, and $XDG_STATE_HOME/tagfeger/Tagfeger.txt. Unset,
// empty or relative variables take their defaults: ~/.config, /etc/xdg and ~/.local/state, with
// ~ from $HOME (or the user database).
[[nodiscard]] FilePlaces FindFilePlaces(std::string_view programFolder,
                                        std::string_view installedBinFolder,
                                        const EnvironmentReader& environment);
// The same with the folder this build installs to and the process's environment, for
// programFolder or the running program's AppFolder().
[[nodiscard]] FilePlaces FindFilePlaces(std::string_view programFolder);
[[nodiscard]] FilePlaces FindFilePlaces();

// Creates the folder that is to hold file, with its parents, readable only by the user (as
// the desktop's places want). False when it does not exist afterwards.
bool CreateFolderOf(std::string_view file);

}  // namespace tagfeger
