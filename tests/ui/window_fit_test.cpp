// What the window shows is neither covered nor cut: the status bar's panels side by side with
// their whole texts after a drop and after a run, the proximity caption at every radius, and
// the first start centred by the window's outer frame.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <optional>

#include "window_harness.h"

namespace tagfeger {
namespace {

// The caption as drawn: an access-key "&" is not shown, a doubled one is shown once.
QString ShownText(QString text) {
  static const QRegularExpression accessKey(QStringLiteral("&(.)"));
  return text.replace(accessKey, QStringLiteral("\\1"));
}

// The pixels a control has for its caption, or none for a control without one.
std::optional<int> TextRoom(const QWidget& control) {
  const QStyle& style = *control.style();
  if (qobject_cast<const QCheckBox*>(&control) != nullptr ||
      qobject_cast<const QRadioButton*>(&control) != nullptr) {
    QStyleOptionButton option;
    option.initFrom(&control);
    const bool check = qobject_cast<const QCheckBox*>(&control) != nullptr;
    return style
        .subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                        &option, &control)
        .width();
  }
  if (qobject_cast<const QPushButton*>(&control) != nullptr) {
    QStyleOptionButton option;
    option.initFrom(&control);
    return control.width() - 2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &control);
  }
  if (const auto* label = qobject_cast<const QLabel*>(&control)) {
    if (label->text().isEmpty()) return std::nullopt;
    return label->contentsRect().width() - 2 * label->margin();
  }
  return std::nullopt;
}

// Each panel draws its text inside its frame; its size hint is what that text needs.
void CheckPanelsFit(WindowHarness& harness) {
  auto* bar = harness.Control<QStatusBar>(QStringLiteral("Status"));
  auto* count = harness.Control<QWidget>(QStringLiteral("StatusPanel1"));
  auto* message = harness.Control<QWidget>(QStringLiteral("StatusPanel2"));
  QVERIFY2(count->geometry().right() < message->geometry().left(),
           qPrintable(QStringLiteral("count panel %1..%2, message panel from %3")
                          .arg(count->geometry().left())
                          .arg(count->geometry().right())
                          .arg(message->geometry().left())));
  for (QWidget* panel : {count, message}) {
    QVERIFY2(
        panel->sizeHint().width() <= panel->width(),
        qPrintable(panel->property("text").toString() + QStringLiteral(" needs %1 pixels, has %2")
                                                            .arg(panel->sizeHint().width())
                                                            .arg(panel->width())));
    QVERIFY(panel->geometry().left() >= 0 && panel->geometry().right() < bar->width());
  }
}

}  // namespace

class WindowFitTest : public QObject {
  Q_OBJECT

 private slots:
  void StatusPanelsSitSideBySideWithTheirWholeTexts_data() {
    QTest::addColumn<int>("files");
    QTest::addColumn<bool>("run");
    QTest::addColumn<int>("extraWidth");
    QTest::addColumn<QString>("countText");
    QTest::addColumn<QString>("messageText");
    QTest::newRow("after a drop") << 4 << false << 0 << "4 Dateien"
                                  << "Eintragung beendet";
    QTest::newRow("after a run") << 4 << true << 0 << "4 Dateien"
                                 << "Ersetzen beendet: 4 Dateien verändert.";
    QTest::newRow("after a run, wider window") << 12 << true << 200 << "12 Dateien"
                                               << "Ersetzen beendet: 12 Dateien verändert.";
  }

  void StatusPanelsSitSideBySideWithTheirWholeTexts() {
    QFETCH(int, files);
    QFETCH(bool, run);
    QFETCH(int, extraWidth);
    QFETCH(QString, countText);
    QFETCH(QString, messageText);
    WindowHarness harness;
    for (int i = 0; i < files; ++i) {
      harness.WriteFile(QStringLiteral("site/f%1.htm").arg(i), "<p>alt</p>");
    }
    harness.SkipFirstStartWarning();
    Form1& window = harness.LoadedWindow();
    window.resize(window.size() + QSize(extraWidth, 0));
    harness.DropFolder(QStringLiteral("site"));
    if (run) {
      harness.Type(QStringLiteral("SucheText"), QStringLiteral("alt"));
      harness.Type(QStringLiteral("ErsetzeText"), QStringLiteral("neu"));
      harness.ClickButton(8);
      QTRY_COMPARE(harness.RunsFinished(), 1);
    }
    QCoreApplication::processEvents();  // the bar lays out its panels afresh
    QCOMPARE(harness.PanelText(1), countText);
    QCOMPARE(harness.PanelText(2), messageText);
    CheckPanelsFit(harness);
  }

