// Centring a window on the screen's available area.
#include "ui/window_centring.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace tagfeger {

int CenteredOffset(double screenExtent, double windowExtent) {
  // A window larger than the screen gives a negative offset: 800 and 1001 differ by -201, which
  // halves to -100 toward zero.
  return static_cast<int>(std::lround(screenExtent - windowExtent)) / 2;
}

QPoint CenteredTopLeft(const QRect& screen, const QSize& frame) {
  return {screen.x() + CenteredOffset(screen.width(), frame.width()),
          screen.y() + CenteredOffset(screen.height(), frame.height())};
}

QRect ScreenArea(const QWidget& window) {
  const QScreen* screen = window.screen();
  // A window that is not on a screen yet uses the primary screen; with no screen at all the result
  // is an empty rectangle.
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

void CenterOnScreen(QWidget& window) {
  // The frame's size is used, so the title bar and borders are centred as well as the client area.
  window.move(CenteredTopLeft(ScreenArea(window), window.frameGeometry().size()));
}

}  // namespace tagfeger
