// The folder of the running program file, where the program keeps its own files.
#include "util/app_folder.h"

#include <unistd.h>

#include <string_view>

#include "util/text_routines.h"

namespace tagfeger {
namespace {

std::string ExecutablePath() {
  std::string buffer(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < buffer.size()) {
      buffer.resize(static_cast<std::size_t>(length));
      return buffer;
    }
    buffer.resize(buffer.size() * 2);  // readlink truncates silently: try a larger buffer
  }
}

}  // namespace

std::string AppFolder() {
  const std::string path = ExecutablePath();
  const std::size_t last = path.find_last_of('/');
  // Without /proc there is no better guess than the current folder.
  if (last == std::string::npos) return AddBackslash(".");
  // Keeping everything before the last separator and appending one gives "/" for a program in
  // the root folder and never doubles the separator.
  return AddBackslash(std::string_view(path).substr(0, last));
}

}  // namespace tagfeger
