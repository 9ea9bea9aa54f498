// Converting the design's twips (1/1440 inch) to the screen's pixels and back.
#pragma once

#include <cmath>

namespace tagfeger {

// 15 twips make one pixel at 96 dots per inch.
inline constexpr double kTwipsPerPixelAt96Dpi = 15.0;

// Pixels for a length in twips on a screen of `dpi` logical dots per inch, rounded to the
// nearest pixel.
[[nodiscard]] inline int TwipsToPixels(double twips, double dpi) {
  return static_cast<int>(std::lround(twips / kTwipsPerPixelAt96Dpi * dpi / 96.0));
}

// Twips for a length in pixels, rounded to whole twips.
[[nodiscard]] inline int PixelsToTwips(double pixels, double dpi) {
  return static_cast<int>(std::lround(pixels * kTwipsPerPixelAt96Dpi * 96.0 / dpi));
}

}  // namespace tagfeger
