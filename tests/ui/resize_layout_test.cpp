// The layout steps of proportional resizing, computed from the design record alone.
#include "ui/resize_layout.h"

#include <QTest>
#include <map>

#include "ui/form1_design.h"

// Registers the geometry type with Qt's meta-type system so that it can be held in a QVariant.
Q_DECLARE_METATYPE(tagfeger::TwipsGeometry)

namespace tagfeger {
namespace {

using Deltas = std::map<ResizedItem, TwipsGeometry>;  // expected change per item

// These are the items that every data row is checked against. An item missing from a row's Deltas
// must keep its design geometry.
constexpr std::array<ResizedItem, 12> kControls = {
    ResizedItem::Frame1, ResizedItem::Frame2,      ResizedItem::Frame4,      ResizedItem::Frame5,
    ResizedItem::Frame6, ResizedItem::SucheText,   ResizedItem::ErsetzeText, ResizedItem::NearText,
    ResizedItem::Liste,  ResizedItem::ListeColumn, ResizedItem::SameCaseChk, ResizedItem::Frame7};

}  // namespace

class ResizeLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row gives the growth beyond the design size in twips and the expected change per item.
  // Changes are given as {left, top, width, height}, matching the order that the expected value is
  // built in below.
  void ControlsMoveAndGrowByTheirShare_data() {
    QTest::addColumn<float>("widthGrowth");
    QTest::addColumn<float>("heightGrowth");
    QTest::addColumn<Deltas>("deltas");
    using enum ResizedItem;
    QTest::newRow("design size") << 0.0F << 0.0F << Deltas{};
    // The 300 twips are split in thirds down the column. SucheText grows 100, so SameCaseChk moves
    // 100. ErsetzeText then moves 100 and grows 100, Frame4 moves 200, and NearText moves 200 and
    // grows 100. The frames below move the full 300.
    QTest::newRow("300 taller: thirds for the text boxes, the rest for the frames")
        << 0.0F << 300.0F << Deltas{{Frame1, {0, 0, 0, 300}},      {Frame2, {0, 0, 0, 300}},
                                    {Liste, {0, 0, 0, 300}},       {SucheText, {0, 0, 0, 100}},
                                    {SameCaseChk, {0, 100, 0, 0}}, {ErsetzeText, {0, 100, 0, 100}},
                                    {Frame4, {0, 200, 0, 0}},      {NearText, {0, 200, 0, 100}},
                                    {Frame5, {0, 300, 0, 0}},      {Frame6, {0, 300, 0, 0}},
                                    {Frame7, {0, 300, 0, 0}}};
    // Only the list side widens. Frame2, to its right, shifts left by the same 1000.
    QTest::newRow("1000 wider: the list side takes it, the right frame moves")
        << 1000.0F << 0.0F
        << Deltas{{Frame1, {0, 0, 1000, 0}},
                  {Liste, {0, 0, 1000, 0}},
                  {ListeColumn, {0, 0, 1000, 0}},
                  {Frame2, {1000, 0, 0, 0}}};
  }

  void ControlsMoveAndGrowByTheirShare() {
    QFETCH(float, widthGrowth);
    QFETCH(float, heightGrowth);
    QFETCH(Deltas, deltas);
    const DesignRecord design = design::RecordedDesign();
    // The window is laid out at design size plus the growth. The result must report that same
    // growth back, with nothing set back.
    const LayoutResult layout = LayoutControls(design, design::kWindow.width + widthGrowth,
                                               design::kWindow.height + heightGrowth);
    QCOMPARE(layout.WidthGrowth, widthGrowth);
    QCOMPARE(layout.HeightGrowth, heightGrowth);
    QVERIFY(!layout.widthSetBack && !layout.heightSetBack);
    for (const ResizedItem item : kControls) {
      const TwipsGeometry& at = design.At(item);
      // An item absent from the row gets a zero delta, so it is expected to stay at design.
      const TwipsGeometry delta = deltas.contains(item) ? deltas.at(item) : TwipsGeometry{};
      const TwipsGeometry expected{at.left + delta.left, at.top + delta.top, at.width + delta.width,
                                   at.height + delta.height};
      // On a mismatch, the failure message names the item number and prints its actual left, top,
      // width and height.
      if (!(layout.At(item) == expected)) {
        QFAIL(qPrintable(QStringLiteral("item %1: %2 %3 %4 %5")
                             .arg(static_cast<int>(item))
                             .arg(layout.At(item).left)
                             .arg(layout.At(item).top)
                             .arg(layout.At(item).width)
                             .arg(layout.At(item).height)));
      }
    }
  }

  void WindowSmallerThanItsDesignIsSetBack() {
    const DesignRecord design = design::RecordedDesign();
    // The width is one twip below design and the height is 300 above. The width alone is set back:
    // growth is zero, and the window, Frame2 and Liste keep their design width or position. The
    // height growth still moves Frame5 by 300.
    const LayoutResult layout =
        LayoutControls(design, design::kWindow.width - 1, design::kWindow.height + 300);
    QVERIFY(layout.widthSetBack);
    QVERIFY(!layout.heightSetBack);
    QCOMPARE(layout.WidthGrowth, 0.0F);
    QCOMPARE(layout.At(ResizedItem::Window).width, design::kWindow.width);
    QCOMPARE(layout.At(ResizedItem::Frame2).left, design::kFrame2.left);
    QCOMPARE(layout.At(ResizedItem::Liste).width, design::kListe.width);
    QCOMPARE(layout.At(ResizedItem::Frame5).top, design::kFrame5.top + 300);
  }

  void ThirdsAreSinglePrecisionShares() {
    const DesignRecord design = design::RecordedDesign();
    const LayoutResult layout =
        LayoutControls(design, design::kWindow.width, design::kWindow.height + 100);
    // The shares are rounded to float before multiplying. The expected values therefore match the
    // layout's single-precision result exactly, and the final check confirms that the result lies
    // near 66.67.
    const float third = static_cast<float>(1.0 / 3.0) * 100.0F;
    const float twoThirds = static_cast<float>(2.0 / 3.0) * 100.0F;
    QCOMPARE(layout.At(ResizedItem::SucheText).height, design::kSucheText.height + third);
    QCOMPARE(layout.At(ResizedItem::NearText).top, design::kNearText.top + twoThirds);
    QVERIFY(qAbs(layout.At(ResizedItem::NearText).top - (design::kNearText.top + 66.67F)) < 0.01F);
  }

  void GrowthPartOfShareZeroIsTheWholeGrowth() {
    // Both kWholeGrowth and a share of 1 yield the full 250. kTwoThirds of 300 yields 200.
    QCOMPARE(GrowthPart(kWholeGrowth, 250.0F), 250.0F);
    QCOMPARE(GrowthPart(1.0F, 250.0F), 250.0F);
    QCOMPARE(GrowthPart(kTwoThirds, 300.0F), 200.0F);
  }
};

}  // namespace tagfeger

// Creates the application object and runs each private slot as a test.
QTEST_MAIN(tagfeger::ResizeLayoutTest)
#include "resize_layout_test.moc"
