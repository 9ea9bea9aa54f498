// The real window when its size changes: design size, taller, wider, narrower, maximised and
// restored, minimised and restored.
#include <QHeaderView>
#include <QStatusBar>
#include <QTest>
#include <QTreeView>

#include "window_harness.h"

namespace tagfeger {
namespace {

// At 96 dots per inch: 15 twips make a pixel.
constexpr QSize kDesignSize(636, 470);

// Every control whose geometry the resize checks compare; a control left out here could move
// without any test noticing.
const QStringList kNamed = {"Frame1",   "Frame2",      "Frame3",  "Frame4",     "Frame5",
                            "Frame6",   "Frame7",      "Liste",   "SucheText",  "ErsetzeText",
                            "NearText", "SameCaseChk", "NearChk", "NearSlider", "Btn8",
                            "Btn0",     "Bar",         "Image1",  "Status"};

// Snapshots each named control's geometry plus the list's first column width under "column", so
// one map comparison checks the whole layout at once.
std::map<QString, QRect> Geometries(WindowHarness& harness) {
  std::map<QString, QRect> geometries;
  for (const QString& name : kNamed) {
    geometries[name] = harness.Control<QWidget>(name)->geometry();
  }
  // The column width rides in a zero-height QRect so it fits the same map; only its width carries
  // information.
  geometries[QStringLiteral("column")] =
      QRect(0, 0, harness.Control<QTreeView>(QStringLiteral("Liste"))->header()->sectionSize(0), 0);
  return geometries;
}

QRect Rect(WindowHarness& harness, const char* name) {
  return harness.Control<QWidget>(QString::fromLatin1(name))->geometry();
}

}  // namespace

// Each slot builds its own harness and window, so no test depends on the size another one left
// behind.
class Form1ResizeTest : public QObject {
  Q_OBJECT

 private slots:
  void DesignSizeKeepsTheDesignGeometry() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    Form1& window = harness.LoadedWindow();
    QCOMPARE(window.size(), kDesignSize);
    QCOMPARE(window.minimumSize(), kDesignSize);
    QCOMPARE(Rect(harness, "Frame1"), QRect(5, 4, 240, 442));
    QCOMPARE(Rect(harness, "Liste"), QRect(8, 14, 225, 362));
    QCOMPARE(Rect(harness, "Frame2"), QRect(252, 4, 377, 442));
    QCOMPARE(Rect(harness, "SucheText"), QRect(8, 70, 361, 64));  // under the keep-case row
    QCOMPARE(Rect(harness, "NearText"), QRect(8, 281, 361, 65));
    QCOMPARE(Rect(harness, "Frame5"), QRect(8, 357, 360, 49));
    QCOMPARE(Rect(harness, "Frame7"), QRect(8, 413, 360, 21));
    QCOMPARE(Rect(harness, "Status"), QRect(0, 453, 636, 17));
    // The first column is 533 pixels wide, more than the 225-pixel list that holds it.
    QCOMPARE(harness.Control<QTreeView>(QStringLiteral("Liste"))->header()->sectionSize(0), 533);
  }

  void TallerAndWiderWindowGivesTheListAndTextBoxesTheRoom() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    Form1& window = harness.LoadedWindow();
    const auto before = Geometries(harness);
    window.resize(kDesignSize + QSize(60, 21));  // 900 twips wider, 315 taller
    const auto after = Geometries(harness);
    QCOMPARE(after.at("Frame1").size(), before.at("Frame1").size() + QSize(60, 21));
    QCOMPARE(after.at("Liste").size(), before.at("Liste").size() + QSize(60, 21));
    QCOMPARE(after.at("column").width(), before.at("column").width() + 60);
    QCOMPARE(after.at("Frame2").topLeft(), before.at("Frame2").topLeft() + QPoint(60, 0));
    QCOMPARE(after.at("Frame2").size(), before.at("Frame2").size() + QSize(0, 21));
    // The 21 extra pixels of height are split in thirds: the search box grows by 7, the boxes
    // below it shift by 7 and 14, and everything under them shifts by the full 21.
    QCOMPARE(after.at("SucheText").height(), before.at("SucheText").height() + 7);
    QCOMPARE(after.at("ErsetzeText").top(), before.at("ErsetzeText").top() + 7);
    QCOMPARE(after.at("NearText").top(), before.at("NearText").top() + 14);
    QCOMPARE(after.at("Frame5").top(), before.at("Frame5").top() + 21);
    QCOMPARE(after.at("Frame6").top(), before.at("Frame6").top() + 21);
    QCOMPARE(after.at("Frame7").top(), before.at("Frame7").top() + 21);
    // Pinned to the bottom edge across the full width: top 470 + 21 − 17 = 474, width 636 + 60 =
    // 696.
    QCOMPARE(after.at("Status"), QRect(0, 474, 696, 17));
    // Nothing inside the right frame gets wider, and the groups keep their places.
    for (const char* name : {"SucheText", "ErsetzeText", "NearText", "Frame5", "Frame3"}) {
      QCOMPARE(after.at(name).width(), before.at(name).width());
    }
    for (const char* name : {"Frame3", "NearChk", "NearSlider", "Btn8", "Btn0", "Bar", "Image1"}) {
      QCOMPARE(after.at(name), before.at(name));
    }
  }

  void WindowCannotGetSmallerThanItsDesign() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    Form1& window = harness.LoadedWindow();
    const auto before = Geometries(harness);
    // Asks for 1 pixel narrower and 40 shorter; the minimum size clamps both back, so no control
    // may move at all.
    window.resize(kDesignSize - QSize(1, 40));
    QCOMPARE(window.size(), kDesignSize);
    QCOMPARE(Geometries(harness), before);
  }

  void MaximiseAndRestoreCyclesNeverDrift() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    Form1& window = harness.LoadedWindow();
    // Starting off the design size means restoring must return to this size rather than fall back
    // to the design; three cycles would expose any rounding that accumulates.
    window.resize(kDesignSize + QSize(7, 13));
    const auto normal = Geometries(harness);
    for (int cycle = 0; cycle < 3; ++cycle) {
      window.showMaximized();
      QCoreApplication::processEvents();
      QVERIFY(window.isMaximized());
      // The screen size is unknown here, so the maximised state is only checked to give the list
      // more height.
      QVERIFY(Geometries(harness).at("Liste").height() > normal.at("Liste").height());
      window.showNormal();
      QCoreApplication::processEvents();
      QCOMPARE(Geometries(harness), normal);
    }
  }

  void MinimiseAndRestoreLeaveEveryControlInPlace() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    Form1& window = harness.LoadedWindow();
    // A grown window again, so restoring from minimised must bring back the resized layout rather
    // than the design one.
    window.resize(kDesignSize + QSize(30, 30));
    const auto normal = Geometries(harness);
    window.showMinimized();
    QCoreApplication::processEvents();
    window.showNormal();
    QCoreApplication::processEvents();
    QCOMPARE(Geometries(harness), normal);
  }
};

}  // namespace tagfeger

// QTEST_MAIN runs each private slot as its own test case.
QTEST_MAIN(tagfeger::Form1ResizeTest)
#include "form1_resize_test.moc"
