// The About dialog, built from its design geometry in twips.
#include "ui/info_form_freeware.h"

#include <QCursor>
#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <utility>

#include "filelist/messages.h"
#include "ui/clickable_label.h"
#include "ui/design_fonts.h"
#include "ui/display_text.h"
#include "ui/help_texts.h"
#include "ui/images.h"
#include "ui/maker_site.h"
#include "ui/os_version.h"
#include "ui/shell_open.h"
#include "ui/twips.h"
#include "ui/web_links.h"
#include "ui/window_centring.h"
#include "util/text_routines.h"

namespace tagfeger {
namespace {

// Screens whose work area is at most this wide or at most this high get the dialog at the area's
// top left instead of centred, so that it is not pushed off the edge.
constexpr int kSmallScreenWidth = 640;
constexpr int kSmallScreenHeight = 480;
// The dialog's fixed client size in twips, turned into pixels with the dialog's own logical DPI
// for each axis in the constructor.
constexpr double kClientWidthTwips = 9405;
constexpr double kClientHeightTwips = 5775;
// Handed unchanged to VersionText for both the About text and the mail subject, so the two always
// show the version in the same form.
constexpr int kShortVersionFlags = 0x100;

// The single About dialog that ShowAboutDialog and OpenAboutDialog share; QPointer becomes null
// once the dialog, deleted on close, is destroyed, and the next ShowAboutDialog then builds a
// fresh one.
QPointer<InfoFormFreeware>& CurrentDialog() {
  static QPointer<InfoFormFreeware> dialog;
  return dialog;
}

// Design geometry in twips; left and top are relative to the parent widget.
struct TwipsRect {
  double left, top, width, height;
};

// Horizontal values convert with logicalDpiX and vertical ones with logicalDpiY, so a screen with
// unequal DPI keeps the design's proportions.
void Place(QWidget& widget, const TwipsRect& rect) {
  const double dpiX = widget.logicalDpiX();
  const double dpiY = widget.logicalDpiY();
  widget.setGeometry(TwipsToPixels(rect.left, dpiX), TwipsToPixels(rect.top, dpiY),
                     TwipsToPixels(rect.width, dpiX), TwipsToPixels(rect.height, dpiY));
}

// The button carries its index both in its name, Btn<index>, and as the "index" property, which
// BuildControls reads back to route each click to Btn_Click.
QPushButton* AddButton(QWidget* parent, int index, std::string_view caption,
                       const TwipsRect& rect) {
  auto* button = new QPushButton(DisplayText(caption), parent);
  button->setObjectName(QStringLiteral("Btn%1").arg(index));
  button->setProperty("index", index);
  button->setFont(DesignFont(QString::fromLatin1(kDesignFontFamily), kDesignFontPoints, true));
  Place(*button, rect);
  return button;
}

// Named Label1<index>, so index 0 gives "Label10" and index 1 gives "Label11".
QLabel* AddCaption(QWidget* parent, int index, const QString& caption, QWidget* buddy,
                   const TwipsRect& rect) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QStringLiteral("Label1%1").arg(index));
  label->setProperty("index", index);
  label->setFont(DesignFont());
  label->setBuddy(buddy);  // its access letter moves the focus to the button it describes
  Place(*label, rect);
  return label;
}

}  // namespace

// Product name and version, an en dash and the tagline, then a blank line from two CRs, then the
// welcome sentence ending in the site name.
std::string AboutText() {
  std::string text(messages::kProductName);
  text.append(VersionText(kShortVersionFlags))
      .append(" \u2013")
      .append(" ")
      .append(messages::kTagline)
      .append("\r\r")
      .append(messages::kAboutWelcome)
      .append(MakerSiteName);
  return text;
}

// The subject part is appended directly to the address, since kMailSubjectBefore starts with
// "?subject=".
std::string SupportMailAddressWithSubject(std::string_view systemName) {
  std::string address("mailto:");
  address.append(SupportMailAddress)
      .append(messages::kMailSubjectBefore)
      .append(messages::kProductName)
      .append(VersionText(kShortVersionFlags))
      .append(messages::kMailSubjectSystem)
      .append(systemName);
  return address;
}

// The frame size includes the window frame; for a 640 x 768 work area the width test alone already
// returns the top left.
QPoint AboutDialogTopLeft(const QRect& screenArea, const QSize& frame) {
  if (screenArea.height() <= kSmallScreenHeight || screenArea.width() <= kSmallScreenWidth) {
    return screenArea.topLeft();
  }
  return CenteredTopLeft(screenArea, frame);
}

