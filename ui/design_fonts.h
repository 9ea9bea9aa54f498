// The fonts of the design, with the desktop's sans-serif standing in where they are missing.
#pragma once

#include <QFont>
#include <QString>

namespace tagfeger {

// The design's text font: "MS Sans Serif", 8.25 pt.
inline constexpr const char* kDesignFontFamily = "MS Sans Serif";
inline constexpr double kDesignFontPoints = 8.25;

// family at pointSize (bold when asked). Where family is not installed, the desktop's default
// sans-serif at the same size, narrowed where it runs wider than the design font, so that
// captions fit the controls sized for them.
[[nodiscard]] QFont DesignFont(const QString& family = QString::fromLatin1(kDesignFontFamily),
                               double pointSize = kDesignFontPoints, bool bold = false);

}  // namespace tagfeger
