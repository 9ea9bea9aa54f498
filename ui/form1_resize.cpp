// The main window's proportional resizing: the design record, the layout on every resize,
// and the stored outer size once the desktop has told the window's frame.
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QStatusBar>
#include <algorithm>

#include "ui/form1.h"
#include "ui/form1_design.h"
#include "ui/liste_view.h"
#include "ui/twips.h"

namespace tagfeger {

void Form1::RecordDesignGeometry() {
  design_ = design::RecordedDesign();
  setMinimumSize(TwipsToPixels(design::kWindow.width, logicalDpiX()),
                 TwipsToPixels(design::kWindow.height, logicalDpiY()));
}

void Form1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  CompleteRestoredPlacement();
  if (!isMinimized()) ResizeControls();
}

void Form1::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  CompleteRestoredPlacement();
}

void Form1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  CompleteRestoredPlacement();
}

void Form1::CompleteRestoredPlacement() {
  if (!placementOnceFramed_ || !isVisible()) return;
  const PlacementOnceFramed placement = *placementOnceFramed_;
  if (CompletePlacement(*this, placement)) placementOnceFramed_.reset();
}

LayoutResult Form1::CurrentLayout() const {
  const auto twips = [](int pixels, double dpi) {
    return static_cast<float>(pixels * kTwipsPerPixelAt96Dpi * 96.0 / dpi);
  };
  return LayoutControls(design_, twips(width(), logicalDpiX()), twips(height(), logicalDpiY()));
}

void Form1::ResizeControls() {
  const double dpiX = logicalDpiX();
  const double dpiY = logicalDpiY();
  if (design_.Recorded()) {
    const LayoutResult layout = CurrentLayout();
    if (layout.widthSetBack || layout.heightSetBack) {
      const TwipsGeometry& window = layout.At(ResizedItem::Window);
      resize(TwipsToPixels(window.width, dpiX), TwipsToPixels(window.height, dpiY));
    }
    const auto place = [this, &layout](QWidget* widget, ResizedItem item) {
      Place(*widget, layout.At(item));
    };
    place(Frame1, ResizedItem::Frame1);
    place(Frame2, ResizedItem::Frame2);
    place(Frame4, ResizedItem::Frame4);
    place(Frame5, ResizedItem::Frame5);
    place(Frame7, ResizedItem::Frame7);
    place(Frame6, ResizedItem::Frame6);
    PlaceSearchBox(layout.At(ResizedItem::SucheText));
    place(ErsetzeText, ResizedItem::ErsetzeText);
    place(NearText, ResizedItem::NearText);
    place(Liste, ResizedItem::Liste);
    PlaceListColumns(true);
    place(SameCaseChk, ResizedItem::SameCaseChk);
    PlacePairListControls();
  }
  // The status bar is docked: it follows the bottom edge and the width.
  const int statusHeight = TwipsToPixels(design::kStatus.height, dpiY);
  Status->setGeometry(0, height() - statusHeight, width(), statusHeight);
}

void Form1::PlaceListColumns(bool refit) {
  const bool results = rows_.HasResults();
  if (results == columnsFitResults_ && !refit) return;
  columnsFitResults_ = results;
  QHeaderView* header = Liste->header();
  const double dpiX = logicalDpiX();
  if (!results) {
    const float pathWidth = design_.Recorded() ? CurrentLayout().At(ResizedItem::ListeColumn).width
                                               : design::kListeColumnWidth;
    header->resizeSection(0, TwipsToPixels(pathWidth, dpiX));
    header->resizeSection(1, TwipsToPixels(design::kResultColumnWidth, dpiX));
    return;
  }
  // The results are measured on the rows in sight. The path keeps at least a third of the
  // list, its start and the check box; a result wider than the rest is cut, and its tooltip
  // shows it whole.
  const int visible = Liste->viewport()->width();
  const int wanted = std::max(static_cast<const QAbstractItemView*>(Liste)->sizeHintForColumn(1),
                              header->sectionSizeHint(1));
  const int resultWidth = std::min(wanted, visible - visible / 3);
  header->resizeSection(0, visible - resultWidth);
  header->resizeSection(1, resultWidth);
  Liste->horizontalScrollBar()->setValue(0);
}

}  // namespace tagfeger
