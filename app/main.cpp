// tagfeger: the program with its window. Starts the main window and runs the event loop.
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <cstdio>
#include <cstdlib>

#include "ui/command_line_paths.h"
#include "ui/form1.h"
#include "ui/translation.h"
#include "util/app_folder.h"

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Without a desktop session Qt would abort with a message about platform plugins; say what
// to use instead.
bool HasDisplay() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("QT_QPA_PLATFORM"); }

}  // namespace

int main(int argc, char* argv[]) {
  if (!HasDisplay()) {
    std::fputs(
        "tagfeger: no desktop session to show the window in (neither DISPLAY nor "
        "WAYLAND_DISPLAY is set).\n"
        "Use the command-line program instead: tagfeger-cli --help\n",
        stderr);
    return 2;
  }
  QApplication app(argc, argv);
  // English unless the desktop speaks German; the captions are read as the window is built.
  (void)tagfeger::InstallTranslation(app, QLocale::system(), tagfeger::AppFolder());
  tagfeger::Form1 window;
  window.Load();
  // Files and folders to open ("Open with Tagfeger"): taken in as a drop, now that the window
  // is shown.
  window.TakeInPaths(
      tagfeger::PathsFromArguments(QApplication::arguments().mid(1), QDir::currentPath()));
  return QApplication::exec();
}
