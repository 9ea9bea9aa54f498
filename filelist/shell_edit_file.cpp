// Handing a file to the desktop's editor: ShellExecute on Windows, xdg-open elsewhere.
#include "filelist/list_commands.h"

#ifdef _WIN32
#include <shellapi.h>
#include <windows.h>

#include "filelist/native_path.h"
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tagfeger {

#ifdef _WIN32

void ShellEditFile(const std::string& path) {
  // The result is not examined: the shell reports its own failures, such as a type without an
  // "Edit" command.
  ShellExecuteW(GetDesktopWindow(), L"edit", WidePath(path).c_str(), nullptr, nullptr,
                SW_SHOWDEFAULT);
}

#else

void ShellEditFile(const std::string& path) {
  // A relative path starting with "-" would read as an option, one holding ":" as an address.
  const std::string argument = path.starts_with('/') ? path : "./" + path;
  // Everything the child needs is prepared before fork: between fork and exec only
  // async-signal-safe calls are allowed.
  char program[] = "xdg-open";
  char* const arguments[] = {program, const_cast<char*>(argument.c_str()), nullptr};
  const pid_t child = fork();
  if (child == 0) {
    // The grandchild runs the opener; the child ends at once, so the opener is reparented and
    // this process never collects it or waits for the editor.
    if (fork() == 0) {
      execvp(program, arguments);
      _exit(127);
    }
    _exit(0);
  }
  // A failing fork or opener is left to the desktop to report; the program shows nothing.
  if (child > 0) waitpid(child, nullptr, 0);
}

#endif

}  // namespace tagfeger
