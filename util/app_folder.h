// The folder of the running program file, where the program keeps its own files.
#pragma once

#include <string>

namespace tagfeger {

// The full path of the folder that holds the running executable, ending with exactly one
// kPathSeparator (also for a program in the root folder), in native bytes, with symbolic links
// to the executable resolved. Should the system not report the
// executable's path, the current folder "." is used instead ("./"). Never fails.
[[nodiscard]] std::string AppFolder();

}  // namespace tagfeger
