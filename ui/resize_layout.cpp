// The layout steps of proportional resizing.
#include "ui/resize_layout.h"

#include <algorithm>

namespace tagfeger {
namespace {

// The adjusting steps; each starts from the design value of what it changes, so applying the
// same layout twice gives the same result.
class Layout {
 public:
  // Every item starts from its design geometry, so any field no step changes keeps its recorded
  // value.
  Layout(const DesignRecord& design, LayoutResult& result) : design_(design), result_(result) {
    result_.geometry = {};
    for (std::size_t i = 0; i < kResizedItemCount; ++i) {
      result_.geometry[i] = design_.At(static_cast<ResizedItem>(i));
    }
  }

  // Each step rewrites one field as the design value plus the item's share of the growth;
  // ShiftLeft with kWholeGrowth and 300 twips of extra width puts the item 300 twips right of its
  // design left.
  void ShiftLeft(ResizedItem item, float share) {
    Item(item).left = design_.OrigLeft(item) + GrowthPart(share, result_.WidthGrowth);
  }
  void ShiftTop(ResizedItem item, float share) {
    Item(item).top = design_.OrigTop(item) + GrowthPart(share, result_.HeightGrowth);
  }
  void GrowWidth(ResizedItem item, float share) {
    Item(item).width = design_.OrigWidth(item) + GrowthPart(share, result_.WidthGrowth);
  }
  void GrowHeight(ResizedItem item, float share) {
    Item(item).height = design_.OrigHeight(item) + GrowthPart(share, result_.HeightGrowth);
  }
  void GrowBoth(ResizedItem item, float widthShare, float heightShare) {
    GrowWidth(item, widthShare);
    GrowHeight(item, heightShare);
  }

 private:
  TwipsGeometry& Item(ResizedItem item) { return result_.geometry[static_cast<std::size_t>(item)]; }

  const DesignRecord& design_;
  LayoutResult& result_;
};

}  // namespace

// A share of 0 (kWholeGrowth) gives the whole growth, not nothing: GrowthPart(0, 900) is 900, and
// GrowthPart(kOneThird, 900) is about 300.
float GrowthPart(float share, float growth) { return share != 0.0F ? share * growth : growth; }

void DesignRecord::RecordGeometry(ResizedItem item, const TwipsGeometry& geometry) {
  items_[static_cast<std::size_t>(item)] = geometry;
  // Any single recording sets the flag; Recorded does not check that every item was recorded.
  recorded_ = true;
}

void DesignRecord::RecordColumnGeometry(float left, float width) {
  RecordGeometry(ResizedItem::ListeColumn, {left, 0, width, 0});
}

LayoutResult LayoutControls(const DesignRecord& design, float windowWidth, float windowHeight) {
  using enum ResizedItem;
  LayoutResult result;
  // Growth is measured against the Window item's design size; a smaller window sets the set-back
  // flag and counts as zero growth, so no item goes below its design geometry.
  result.WidthGrowth = windowWidth - design.OrigWidth(Window);
  result.HeightGrowth = windowHeight - design.OrigHeight(Window);
  result.widthSetBack = result.WidthGrowth < 0;
  result.heightSetBack = result.HeightGrowth < 0;
  result.WidthGrowth = std::max(result.WidthGrowth, 0.0F);
  result.HeightGrowth = std::max(result.HeightGrowth, 0.0F);

  Layout layout(design, result);
  layout.GrowBoth(Frame1, kWholeGrowth, kWholeGrowth);
  layout.GrowHeight(Frame2, kWholeGrowth);
  // Frame2 grows in height and moves right by all the extra width, keeping its design width.
  layout.ShiftLeft(Frame2, kWholeGrowth);
  layout.GrowBoth(Liste, kWholeGrowth, kWholeGrowth);
  layout.GrowWidth(ListeColumn, kWholeGrowth);
  layout.ShiftTop(Frame5, kWholeGrowth);
  layout.ShiftTop(Frame7, kWholeGrowth);
  layout.ShiftTop(Frame6, kWholeGrowth);
  // The three text boxes each gain a third of the extra height, and whatever lies below moves down
  // by the growth above it. With 900 extra twips, ErsetzeText and SameCaseChk move 300 down, and
  // NearText and Frame4 move 600 down.
  layout.GrowHeight(SucheText, kOneThird);
  layout.GrowHeight(ErsetzeText, kOneThird);
  layout.ShiftTop(ErsetzeText, kOneThird);
  layout.GrowHeight(NearText, kOneThird);
  layout.ShiftTop(NearText, kTwoThirds);
  layout.ShiftTop(SameCaseChk, kOneThird);
  layout.ShiftTop(Frame4, kTwoThirds);

  // The Window entry is set last from the clamped growth, so after a set-back it holds the design
  // size: a design width of 9000 and a window of 8000 give a growth of 0 and a width of 9000.
  TwipsGeometry& window = result.geometry[static_cast<std::size_t>(Window)];
  window.width = design.OrigWidth(Window) + result.WidthGrowth;
  window.height = design.OrigHeight(Window) + result.HeightGrowth;
  return result;
}

}  // namespace tagfeger