  // The slider moved with the keyboard as a user moves it, from the smallest radius to the
  // largest.
  void ProximityCaptionIsWholeAtEveryRadius_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("caption");
    QTest::newRow("1") << QList<int>{Qt::Key_Home} << "falls in der Nähe (Umkreis: 1 Z.)  von";
    QTest::newRow("999") << QList<int>{Qt::Key_End,      Qt::Key_PageDown, Qt::Key_PageDown,
                                       Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown,
                                       Qt::Key_Left}
                         << "falls in der Nähe (Umkreis: 999 Z.)  von";
    QTest::newRow("1000") << QList<int>{Qt::Key_End,      Qt::Key_PageDown, Qt::Key_PageDown,
                                        Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown}
                          << "falls in der Nähe (Umkreis: 1000 Z.)  von";
    QTest::newRow("2000, the largest")
        << QList<int>{Qt::Key_End} << "falls in der Nähe (Umkreis: 2000 Z.)  von";
  }

  void ProximityCaptionIsWholeAtEveryRadius() {
    QFETCH(QList<int>, keys);
    QFETCH(QString, caption);
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.Click(QStringLiteral("NearChk"));
    auto* slider = harness.Control<QSlider>(QStringLiteral("NearSlider"));
    auto* box = harness.Control<QCheckBox>(QStringLiteral("NearChk"));
    slider->setFocus();
    for (const int key : keys) QTest::keyClick(slider, static_cast<Qt::Key>(key));
    QCOMPARE(box->text(), caption);
    QVERIFY2(box->sizeHint().width() <= box->width(),
             qPrintable(QStringLiteral("the caption needs %1 pixels, the box has %2")
                            .arg(box->sizeHint().width())
                            .arg(box->width())));
    QVERIFY(box->geometry().right() < slider->geometry().left());
    // The slider stays inside its frame and wide enough to be dragged.
    QVERIFY(slider->geometry().right() < slider->parentWidget()->width());
    QVERIFY(slider->width() >= slider->minimumSizeHint().width());
  }

  // Every caption of the window is shown whole at design size: no check box, option button,
  // button or label cuts its text, whatever the desktop's font.
  void EveryCaptionIsWholeAtDesignSize() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    Form1& window = harness.LoadedWindow();
    QCoreApplication::processEvents();
    QStringList cut;
    for (QWidget* control : window.findChildren<QWidget*>()) {
      if (!control->isVisible() || control->objectName() == QStringLiteral("Image1")) continue;
      const std::optional<int> room = TextRoom(*control);
      if (!room) continue;
      const QString text = control->property("text").toString();
      const int needs = control->fontMetrics().horizontalAdvance(ShownText(text));
      if (needs > *room) {
        cut << QStringLiteral("%1 \"%2\" needs %3 pixels, has %4")
                   .arg(control->objectName(), text)
                   .arg(needs)
                   .arg(*room);
      }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
  }

  // The desktop tells the frame once the window is shown (the offscreen platform gives every
  // window a frame); the first start centres the frame, not the inner area, so that the
  // window does not sit low by its title bar.
  void FirstStartCentresTheOuterFrame() {
    WindowHarness harness;
    Form1& window = harness.LoadedWindow();
    QCoreApplication::processEvents();
    const QRect frame = window.frameGeometry();
    QVERIFY2(frame != window.geometry(), "the platform shows no frame");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(frame.topLeft(), QPoint(screen.x() + (screen.width() - frame.width()) / 2,
                                     screen.y() + (screen.height() - frame.height()) / 2));
  }
};

}  // namespace tagfeger

QTEST_MAIN(tagfeger::WindowFitTest)
#include "window_fit_test.moc"
