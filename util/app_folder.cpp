// The folder of the running program file, where the program keeps its own files.
#include "util/app_folder.h"

#include "util/text_routines.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <string_view>

namespace tagfeger {
namespace {

#ifdef _WIN32
std::string ExecutablePath() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) {
      buffer.resize(length);
      break;
    }
    buffer.resize(buffer.size() * 2);  // truncated: the path is longer than the buffer
  }
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, buffer.data(), static_cast<int>(buffer.size()),
                                        nullptr, 0, nullptr, nullptr);
  std::string path(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, buffer.data(), static_cast<int>(buffer.size()), path.data(),
                      bytes, nullptr, nullptr);
  return path;
}
#else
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
#endif

}  // namespace

std::string AppFolder() {
  const std::string path = ExecutablePath();
  // Windows separates with "\" but also accepts "/"; the folder ends at the last of either.
#ifdef _WIN32
  const std::size_t last = path.find_last_of("\\/");
#else
  const std::size_t last = path.find_last_of('/');
#endif
  // Without /proc (or without a module path) there is no better guess than the current folder.
  if (last == std::string::npos) return AddBackslash(".");
  // Keeping everything before the last separator and appending one gives "/" (or "C:\") for a
  // program in the root folder and never doubles the separator.
  return AddBackslash(std::string_view(path).substr(0, last));
}

}  // namespace tagfeger
