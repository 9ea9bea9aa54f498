// Handing a file to the desktop's editor through xdg-open.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string_view>

#include "filelist/list_commands.h"

namespace tagfeger {

namespace {

// The full path of program found along PATH, or empty. Looked up before fork, since the
// child may only make async-signal-safe calls and the PATH search of execvp is not one.
std::string FindProgram(std::string_view program) {
  const char* searchPath = std::getenv("PATH");
  std::string_view folders =
      searchPath != nullptr && *searchPath != '\0' ? searchPath : "/usr/bin:/bin";
  while (!folders.empty()) {
    const std::size_t colon = folders.find(':');
    std::string candidate(folders.substr(0, colon));
    candidate.append("/").append(program);
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    folders.remove_prefix(colon == std::string_view::npos ? folders.size() : colon + 1);
  }
  return {};
}

}  // namespace

void ShellEditFile(const std::string& path) {
  // The desktop shows its own message when nothing can open the file, so the program stays
  // silent here, and so it does when no opener is installed or fork fails.
  const std::string opener = FindProgram("xdg-open");
  if (opener.empty()) return;
  // A relative path starting with "-" would read as an option, one holding ":" as an address.
  const std::string argument = path.starts_with('/') ? path : "./" + path;
  const std::array<char*, 3> arguments = {const_cast<char*>(opener.c_str()),
                                          const_cast<char*>(argument.c_str()), nullptr};
  const pid_t child = fork();
  if (child == 0) {
    // The grandchild runs the opener; the child ends at once, so the opener is reparented and
    // this process neither collects it later nor waits for the editor.
    if (fork() == 0) {
      execv(arguments[0], arguments.data());
      _exit(127);
    }
    _exit(0);
  }
  if (child > 0) waitpid(child, nullptr, 0);
}

}  // namespace tagfeger
