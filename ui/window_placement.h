// Remembering where the main window was: saving its placement when it closes, restoring it
// (or centring the window) when it opens. Stored in twips, outer frame, screen origin.
#pragma once

#include <QRectF>
#include <QSize>
#include <optional>

class QSettings;
class QWidget;

namespace tagfeger {

// The keys of the placement, in the order they are saved.
inline constexpr const char* kTopKey = "_Top";
inline constexpr const char* kLeftKey = "_Left";
inline constexpr const char* kWidthKey = "_Width";
inline constexpr const char* kHeightKey = "_Height";

// A stored placement in twips; -1 where a key is absent or not a number.
struct StoredPlacement {
  double top = -1;
  double left = -1;
  double width = -1;
  double height = -1;
};

// What restoring does: centre the window, or move it to left/top and apply each size that
// fits on its own.
struct PlacementDecision {
  bool centre = true;
  double top = 0;
  double left = 0;
  std::optional<double> width;
  std::optional<double> height;
};

// The rules: a position inside the screen area (lower bounds inclusive, upper exclusive) is
// applied, else the window is centred; a size is applied when it is positive and the window,
// placed at the stored position, still ends within the area. All values in one unit.
[[nodiscard]] PlacementDecision DecidePlacement(const StoredPlacement& stored,
                                                const QRectF& screenArea);

[[nodiscard]] StoredPlacement ReadStoredPlacement(QSettings& settings);

// Stores the window's outer top, left, width and height, in this order.
void SaveWindowPlacement(const QWidget& window, QSettings& settings);

// What is still to be done to a window whose frame was not known when it was placed: an outer
// size to give it, and whether to centre it by its outer frame.
struct PlacementOnceFramed {
  std::optional<int> width;   // pixels; unset: keep the width
  std::optional<int> height;  // pixels; unset: keep the height
  bool centre = false;        // centre the frame on the screen's available area
};

// Applies the stored placement to window as far as it fits on its screen's available area,
// or centres it. Size changes reach the window's resize handling, which keeps the window
// from getting smaller than its design size.
//
// Many desktops tell the size of a window's frame only once it is shown. A window centred or
// sized before that would sit low by its title bar, or grow by its frame at every start; the
// returned placement is then to be handed to CompletePlacement once the window is shown.
[[nodiscard]] std::optional<PlacementOnceFramed> RestoreWindowPlacement(QWidget& window,
                                                                        QSettings& settings);

// Gives window the outer size in `placement` (where set) and centres its frame (when asked)
// when its frame is known by now; returns false, changing nothing, while it is not.
bool CompletePlacement(QWidget& window, const PlacementOnceFramed& placement);

}  // namespace tagfeger
