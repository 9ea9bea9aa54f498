// Where the main window opens and what it remembers: placement rules, centring, the settings
// store's number texts and the once-per-release warning, against a settings file in a
// temporary folder.
#include "ui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/fake_main_view.h"
#include "ui/app_settings.h"
#include "ui/first_start_warning.h"
#include "ui/twips.h"
#include "window_harness.h"

namespace tagfeger {
namespace {

// At 96 dpi a pixel is 15 twips, so 9540 / 15 = 636 and 7050 / 15 = 470 pixels.
constexpr int kDesignWidth = 636;   // 9540 twips
constexpr int kDesignHeight = 470;  // 7050 twips

// The available geometry excludes panels and task bars, which is the area the window is centred
// in.
QRect Screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// Values are in twips, written in the order top, left, width, height.
void StorePlacement(QSettings& settings, double top, double left, double width, double height) {
  SaveAppSetting(settings, kTopKey, top);
  SaveAppSetting(settings, kLeftKey, left);
  SaveAppSetting(settings, kWidthKey, width);
  SaveAppSetting(settings, kHeightKey, height);
}

}  // namespace

class WindowPlacementTest : public QObject {
  Q_OBJECT

 private slots:
  // A screen of 19200 x 14400 twips.
  void StoredPlacementIsAppliedAsFarAsItFits_data() {
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("centre");
    QTest::addColumn<double>("appliedWidth");   // -1: not applied
    QTest::addColumn<double>("appliedHeight");  // -1: not applied
    // At 96 dpi the screen of 19200 x 14400 twips is 1280 x 960 pixels; with all four values at -1
    // the window is centred.
    QTest::newRow("nothing stored") << -1.0 << -1.0 << -1.0 << -1.0 << true << -1.0 << -1.0;
    QTest::newRow("top-left corner") << 0.0 << 0.0 << 9540.0 << 7050.0 << false << 9540.0 << 7050.0;
    // The position must lie inside the screen: a left of 19200 equals the width and a top of 14400
    // the height, so both rows centre, as does a top of -15.
    QTest::newRow("left at the screen width")
        << 0.0 << 19200.0 << 100.0 << 100.0 << true << -1.0 << -1.0;
    QTest::newRow("top at the screen height")
        << 14400.0 << 0.0 << 100.0 << 100.0 << true << -1.0 << -1.0;
    QTest::newRow("negative top") << -15.0 << 30.0 << 100.0 << 100.0 << true << -1.0 << -1.0;
    // 9000 + 10200 = 19200 ends exactly on the right edge and keeps its width; 10201 overshoots by
    // one twip, so only the width is dropped while position and height stay.
    QTest::newRow("width ending at the right edge")
        << 100.0 << 9000.0 << 10200.0 << 5000.0 << false << 10200.0 << 5000.0;
    QTest::newRow("width one past the right edge")
        << 100.0 << 9000.0 << 10201.0 << 5000.0 << false << -1.0 << 5000.0;
    // 10000 + 4401 = 14401 passes the bottom, and a height of 0 is refused too; each time only the
    // height is dropped.
    QTest::newRow("height past the bottom edge")
        << 10000.0 << 0.0 << 5000.0 << 4401.0 << false << 5000.0 << -1.0;
    QTest::newRow("height zero") << 100.0 << 100.0 << 5000.0 << 0.0 << false << 5000.0 << -1.0;
  }

  void StoredPlacementIsAppliedAsFarAsItFits() {
    QFETCH(double, top);
    QFETCH(double, left);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(bool, centre);
    QFETCH(double, appliedWidth);
    QFETCH(double, appliedHeight);
    // The screen is given in twips, so the decision is checked without a real display. Position is
    // compared only when not centred, and value_or(-1) turns a dropped size into the table's -1.
    const PlacementDecision decision =
        DecidePlacement({top, left, width, height}, QRectF(0, 0, 19200, 14400));
    QCOMPARE(decision.centre, centre);
    if (centre) return;
    QCOMPARE(decision.top, top);
    QCOMPARE(decision.left, left);
    QCOMPARE(decision.width.value_or(-1), appliedWidth);
    QCOMPARE(decision.height.value_or(-1), appliedHeight);
  }

