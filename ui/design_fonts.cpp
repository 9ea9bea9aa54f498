// Design fonts with a fallback to the desktop's default sans-serif.
#include "ui/design_fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace tagfeger {
namespace {

// The average character width of MS Sans Serif at 8.25 pt: 5 pixels at 96 dots per inch.
constexpr double kDesignAverageCharWidthPoints = 3.75;
constexpr int kNarrowestStretch = 50;

double LogicalDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->logicalDotsPerInchX() : 96.0;
}

// The controls were sized for the design font's captions. A wider stand-in is narrowed to
// the design font's average character width so that the captions still fit (the desktop
// picks a condensed face where one is installed).
void NarrowToDesignWidth(QFont& font, double pointSize) {
  const double averageWidth = QFontMetricsF(font).averageCharWidth();
  const double designWidth =
      kDesignAverageCharWidthPoints * pointSize / kDesignFontPoints * LogicalDpi() / 72.0;
  if (averageWidth <= designWidth || averageWidth <= 0) return;
  const int stretch = static_cast<int>(std::floor(100.0 * designWidth / averageWidth));
  font.setStretch(std::clamp(stretch, kNarrowestStretch, 100));
}

}  // namespace

QFont DesignFont(const QString& family, double pointSize, bool bold) {
  const bool installed = QFontDatabase::families().contains(family, Qt::CaseInsensitive);
  QFont font = installed ? QFont(family) : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  if (!installed) NarrowToDesignWidth(font, pointSize);
  return font;
}

}  // namespace tagfeger
