// The command line of the window program, made into the paths of a drop.
#include "ui/command_line_paths.h"

#include <QDir>
#include <QFile>
#include <QUrl>

namespace tagfeger {
namespace {

// The absolute path with "." segments and doubled separators taken out. ".." stays: after a
// symbolic link, going up leads elsewhere than striking out the segment before it would.
QString WithoutDotSegments(const QString& path) {
  QStringList kept;
  for (const QString& segment : path.split(QLatin1Char('/'))) {
    if (segment != QStringLiteral(".") && !segment.isEmpty()) kept << segment;
  }
  return QLatin1Char('/') + kept.join(QLatin1Char('/'));
}

}  // namespace

DroppedPaths PathsFromArguments(const QStringList& arguments, const QString& currentFolder) {
  const QDir current(currentFolder);
  std::vector<std::string> paths;
  for (const QString& argument : arguments) {
    if (argument.isEmpty()) continue;
    // Some file managers hand over URLs even for %F; only local ones name a file here, and a
    // remote one (which %F promises not to pass) is no path either. A relative name that merely
    // starts with "file:" has no "//" after it.
    QString path = argument;
    const QUrl url(argument, QUrl::StrictMode);
    if (url.isValid() && !url.scheme().isEmpty() &&
        argument.startsWith(url.scheme() + QStringLiteral("://"))) {
      if (!url.isLocalFile()) continue;
      path = url.toLocalFile();
    }
    // Links are not resolved: the row shows the path the user named.
    const QString absolute = WithoutDotSegments(current.absoluteFilePath(path));
    paths.push_back(QFile::encodeName(absolute).toStdString());
  }
  if (paths.empty()) return std::nullopt;
  return paths;
}

}  // namespace tagfeger