// A top-level, modeless window of fixed size with only a title and a close button;
// WA_DeleteOnClose frees it when closed.
InfoFormFreeware::InfoFormFreeware(ShellOpener opener)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      opener_(std::move(opener)) {
  setObjectName(QStringLiteral("InfoFormFreeware"));
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowTitle(QStringLiteral("Info"));  // the design caption; Load replaces it
  setFixedSize(TwipsToPixels(kClientWidthTwips, logicalDpiX()),
               TwipsToPixels(kClientHeightTwips, logicalDpiY()));
  // BuildControls must run first: Load looks up Label0 by name and dereferences the result.
  BuildControls();
  Load();
}

void InfoFormFreeware::BuildControls() {
  // The hot spot sits at (1, 1) of the pointer picture.
  const QCursor pointer(QPixmap(QString::fromLatin1(kLogoPointerResource)), kLogoPointerHotSpot,
                        kLogoPointerHotSpot);
  const QString logoTip = DisplayText(messages::kLogoToolTip);

  auto* image = new ClickableLabel(this);
  image->setObjectName(QStringLiteral("Image1"));
  image->setPixmap(QPixmap(QString::fromLatin1(kMakerLogoTallResource)));
  // The picture is stretched to the twips rectangle whatever its pixel size.
  image->setScaledContents(true);
  image->setToolTip(logoTip);
  image->setCursor(pointer);
  Place(*image, {90, 60, 1245, 5595});
  connect(image, &ClickableLabel::Clicked, this, [this] { OpenMakerSite(opener_); });

  auto* text = new ClickableLabel(this);
  text->setObjectName(QStringLiteral("Label0"));
  text->setProperty("index", 0);
  // Placeholder only; Load replaces it with AboutText.
  text->setText(QStringLiteral("Label1"));
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  text->setFont(DesignFont(QStringLiteral("Arial"), 9.75));
  Place(*text, {1440, 60, 7815, 4425});
  connect(text, &ClickableLabel::Clicked, this, [this] { OpenMakerSite(opener_); });

  auto* frame = new QWidget(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  Place(*frame, {1440, 4560, 7935, 1155});
  auto* line = new QFrame(frame);
  line->setObjectName(QStringLiteral("Line1"));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  // A 2-pixel sunken rule across 7800 twips at the top of the frame.
  line->setGeometry(0, 0, TwipsToPixels(7800, logicalDpiX()), 2);

  QPushButton* update = AddButton(frame, 0, messages::kAboutLinkButton, {0, 150, 600, 255});
  QPushButton* mail = AddButton(frame, 1, messages::kAboutLinkButton, {0, 810, 600, 255});
  QPushButton* ok = AddButton(frame, 2, messages::kAboutOkButton, {6660, 570, 1170, 495});
  AddCaption(frame, 0, DisplayText(messages::kAboutUpdateCaption), update, {630, 180, 4440, 195});
  std::string mailCaption(messages::kAboutMailCaptionBefore);
  mailCaption.append(kMakerPhoneText);
  AddCaption(frame, 1, DisplayText(mailCaption), mail, {630, 840, 5685, 195});

  for (QPushButton* button : {update, mail, ok}) {
    const int index = button->property("index").toInt();
    // The index is captured by value, so each button's lambda keeps its own.
    connect(button, &QPushButton::clicked, this, [this, index] { Btn_Click(index); });
  }
  // Tab goes from the update button to mail to OK, and the focus starts on the update button.
  setTabOrder(update, mail);
  setTabOrder(mail, ok);
  update->setFocus();
}

void InfoFormFreeware::Load() {
  move(AboutDialogTopLeft(ScreenArea(*this), frameGeometry().size()));
  std::string title(messages::kAboutTitleBefore);
  title.append(messages::kProductName);
  setWindowTitle(DisplayText(title));
  findChild<QLabel*>(QStringLiteral("Label0"))->setText(DisplayText(AboutText()));
}

// Index 0 searches for an update, 1 opens the support mail link with the system's name, and any
// other index, such as OK's 2, closes the dialog.
void InfoFormFreeware::Btn_Click(int index) {
  switch (index) {
    case 0:
      SearchForUpdate(opener_);
      break;
    case 1:
      ShellOpen(opener_, SupportMailAddressWithSubject(SystemNameText()), ShowMode::Default);
      break;
    default:
      close();
      break;
  }
}

void ShowAboutDialog(const ShellOpener& opener) {
  QPointer<InfoFormFreeware>& dialog = CurrentDialog();
  // An open dialog is reused, so the opener passed now is ignored until that dialog has been
  // closed.
  if (dialog.isNull()) dialog = new InfoFormFreeware(opener);
  dialog->show();
  // Brings a dialog that is already showing to the front.
  dialog->raise();
  dialog->activateWindow();
}

// Null when no About dialog is open.
InfoFormFreeware* OpenAboutDialog() { return CurrentDialog().data(); }

}  // namespace tagfeger
