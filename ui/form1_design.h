// The main window's design geometry in twips, relative to each control's container.
#pragma once

#include "ui/resize_layout.h"

namespace tagfeger::design {

// The client area at design size; the window never gets smaller.
inline constexpr TwipsGeometry kWindow{0, 0, 9540, 7050};

// Left-hand frame: the list and its buttons.
inline constexpr TwipsGeometry kFrame1{72, 60, 3600, 6630};
inline constexpr TwipsGeometry kListe{120, 210, 3375, 5430};
inline constexpr float kListeColumnWidth = 8000;  // wider than the list: long paths scroll
// The results column before a run: "fehlgeschlagen: Text in der Kodierung nicht darstellbar".
inline constexpr float kResultColumnWidth = 5400;
inline constexpr TwipsGeometry kFrame6{120, 5775, 3435, 795};
inline constexpr TwipsGeometry kBtn1{0, 0, 1635, 315};
inline constexpr TwipsGeometry kBtn2{1740, 0, 1635, 315};
inline constexpr TwipsGeometry kBtn3{0, 420, 1635, 315};
inline constexpr TwipsGeometry kBtn0{1740, 420, 1635, 315};

// Right-hand frame: the inputs and the commands.
inline constexpr TwipsGeometry kFrame2{3780, 60, 5655, 6630};
// The mode row, three lines: the sentence "Suche in ... nach", under it the visible-text mode,
// whole words and patterns, the added ways of matching, and under those keep-case; the second
// line runs to the search box's right edge.
inline constexpr TwipsGeometry kFrame3{120, 300, 5415, 705};
inline constexpr TwipsGeometry kLabel1{0, 0, 675, 195};
inline constexpr TwipsGeometry kModeOpt0{720, 0, 675, 195};
inline constexpr TwipsGeometry kModeOpt1{1440, 0, 795, 195};
inline constexpr TwipsGeometry kModeOpt2{2220, 0, 2055, 195};
inline constexpr TwipsGeometry kModeOpt3{720, 255, 1560, 195};
inline constexpr TwipsGeometry kWholeWordsChk{2340, 255, 1470, 195};
inline constexpr TwipsGeometry kPatternChk{3870, 255, 1545, 195};
inline constexpr TwipsGeometry kKeepCaseChk{720, 510, 3090, 195};
inline constexpr TwipsGeometry kSucheText{120, 1050, 5415, 960};
// While the pattern cannot be used, its message takes the bottom of the search box's area,
// at least one line and at most this share of the area's height.
inline constexpr double kPatternMessageMostShare = 0.5;
inline constexpr TwipsGeometry kSameCaseChk{120, 2175, 4275, 195};
inline constexpr TwipsGeometry kErsetzeText{120, 2535, 5415, 1155};
inline constexpr TwipsGeometry kFrame4{120, 3735, 5475, 435};
inline constexpr TwipsGeometry kNearChk{0, 120, 3315, 195};
inline constexpr TwipsGeometry kNearSlider{3540, 0, 1935, 435};
inline constexpr TwipsGeometry kNearText{120, 4215, 5415, 975};
inline constexpr TwipsGeometry kFrame5{120, 5355, 5400, 735};
inline constexpr TwipsGeometry kBtn8{0, 0, 1095, 735};
inline constexpr TwipsGeometry kBtn4{1200, 0, 1035, 315};
inline constexpr TwipsGeometry kBtn5{1200, 420, 1035, 315};
inline constexpr TwipsGeometry kBtn6{2340, 0, 1035, 315};
inline constexpr TwipsGeometry kBar{2340, 420, 1035, 315};
inline constexpr TwipsGeometry kBtn25{3480, 0, 615, 315};
inline constexpr TwipsGeometry kBtn10{4140, 0, 615, 315};
inline constexpr TwipsGeometry kBtn9{4800, 0, 615, 315};
inline constexpr TwipsGeometry kImage1{3480, 420, 1935, 315};
// The row under the commands, one row added to the design: the preview, find and undo buttons
// and the option that belongs to a run rather than to the search.
inline constexpr TwipsGeometry kFrame7{120, 6195, 5400, 315};
inline constexpr TwipsGeometry kBtnPreview{0, 0, 1095, 315};
inline constexpr TwipsGeometry kBtnFind{1200, 0, 1035, 315};
inline constexpr TwipsGeometry kBtnUndo{2340, 0, 1035, 315};
inline constexpr TwipsGeometry kKeepDateChk{3480, 0, 1920, 315};

// The status bar, docked at the bottom; its first panel is about this wide.
inline constexpr TwipsGeometry kStatus{0, 6795, 9540, 255};
inline constexpr float kCountPanelWidth = 1440;

// The proximity radius slider, in characters.
inline constexpr int kNearRadiusMinimum = 1;
inline constexpr int kNearRadiusMaximum = 2000;
inline constexpr int kNearRadiusSmallChange = 1;
inline constexpr int kNearRadiusLargeChange = 200;
inline constexpr int kNearRadiusTickEvery = 100;
inline constexpr int kNearRadiusAtStart = 200;

// The design geometry of the items that resizing moves, in recording order: the window, the
// frames, the text boxes, the list, its column and the case check box.
[[nodiscard]] inline DesignRecord RecordedDesign() {
  DesignRecord record;
  record.RecordGeometry(ResizedItem::Window, kWindow);
  record.RecordGeometry(ResizedItem::Frame1, kFrame1);
  record.RecordGeometry(ResizedItem::Frame2, kFrame2);
  record.RecordGeometry(ResizedItem::Frame4, kFrame4);
  record.RecordGeometry(ResizedItem::Frame5, kFrame5);
  record.RecordGeometry(ResizedItem::Frame6, kFrame6);
  record.RecordGeometry(ResizedItem::SucheText, kSucheText);
  record.RecordGeometry(ResizedItem::ErsetzeText, kErsetzeText);
  record.RecordGeometry(ResizedItem::NearText, kNearText);
  record.RecordGeometry(ResizedItem::Liste, kListe);
  record.RecordColumnGeometry(0, kListeColumnWidth);
  record.RecordGeometry(ResizedItem::SameCaseChk, kSameCaseChk);
  record.RecordGeometry(ResizedItem::Frame7, kFrame7);
  return record;
}

}  // namespace tagfeger::design
