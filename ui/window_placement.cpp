// Saving and restoring the main window's placement.
#include "ui/window_placement.h"

#include <QSettings>
#include <QWidget>

#include "ui/app_settings.h"
#include "ui/twips.h"
#include "ui/window_centring.h"

namespace tagfeger {
namespace {

// The whole frame. Before the desktop has told its size (on many desktops only once the
// window is shown), Qt reports the client area.
QRect OuterGeometry(const QWidget& window) { return window.frameGeometry(); }

bool FrameKnown(const QWidget& window) { return OuterGeometry(window) != window.geometry(); }

}  // namespace

PlacementDecision DecidePlacement(const StoredPlacement& stored, const QRectF& screenArea) {
  PlacementDecision decision;
  const bool topInside = stored.top >= screenArea.top() && stored.top < screenArea.bottom();
  const bool leftInside = stored.left >= screenArea.left() && stored.left < screenArea.right();
  if (!topInside || !leftInside) return decision;
  decision.centre = false;
  decision.top = stored.top;
  decision.left = stored.left;
  if (stored.height > 0 && stored.top + stored.height <= screenArea.bottom()) {
    decision.height = stored.height;
  }
  if (stored.width > 0 && stored.left + stored.width <= screenArea.right()) {
    decision.width = stored.width;
  }
  return decision;
}

StoredPlacement ReadStoredPlacement(QSettings& settings) {
  return {GetAppSettingNumber(settings, kTopKey, -1), GetAppSettingNumber(settings, kLeftKey, -1),
          GetAppSettingNumber(settings, kWidthKey, -1),
          GetAppSettingNumber(settings, kHeightKey, -1)};
}

void SaveWindowPlacement(const QWidget& window, QSettings& settings) {
  const double dpiX = window.logicalDpiX();
  const double dpiY = window.logicalDpiY();
  const QRect outer = OuterGeometry(window);
  SaveAppSetting(settings, kTopKey, PixelsToTwips(outer.top(), dpiY));
  SaveAppSetting(settings, kLeftKey, PixelsToTwips(outer.left(), dpiX));
  SaveAppSetting(settings, kWidthKey, PixelsToTwips(outer.width(), dpiX));
  SaveAppSetting(settings, kHeightKey, PixelsToTwips(outer.height(), dpiY));
  settings.sync();
}

std::optional<PlacementOnceFramed> RestoreWindowPlacement(QWidget& window, QSettings& settings) {
  const double dpiX = window.logicalDpiX();
  const double dpiY = window.logicalDpiY();
  const QRect area = ScreenArea(window);
  // QRectF's right() and bottom() are x + width and y + height: the exclusive bounds.
  const QRectF areaTwips(PixelsToTwips(area.x(), dpiX), PixelsToTwips(area.y(), dpiY),
                         PixelsToTwips(area.width(), dpiX), PixelsToTwips(area.height(), dpiY));
  const PlacementDecision decision = DecidePlacement(ReadStoredPlacement(settings), areaTwips);
  if (decision.centre) {
    // Centred by what is known now; once the frame is known, by the frame.
    CenterOnScreen(window);
    if (FrameKnown(window)) return std::nullopt;
    PlacementOnceFramed centred;
    centred.centre = true;
    return centred;
  }
  window.move(TwipsToPixels(decision.left, dpiX), TwipsToPixels(decision.top, dpiY));
  PlacementOnceFramed outer;
  if (decision.width) outer.width = TwipsToPixels(*decision.width, dpiX);
  if (decision.height) outer.height = TwipsToPixels(*decision.height, dpiY);
  if (!outer.width && !outer.height) return std::nullopt;
  if (CompletePlacement(window, outer)) return std::nullopt;
  // The frame is not known yet: the client area takes the outer size for now.
  window.resize(outer.width.value_or(window.width()), outer.height.value_or(window.height()));
  return outer;
}

bool CompletePlacement(QWidget& window, const PlacementOnceFramed& placement) {
  if (!FrameKnown(window)) return false;
  const QRect frame = OuterGeometry(window);
  const int frameWidth = frame.width() - window.width();
  const int frameHeight = frame.height() - window.height();
  if (placement.width || placement.height) {
    window.resize(placement.width ? *placement.width - frameWidth : window.width(),
                  placement.height ? *placement.height - frameHeight : window.height());
  }
  if (placement.centre) CenterOnScreen(window);
  return true;
}

}  // namespace tagfeger
