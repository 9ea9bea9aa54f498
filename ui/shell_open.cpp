// The desktop hand-over of files and addresses.
#include "ui/shell_open.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

namespace tagfeger {
namespace {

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

}  // namespace

void ShellOpen(const ShellOpener& opener, std::string_view target, ShowMode showMode) {
  opener(std::string(target), showMode == ShowMode::Default ? ShowMode::Normal : showMode);
}

void DesktopShellOpen(const std::string& target, ShowMode /*showMode*/) {
  // Addresses are built unencoded (blanks and parentheses in a mail subject); TolerantMode
  // encodes them only as far as the handed-over URL needs. Paths are native bytes.
  const QUrl url = IsAddress(target)
                       ? QUrl(QString::fromUtf8(target), QUrl::TolerantMode)
                       : QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(target)));
  // Silent on failure, as the desktop reports its own problems.
  (void)QDesktopServices::openUrl(url);
}

}  // namespace tagfeger
