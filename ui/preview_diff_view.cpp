// Clicks and keys on the preview's diff: ticking single changes and moving between them.
#include "ui/preview_diff_view.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/preview_diff_model.h"

namespace tagfeger {

// The model is held by reference and must outlive the view; setModel gets the same object, so
// model_ and model() never differ.
PreviewDiffView::PreviewDiffView(PreviewDiffModel& model, QWidget* parent)
    : QTableView(parent), model_(model) {
  setModel(&model);
}

void PreviewDiffView::GoToChange(bool backwards) {
  // A current change of -1 makes NextChange start at the first shown change, or at the last one
  // with Shift+F8.
  const int change = model_.NextChange(model_.CurrentChange(), backwards);
  if (change < 0) return;
  model_.SetCurrentChange(change);
  const QModelIndex cell = model_.index(model_.RowOfChange(static_cast<std::size_t>(change)),
                                        PreviewDiffModel::kTextColumn);
  setCurrentIndex(cell);
  scrollTo(cell);
}

void PreviewDiffView::ToggleCurrent() {
  int change = model_.CurrentChange();
  // With no current change, the fallback is the first mark of the selected row's text cell;
  // kMarkChangesRole lists number and flags in pairs, so front() is a change number.
  if (change < 0 && currentIndex().isValid()) {
    const QList<int> changes = model_.index(currentIndex().row(), PreviewDiffModel::kTextColumn)
                                   .data(PreviewDiffModel::kMarkChangesRole)
                                   .value<QList<int>>();
    if (!changes.isEmpty()) change = changes.front();
  }
  if (change < 0) return;
  // The toggled change also becomes current, so a later Space or F8 carries on from it.
  model_.SetCurrentChange(change);
  model_.ToggleChange(static_cast<std::size_t>(change));
}

bool PreviewDiffView::ToggleAt(const QMouseEvent& event) {
  if (event.button() != Qt::LeftButton) return false;
  const QPoint point = event.position().toPoint();
  const QModelIndex cell = indexAt(point);
  // The marks are hit-tested in the cell's visual rectangle with the view's own font.
  const int change = PreviewDiffDelegate::ChangeAt(cell, visualRect(cell), font(), point);
  if (change < 0) return false;
  model_.SetCurrentChange(change);
  model_.ToggleChange(static_cast<std::size_t>(change));
  return true;
}

void PreviewDiffView::mousePressEvent(QMouseEvent* event) {
  // The base handler runs first, so the press still selects the row; the toggle follows only if a
  // mark was hit.
  QTableView::mousePressEvent(event);
  (void)ToggleAt(*event);
}

// The second press of a double click is a click of its own: each one toggles the change.
void PreviewDiffView::mouseDoubleClickEvent(QMouseEvent* event) {
  // The base class gets the double click only when no mark was hit.
  if (!ToggleAt(*event)) QTableView::mouseDoubleClickEvent(event);
}

void PreviewDiffView::keyPressEvent(QKeyEvent* event) {
  // Only the keypad flag is ignored; Shift+F8 must be exactly Shift, so Ctrl+F8 or Shift+Space
  // fall through to QTableView.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (event->key() == Qt::Key_F8 && (plain || event->modifiers() == Qt::ShiftModifier)) {
    GoToChange(event->modifiers() == Qt::ShiftModifier);
    return;
  }
  if (event->key() == Qt::Key_Space && plain) {
    ToggleCurrent();
    return;
  }
  QTableView::keyPressEvent(event);
}

}  // namespace tagfeger
