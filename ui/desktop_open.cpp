// The one place that starts the desktop's opener on a file.
#include "ui/desktop_open.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace tagfeger {

bool OpenWithDesktop(const std::string& path) {
  const std::string argument = path.starts_with('-') ? "./" + path : path;
  return QProcess::startDetached(QStringLiteral("xdg-open"),
                                 {QFile::decodeName(QByteArray::fromStdString(argument))});
}

}  // namespace tagfeger
