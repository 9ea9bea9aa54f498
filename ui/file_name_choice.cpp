// The Qt file dialog behind a FileNameRequest.
#include "ui/file_name_choice.h"

#include <QFile>
#include <QFileDialog>

#include "ui/display_text.h"

namespace tagfeger {

std::string ChooseFileNameInDialog(QWidget* parent, const FileNameRequest& request) {
  const QString title = DisplayText(request.title);
  const QString filter = DisplayText(request.filter);
  // Both dialogs start without a folder, so Qt picks where they open.
  const QString chosen = request.use == FileNameUse::Save
                             ? QFileDialog::getSaveFileName(parent, title, {}, filter)
                             : QFileDialog::getOpenFileName(parent, title, {}, filter);
  // A cancelled dialog gives an empty QString and so an empty result. A chosen name becomes the
  // local file-name bytes that the system's file calls take.
  return chosen.isEmpty() ? std::string() : QFile::encodeName(chosen).toStdString();
}

}  // namespace tagfeger
