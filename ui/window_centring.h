// Centring a window on the screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace tagfeger {

// Offset of a window of windowExtent centred in screenExtent (one axis, any unit): the
// difference rounded to a whole number, then halved by division that truncates toward zero.
// Negative when the window is larger than the screen. 19200 and 9661 give 4769.
[[nodiscard]] int CenteredOffset(double screenExtent, double windowExtent);

// The top-left corner of a window of outer size `frame` centred in `screen`.
[[nodiscard]] QPoint CenteredTopLeft(const QRect& screen, const QSize& frame);

// The available area of the screen that shows window (the primary screen before it is shown).
[[nodiscard]] QRect ScreenArea(const QWidget& window);

// Moves window (its frame) so that it is centred on its screen's available area; the size
// does not change.
void CenterOnScreen(QWidget& window);

}  // namespace tagfeger
