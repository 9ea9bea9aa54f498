// The files and folders given to the window program on its command line, as the desktop's
// "Open with Tagfeger" passes them (Exec=tagfeger %F).
#pragma once

#include <QString>
#include <QStringList>

#include "filelist/drop_intake.h"

namespace tagfeger {

// Turns the arguments after the program's name (Qt's own options already taken out by
// QApplication) into the paths of a drop on the list: a relative path is made absolute against
// `currentFolder`, a "file://" URL becomes its local path, any other URL is left out, and so is
// an empty argument (made absolute, it would name the whole current folder). Paths are not
// checked here: the intake reports those it cannot examine, as it does for a drop. Returns
// nullopt when no path remains, so that a start without arguments takes nothing in.
[[nodiscard]] DroppedPaths PathsFromArguments(const QStringList& arguments,
                                              const QString& currentFolder);

}  // namespace tagfeger
