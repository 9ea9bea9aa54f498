// The About dialog: title, text, placement, links, and one dialog at a time.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ui/info_form_freeware.h"
#include "ui/os_version.h"
#include "ui/shell_open.h"
#include "ui/window_centring.h"

namespace tagfeger {
namespace {

// Finds dialogs by object name among all top-level widgets, so the count does not depend on what
// OpenAboutDialog reports.
QList<QWidget*> OpenDialogs() {
  QList<QWidget*> dialogs;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QStringLiteral("InfoFormFreeware")) dialogs << widget;
  }
  return dialogs;
}

// Processes pending deferred deletions, so a dialog scheduled with deleteLater is really destroyed
// before the test looks for it.
void DeleteClosedDialogs() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

class AboutDialogTest : public QObject {
  Q_OBJECT

 private:
  // Every target and show mode the dialog asked to open, in order.
  std::vector<std::pair<std::string, ShowMode>> opened_;
  // What the window would pass: here it records instead of opening.
  const ShellOpener opener_ = [this](const std::string& target, ShowMode showMode) {
    opened_.emplace_back(target, showMode);
  };

 private slots:
  // Each test starts with no recorded openings.
  void init() { opened_.clear(); }

  void cleanup() {
    // Deletes any dialog a test left open, so the next test starts with none, which the one-dialog
    // checks rely on.
    for (QWidget* dialog : OpenDialogs()) delete dialog;
  }

  void DialogShowsTitleTextAndFocus() {
    ShowAboutDialog(opener_);
    InfoFormFreeware* dialog = OpenAboutDialog();
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Info über Tagfeger"));
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("Label0"))->text(),
             QStringLiteral("Tagfeger (V4.5a) \u2013 schnell, praktisch, gut.\n\n"
                            "Verbesserungsvorschläge sind gerne willkommen. Weitere interessante "
                            "Tools und Infos finden Sie auf unserer Web-Site unter "
                            "www.vobix.example"));
    // The raw text separates paragraphs with two carriage returns where the label shows two
    // newlines.
    QVERIFY(AboutText().find("gut.\r\rVerbesserungsvorschl") != std::string::npos);
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("Label10"))->text(),
             QStringLiteral("Bei Vobix nach neuerer &Version dieses Tools suchen"));
    QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("Label11"))
                ->text()
                .startsWith(QStringLiteral("Eine &E-Mail an Vobix schreiben / Tel.: ")));
    QVERIFY(!dialog->isModal());
    QVERIFY(dialog->parentWidget() == nullptr);
    QCOMPARE(dialog->size(), QSize(627, 385));
    QVERIFY(!(dialog->windowFlags() & Qt::WindowMinMaxButtonsHint));
    // Btn0 holds the focus when the dialog opens.
    QCOMPARE(dialog->focusWidget(), dialog->findChild<QWidget*>(QStringLiteral("Btn0")));
  }

  void InfoTwiceKeepsOneDialogAndOkBuildsItAnew() {
    ShowAboutDialog(opener_);
    InfoFormFreeware* first = OpenAboutDialog();
    first->move(3, 3);
    ShowAboutDialog(opener_);
    // A second call returns the open dialog rather than building another.
    QCOMPARE(OpenAboutDialog(), first);
    QCOMPARE(OpenDialogs().size(), 1);
    QCOMPARE(first->pos(), QPoint(3, 3));  // brought to the front, not rebuilt
    // Btn2 closes the dialog; the next call must then build a new one.
    QTest::mouseClick(first->findChild<QPushButton*>(QStringLiteral("Btn2")), Qt::LeftButton);
    DeleteClosedDialogs();
    QVERIFY(OpenAboutDialog() == nullptr);
    QCOMPARE(OpenDialogs().size(), 0);
    ShowAboutDialog(opener_);
    QVERIFY(OpenAboutDialog() != nullptr);
    // The rebuilt dialog is placed anew, so the moved position is not carried over.
    QVERIFY(OpenAboutDialog()->pos() != QPoint(3, 3));
  }

  void LinksReachTheMaker() {
    ShowAboutDialog(opener_);
    InfoFormFreeware* dialog = OpenAboutDialog();
    // Four clicks give four openings in this order: the update search, the e-mail, then the web
    // site twice, from the image and from the text label.
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Btn0")), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Btn1")), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("Image1")), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("Label0")), Qt::LeftButton);
    QCOMPARE(opened_.size(), std::size_t{4});
    // Only the start of the update target is compared.
    QVERIFY(opened_[0].first.starts_with("https://www.vobix.example/?find_update&app=tagfeger"));
    QCOMPARE(opened_[1].first,
             "mailto:support@vobix.example?subject=Ihre Software Tagfeger (V4.5a) unter " +
                 SystemNameText());
    // The mail opens in a normal window, the site from the image maximized.
    QCOMPARE(opened_[1].second, ShowMode::Normal);
    QCOMPARE(opened_[2].first, std::string("https://www.vobix.example"));
    QCOMPARE(opened_[2].second, ShowMode::Maximized);
    QCOMPARE(opened_[3].first, std::string("https://www.vobix.example"));
  }

  void SmallScreensGetTheDialogInTheCorner_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("corner");
    // A screen at most 640 wide or at most 480 high puts the dialog at the top left; one pixel
    // more in both directions centres it.
    QTest::newRow("640 x 480") << QSize(640, 480) << true;
    QTest::newRow("wide but 480 high") << QSize(1920, 480) << true;
    QTest::newRow("high but 640 wide") << QSize(640, 1200) << true;
    QTest::newRow("641 x 481") << QSize(641, 481) << false;
    QTest::newRow("800 x 600") << QSize(800, 600) << false;
  }

  void SmallScreensGetTheDialogInTheCorner() {
    QFETCH(QSize, screen);
    QFETCH(bool, corner);
    const QRect area(QPoint(0, 0), screen);
    const QSize frame(631, 389);
    // Centred with integer halves: on 800 x 600 it is ((800 - 631) / 2, (600 - 389) / 2) = (84,
    // 105).
    const QPoint expected = corner ? QPoint(0, 0)
                                   : QPoint((screen.width() - frame.width()) / 2,
                                            (screen.height() - frame.height()) / 2);
    QCOMPARE(AboutDialogTopLeft(area, frame), expected);
  }

  void CentringHalvesTheRoundedDifferenceTowardZero() {
    // 19200 - 9661 = 9539, halved toward zero to 4769.
    QCOMPARE(CenteredOffset(19200, 9661), 4769);
    QCOMPARE(CenteredOffset(9000, 9661), -330);  // -661 halved toward zero
    // The offset is added to the area's corner: 100 + (800 - 200) / 2 = 400 and 50 + (600 - 100) /
    // 2 = 300.
    QCOMPARE(CenteredTopLeft(QRect(100, 50, 800, 600), QSize(200, 100)), QPoint(400, 300));
  }
};

}  // namespace tagfeger

// QTEST_MAIN builds a QApplication, which the dialog's widgets need.
QTEST_MAIN(tagfeger::AboutDialogTest)
#include "about_dialog_test.moc"
