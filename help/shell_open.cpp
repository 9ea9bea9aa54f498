// The desktop hand-over of files and addresses, replaceable for tests.
#include "help/shell_open.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

#ifdef _WIN32
#include <windows.h>
// windows.h must come first: shellapi.h relies on its types.
#include <shellapi.h>
#endif

namespace tagfeger {
namespace {

ShellOpener& CurrentOpener() {
  static ShellOpener opener = DesktopShellOpen;
  return opener;
}

#ifndef _WIN32
// An address names its scheme before a colon ("https:", "mailto:"); a local path does not
// (a relative path holding a colon is read as a path only when it starts with "/" or ".").
bool IsAddress(std::string_view target) {
  const std::size_t colon = target.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  for (std::size_t i = 0; i < colon; ++i) {
    const char c = target[i];
    const bool schemeChar = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
    if (!schemeChar) return false;
  }
  return true;
}
#endif

}  // namespace

void ShellOpen(std::string_view target, std::int16_t showMode) {
  CurrentOpener()(std::string(target), showMode == 0 ? kShowNormal : showMode);
}

#ifdef _WIN32

void DesktopShellOpen(const std::string& target, std::int16_t showMode) {
  const std::wstring wide = QString::fromUtf8(target).toStdWString();
  // The result is not examined: a target without a registered program is the shell's to
  // report, and the command ends silently.
  ShellExecuteW(GetDesktopWindow(), L"open", wide.c_str(), nullptr, nullptr, showMode);
}

#else

void DesktopShellOpen(const std::string& target, std::int16_t /*showMode*/) {
  // Addresses are built unencoded (blanks and parentheses in a mail subject); TolerantMode
  // encodes them only as far as the handed-over URL needs. Paths are native bytes.
  const QUrl url = IsAddress(target)
                       ? QUrl(QString::fromUtf8(target), QUrl::TolerantMode)
                       : QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(target)));
  // Silent on failure, as the desktop reports its own problems.
  (void)QDesktopServices::openUrl(url);
}

#endif

ShellOpener SetShellOpener(ShellOpener opener) {
  ShellOpener previous = std::move(CurrentOpener());
  CurrentOpener() = opener ? std::move(opener) : ShellOpener(DesktopShellOpen);
  return previous;
}

}  // namespace tagfeger
