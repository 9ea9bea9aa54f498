// Proportional resizing of the main window: the design geometry recorded once, and every
// layout computed from it and the window's current size, never from the previous layout.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tagfeger {

// Left, top, width and height in twips.
struct TwipsGeometry {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;

  friend bool operator==(const TwipsGeometry&, const TwipsGeometry&) = default;
};

// The items whose geometry resizing changes, in recording order. Window is the window's
// client area (its size; the frame around it keeps its size, so its growth is the same).
enum class ResizedItem : std::uint8_t {
  Window = 0,
  Frame1 = 1,
  Frame2 = 2,
  Frame4 = 3,
  Frame5 = 4,
  Frame6 = 5,
  SucheText = 6,
  ErsetzeText = 7,
  NearText = 8,
  Liste = 9,
  ListeColumn = 10,  // the list's first column: left and width only
  SameCaseChk = 11,
  Frame7 = 12,
};
inline constexpr std::size_t kResizedItemCount = 13;

// The fraction of a growth an item receives; 0 stands for the whole growth.
inline constexpr float kWholeGrowth = 0.0F;
inline constexpr float kOneThird = static_cast<float>(1.0 / 3.0);
inline constexpr float kTwoThirds = static_cast<float>(2.0 / 3.0);

// share x growth in single precision; the whole growth for a share of 0.
[[nodiscard]] float GrowthPart(float share, float growth);

// The design geometry of every resized item. Recorded once, while the window loads and before
// anything changes its size; never rewritten.
class DesignRecord {
 public:
  void RecordGeometry(ResizedItem item, const TwipsGeometry& geometry);
  // The list column has no top and no height: left, 0, width, 0.
  void RecordColumnGeometry(float left, float width);

  [[nodiscard]] bool Recorded() const { return recorded_; }
  [[nodiscard]] float OrigLeft(ResizedItem item) const { return At(item).left; }
  [[nodiscard]] float OrigTop(ResizedItem item) const { return At(item).top; }
  [[nodiscard]] float OrigWidth(ResizedItem item) const { return At(item).width; }
  [[nodiscard]] float OrigHeight(ResizedItem item) const { return At(item).height; }
  [[nodiscard]] const TwipsGeometry& At(ResizedItem item) const {
    return items_[static_cast<std::size_t>(item)];
  }

 private:
  std::array<TwipsGeometry, kResizedItemCount> items_{};
  bool recorded_ = false;
};

// One layout: how much the window outgrew its design size and where every item goes.
struct LayoutResult {
  float WidthGrowth = 0;   // never negative
  float HeightGrowth = 0;  // never negative
  // The window was smaller than its design size in that direction and must be set back to it.
  bool widthSetBack = false;
  bool heightSetBack = false;
  // Indexed by ResizedItem; Window holds the window's size after any setting back.
  std::array<TwipsGeometry, kResizedItemCount> geometry{};

  [[nodiscard]] const TwipsGeometry& At(ResizedItem item) const {
    return geometry[static_cast<std::size_t>(item)];
  }
};

// The layout for a window whose client area is windowWidth x windowHeight twips: the list,
// its column and the left frame take all extra width, the right frame moves right by it; the
// list and both frames take all extra height, the three text boxes a third each, with the
// controls between them moving down so that the design gaps stay. A window smaller than its
// design size counts as the design size.
[[nodiscard]] LayoutResult LayoutControls(const DesignRecord& design, float windowWidth,
                                          float windowHeight);

}  // namespace tagfeger
