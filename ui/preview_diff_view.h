// The preview's diff view, in which single changes are ticked and unticked.
#pragma once

#include <QTableView>

namespace tagfeger {

class PreviewDiffModel;

// Shows `model` (which must outlive the view) one line per row. A click on a marked change
// unticks or ticks it and makes it current; Space does the same to the current change (or,
// with none, to the first of the current row); F8 and Shift+F8 make the next and the previous
// change current and scroll to it.
class PreviewDiffView : public QTableView {
 public:
  PreviewDiffView(PreviewDiffModel& model, QWidget* parent);

  // The next change (the previous one when `backwards`) becomes current, its row selected and
  // in sight; nothing happens past the first or the last.
  void GoToChange(bool backwards);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ToggleCurrent();
  // Toggles the change under a left click; false when there is none.
  bool ToggleAt(const QMouseEvent& event);

  PreviewDiffModel& model_;
};

}  // namespace tagfeger
