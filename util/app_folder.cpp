// The folder of the running program file, and the places of the program's own files.
#include "util/app_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "util/path_parts.h"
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

constexpr std::string_view kOwnFolder = "tagfeger";
constexpr std::string_view kOptionsName = "options.ini";
constexpr std::string_view kLogName = "Tagfeger.txt";

bool Exists(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

std::string WithoutTrailingSeparators(std::string_view folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
  return std::string(folder);
}

std::string HomeFolder(const EnvironmentReader& environment) {
  const char* home = environment("HOME");
  if (home != nullptr && *home == '/') return WithoutTrailingSeparators(home);
  if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
    return WithoutTrailingSeparators(user->pw_dir);
  }
  return "/";
}

// The desktop's rule for its base folders: a variable that is unset, empty or not absolute
// counts as unset.
std::string BaseFolder(const EnvironmentReader& environment, const char* name,
                       const std::string& fallback) {
  const char* value = environment(name);
  if (value != nullptr && *value == '/') return WithoutTrailingSeparators(value);
  return fallback;
}

// The first absolute entry of a ":"-separated list such as XDG_CONFIG_DIRS.
std::string FirstBaseFolder(const EnvironmentReader& environment, const char* name,
                            const std::string& fallback) {
  const char* value = environment(name);
  std::string_view list = value != nullptr ? value : "";
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string_view entry = list.substr(0, colon);
    if (entry.starts_with('/')) return WithoutTrailingSeparators(entry);
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return fallback;
}

std::string Joined(const std::string& folder, std::string_view name) {
  std::string path = folder == "/" ? std::string() : folder;
  return path.append("/").append(kOwnFolder).append("/").append(name);
}

bool WritableFolder(std::string_view folder) {
  return ::access(std::string(folder).c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::string FilePlaces::LogFolder() const { return AddBackslash(FolderOf(logFile)); }

std::string FilePlaces::OptionsFileToRead() const {
  if (Exists(optionsFile)) return optionsFile;
  if (!systemOptionsFile.empty() && Exists(systemOptionsFile)) return systemOptionsFile;
  return optionsFile;
}

FilePlaces FindFilePlaces(std::string_view programFolder, std::string_view installedBinFolder,
                          const EnvironmentReader& environment) {
  FilePlaces places;
  const std::string folder = WithoutTrailingSeparators(programFolder);
  if (folder != WithoutTrailingSeparators(installedBinFolder) && WritableFolder(folder)) {
    places.optionsFile = std::string(programFolder).append(kOptionsName);
    places.logFile = std::string(programFolder).append(kLogName);
    return places;
  }
  places.portable = false;
  const std::string home = HomeFolder(environment);
  places.optionsFile =
      Joined(BaseFolder(environment, "XDG_CONFIG_HOME", home + "/.config"), kOptionsName);
  places.systemOptionsFile =
      Joined(FirstBaseFolder(environment, "XDG_CONFIG_DIRS", "/etc/xdg"), kOptionsName);
  places.logFile =
      Joined(BaseFolder(environment, "XDG_STATE_HOME", home + "/.local/state"), kLogName);
  return places;
}

FilePlaces FindFilePlaces(std::string_view programFolder) {
  return FindFilePlaces(programFolder, TAGFEGER_INSTALLED_BIN_FOLDER,
                        [](const char* name) { return std::getenv(name); });
}

FilePlaces FindFilePlaces() { return FindFilePlaces(AppFolder()); }

bool CreateFolderOf(std::string_view file) {
  const std::string folder(FolderOf(file));
  if (folder == "." || folder == "/") return true;
  struct stat status {};
  if (::stat(folder.c_str(), &status) == 0) return S_ISDIR(status.st_mode);
  if (!CreateFolderOf(folder)) return false;
  return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string AppFolder() {
  // Without /proc the path is empty, and its folder the current one: there is no better guess.
  // The folder with one separator appended gives "/" for a program in the root folder and
  // never doubles the separator.
  return AddBackslash(FolderOf(ExecutablePath()));
}

}  // namespace tagfeger