  void StoredTextThatIsNoNumberCountsAsAbsent_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("whole number") << "4769" << 4769.0;
    QTest::newRow("negative") << "-15" << -15.0;
    // Surrounding blanks are ignored, while letters, an empty text and a non-finite value all give
    // the caller's default of -1.
    QTest::newRow("blanks around") << " 120 " << 120.0;
    QTest::newRow("letters") << "links" << -1.0;
    QTest::newRow("empty") << "" << -1.0;
    QTest::newRow("not finite") << "inf" << -1.0;
  }

  void StoredTextThatIsNoNumberCountsAsAbsent() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QTemporaryDir folder;
    QSettings settings(folder.filePath("s.ini"), QSettings::IniFormat);
    SaveAppSetting(settings, kLeftKey, text);
    // The text is stored as given, so parsing happens only on reading.
    QCOMPARE(GetAppSettingNumber(settings, kLeftKey, -1), value);
  }

  void NumbersAreStoredAsPlainDigitsInTheProductSection() {
    QTemporaryDir folder;
    QSettings settings(folder.filePath("s.ini"), QSettings::IniFormat);
    StorePlacement(settings, -15, 4769, 9540, 7050);
    // The keys sit in the Tagfeger section with a leading underscore, and values saved as doubles
    // come back as plain digits, -15 rather than a decimal form.
    QCOMPARE(settings.value("Tagfeger/_Top").toString(), QStringLiteral("-15"));
    QCOMPARE(settings.value("Tagfeger/_Left").toString(), QStringLiteral("4769"));
    // StorePlacement never writes the warning key, so the default is returned.
    QCOMPARE(GetAppSetting(settings, "ShowOnceWarning", QStringLiteral("leer")),
             QStringLiteral("leer"));
  }

  void FirstStartWithoutSettingsCentresTheWindowAtDesignSize() {
    WindowHarness harness;
    Form1& window = harness.LoadedWindow();
    // With no stored values the window takes the design size. Centring uses the frame, e.g. a 1280
    // pixel screen and a 650 pixel frame give x = (1280 - 650) / 2 = 315, with integer division.
    QCOMPARE(window.size(), QSize(kDesignWidth, kDesignHeight));
    // Centred by its outer frame, as soon as the desktop has told it.
    const QRect screen = Screen();
    const QSize frame = window.frameGeometry().size();
    QCOMPARE(window.pos(), QPoint(screen.x() + (screen.width() - frame.width()) / 2,
                                  screen.y() + (screen.height() - frame.height()) / 2));
  }

  // The outer frame is stored; reopening must give the same window, however often.
  void WindowOpensWhereItWasClosed() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    Form1& window = harness.LoadedWindow();
    // Moved and resized away from any default, so the stored values can only come from this
    // window.
    window.move(12, 34);
    window.resize(kDesignWidth + 40, kDesignHeight + 20);
    const QRect closedFrame = window.frameGeometry();
    const QRect closedClient = window.geometry();
    window.close();
    const auto settings = harness.Settings();
    // All four stored numbers are the outer frame converted to twips with the window's horizontal
    // dpi.
    const double dpi = window.logicalDpiX();
    QCOMPARE(settings->value("Tagfeger/_Top").toInt(), PixelsToTwips(closedFrame.top(), dpi));
    QCOMPARE(settings->value("Tagfeger/_Left").toInt(), PixelsToTwips(closedFrame.left(), dpi));
    QCOMPARE(settings->value("Tagfeger/_Width").toInt(), PixelsToTwips(closedFrame.width(), dpi));
    QCOMPARE(settings->value("Tagfeger/_Height").toInt(), PixelsToTwips(closedFrame.height(), dpi));

    const QString file = settings->fileName();
    // Three fresh windows on the same file, built without the harness, must each open at the same
    // frame and client area, so the conversions never drift from one start to the next.
    for (int start = 0; start < 3; ++start) {
      Form1Services services;
      services.openSettings = [file] {
        return std::make_unique<QSettings>(file, QSettings::IniFormat);
      };
      // The harness marked the warning as shown, so no box is expected; any box that does come is
      // answered Ok.
      services.showMessageBox = [](const MessageBoxRequest&) { return ButtonPressed::Ok; };
      Form1 again(services);
      again.Load();
      QCOMPARE(again.frameGeometry(), closedFrame);
      QCOMPARE(again.geometry(), closedClient);
      again.close();
    }
  }

  void EndButtonLeavesTheStoredPlacementAlone() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    StorePlacement(*harness.Settings(), 150, 300, 9540, 7050);
    Form1& window = harness.LoadedWindow();
    // The stored 300 and 150 twips become 20 and 10 pixels at 15 twips per pixel.
    QCOMPARE(window.pos(), QPoint(20, 10));
    window.move(100, 100);
    // Button 9 ends the program once and hides the window, yet the stored left stays 300 although
    // the window was moved to 100, 100.
    harness.ClickButton(9);
    QCOMPARE(harness.EndCount(), 1);
    QVERIFY(!window.isVisible());
    QCOMPARE(harness.Settings()->value("Tagfeger/_Left").toString(), QStringLiteral("300"));
  }

  void StoredSizeSmallerThanTheDesignIsWidenedBack() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    // 3000 x 2000 twips is 200 x 133 pixels, below the design size; the stored position is used
    // and the size goes back to the design.
    StorePlacement(*harness.Settings(), 0, 0, 3000, 2000);
    Form1& window = harness.LoadedWindow();
    QCOMPARE(window.pos(), QPoint(0, 0));
    QCOMPARE(window.size(), QSize(kDesignWidth, kDesignHeight));
  }

  void PositionOffTheScreenCentresTheWindow() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    const QRect screen = Screen();
    // The left edge is one pixel past the screen's right, converted at 96 dpi, so the window is
    // centred horizontally by its frame.
    StorePlacement(*harness.Settings(), 0, PixelsToTwips(screen.right() + 1, 96), 9540, 7050);
    Form1& window = harness.LoadedWindow();
    QCOMPARE(window.pos().x(), screen.x() + (screen.width() - window.frameGeometry().width()) / 2);
  }

  void WarningComesOncePerRelease_data() {
    // An empty value leaves the key unwritten.
    QTest::addColumn<QString>("stored");  // empty: the key is absent
    QTest::addColumn<bool>("shown");
    QTest::newRow("never shown") << QString() << true;
    QTest::newRow("shown by an older release") << "4.5.113" << true;
    // Only an equal release text suppresses the box; an older one shows it again.
    QTest::newRow("shown by this release") << "4.5.114" << false;
  }

  void WarningComesOncePerRelease() {
    QFETCH(QString, stored);
    QFETCH(bool, shown);
    QTemporaryDir folder;
    QSettings settings(folder.filePath("s.ini"), QSettings::IniFormat);
    if (!stored.isEmpty()) SaveAppSetting(settings, kShowOnceWarningKey, stored);
    FakeMainView view;
    ShowFirstStartWarning(view, settings);
    QCOMPARE(view.MessageBoxes().size(), shown ? std::size_t{1} : std::size_t{0});
    // After the first call the key holds this release, so the second call adds no box and the
    // count stays where it was.
    QCOMPARE(GetAppSetting(settings, kShowOnceWarningKey), QStringLiteral("4.5.114"));
    ShowFirstStartWarning(view, settings);
    QCOMPARE(view.MessageBoxes().size(), shown ? std::size_t{1} : std::size_t{0});
  }
};

}  // namespace tagfeger

// QTEST_MAIN builds the application object the widgets need and runs every private slot. The moc
// include is required because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(tagfeger::WindowPlacementTest)
#include "window_placement_test.moc"
