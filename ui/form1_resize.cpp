// The main window's proportional resizing: the design record, the layout on every resize,
// and the stored outer size once the desktop has told the window's frame.
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStatusBar>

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
    Liste->header()->resizeSection(0,
                                   TwipsToPixels(layout.At(ResizedItem::ListeColumn).width, dpiX));
    place(SameCaseChk, ResizedItem::SameCaseChk);
  }
  // The status bar is docked: it follows the bottom edge and the width.
  const int statusHeight = TwipsToPixels(design::kStatus.height, dpiY);
  Status->setGeometry(0, height() - statusHeight, width(), statusHeight);
}

}  // namespace tagfeger
