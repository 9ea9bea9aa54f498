// The program's own pictures, compiled into the program as Qt resources.
#pragma once

namespace tagfeger {

// 32 x 32 in 16 colours: the window icon and the replace button's picture.
inline constexpr const char* kProgramIconResource = ":/tagfeger/images/tagfeger.png";
// The maker's logo, 605 x 134, and the same as a tall picture for the About dialog.
inline constexpr const char* kMakerLogoResource = ":/tagfeger/images/logo.png";
inline constexpr const char* kMakerLogoTallResource = ":/tagfeger/images/logo_tall.png";
// The 32 x 32 monochrome pointer over the logos (a computer mouse); its cable ends at the hot
// spot.
inline constexpr const char* kLogoPointerResource = ":/tagfeger/images/pointer.png";
inline constexpr int kLogoPointerHotSpot = 1;

}  // namespace tagfeger
