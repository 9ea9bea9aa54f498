// The list control: a report-style view with check boxes that takes dropped files.
#pragma once

#include <QTreeView>
#include <functional>

#include "filelist/drop_intake.h"

class QMimeData;

namespace tagfeger {

// The native paths of the local files in a drop, in the order delivered (the file names'
// bytes); nothing when the drop holds no local file
// (text, a picture, web addresses).
[[nodiscard]] DroppedPaths PathsFromMimeData(const QMimeData& data);

// A flat, single-column tree view with uniform row heights. Accepts every drop and hands what
// it carried to the drop handler; ordering is left to the header's owner (Qt's own sorting
// stays off).
class ListeView : public QTreeView {
  Q_OBJECT

 public:
  explicit ListeView(QWidget* parent = nullptr);

  using DropHandler = std::function<void(DroppedPaths paths)>;
  void SetDropHandler(DropHandler handler) { dropHandler_ = std::move(handler); }

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  DropHandler dropHandler_;
};

}  // namespace tagfeger
