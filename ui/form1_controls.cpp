// Building the main window's controls from their design geometry in twips.
#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>
#include <QTextDocument>
#include <QTextOption>
#include <QToolButton>
#include <algorithm>
#include <string>
#include <vector>

#include "filelist/messages.h"
#include "ui/clickable_label.h"
#include "ui/design_fonts.h"
#include "ui/display_text.h"
#include "ui/form1.h"
#include "ui/form1_design.h"
#include "ui/help_texts.h"
#include "ui/history_text_box.h"
#include "ui/images.h"
#include "ui/liste_model.h"
#include "ui/liste_view.h"
#include "ui/status_panel.h"
#include "ui/twips.h"
#include "ui/window_texts.h"

namespace tagfeger {
namespace {

// Makes an unframed widget with no caption to group controls. The parent owns it, and callers set
// its font and geometry themselves.
QWidget* AddContainer(QWidget* parent, const QString& name) {
  auto* container = new QWidget(parent);
  container->setObjectName(name);
  return container;
}

// Builds one of the window's multi-line inputs, a HistoryTextBox returned through its
// QPlainTextEdit base, with its name, tooltip and the settings below. The caller sets its font and
// geometry.
QPlainTextEdit* AddTextBox(QWidget* parent, const QString& name, std::string_view toolTip) {
  auto* box = new HistoryTextBox(parent);  // with the texts used before (form1_history.cpp)
  box->setObjectName(name);
  box->setToolTip(DisplayText(toolTip));
  box->setTabChangesFocus(true);  // Tab moves on, as between all other controls
  // Long texts wrap at the box's edge instead of scrolling sideways, so the whole search or
  // replacement stays visible.
  box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Line breaks, tabs and blanks carry marks, as editors show whitespace: a stray Enter in a
  // search text is seen before it makes a run find nothing.
  QTextOption option = box->document()->defaultTextOption();
  // The marks are ORed into the document's current flags, so any flag already set stays set. The
  // option is a copy, so it only takes effect once it is written back below.
  option.setFlags(option.flags() | QTextOption::ShowTabsAndSpaces |
                  QTextOption::ShowLineAndParagraphSeparators);
  box->document()->setDefaultTextOption(option);
  return box;
}

}  // namespace

// Sets a widget's geometry, relative to its parent, from design twips. Left and width are
// converted with the horizontal DPI, and top and height with the vertical one, so a screen whose
// two DPIs differ keeps the design's proportions.
void Form1::Place(QWidget& widget, const TwipsGeometry& geometry) const {
  const double dpiX = logicalDpiX();
  const double dpiY = logicalDpiY();
  widget.setGeometry(TwipsToPixels(geometry.left, dpiX), TwipsToPixels(geometry.top, dpiY),
                     TwipsToPixels(geometry.width, dpiX), TwipsToPixels(geometry.height, dpiY));
}

// Creates, in table order, every button whose row names this frame. No other code builds a frame's
// buttons.
void Form1::AddButtons(ButtonFrame frame, QWidget* parent) {
  for (const ButtonCommand& command : ButtonTable()) {
    if (command.frame == frame) AddButton(parent, command);
  }
}

void Form1::AddButton(QWidget* parent, const ButtonCommand& command) {
  QAbstractButton* button = nullptr;
  if (command.look == ButtonLook::IconAbove) {
    // The program icon above the bold caption.
    auto* tool = new QToolButton(parent);
    tool->setText(DisplayText(command.caption));
    tool->setIcon(QIcon(QString::fromLatin1(kProgramIconResource)));
    // The icon is 360 twips square, and each side is converted with its own axis's DPI.
    tool->setIconSize(QSize(TwipsToPixels(360, logicalDpiX()), TwipsToPixels(360, logicalDpiY())));
    tool->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // A tool button takes focus only by Tab by default. Strong focus lets a click focus it too, as
    // the push buttons do.
    tool->setFocusPolicy(Qt::StrongFocus);
    tool->setFont(DesignFont(QString::fromLatin1(kDesignFontFamily), kDesignFontPoints, true));
    button = tool;
  } else {
    auto* push = new QPushButton(DisplayText(command.caption), parent);
    // Without auto-default, a push button does not become the one Enter presses just because it
    // has focus.
    push->setAutoDefault(false);
    button = push;
  }
  const int index = ButtonIndex(command.id);
  // The name and the property carry the id's index, not the row's position. For example, the Undo
  // row, id 27, becomes "Btn27" with index 27.
  button->setObjectName(QStringLiteral("Btn%1").arg(index));
  button->setProperty("index", index);
  Place(*button, command.geometry);
  // Btn is keyed by id, and SetTabOrder relies on this when it looks up each table button with
  // at().
  Btn[command.id] = button;
}

// The window font is set first so the controls created afterwards inherit it. The tab order comes
// last because it chains widgets from both frames.
void Form1::BuildControls() {
  setFont(DesignFont());
  setWindowIcon(QIcon(QString::fromLatin1(kProgramIconResource)));
  setWindowTitle(QStringLiteral("Form1"));  // the design placeholder; Load names the window
  Place(*this, design::kWindow);            // the client area at design size
  BuildListFrame();
  BuildControlFrame();
  BuildStatusBar();
  SetTabOrder();
}

void Form1::BuildListFrame() {
  Frame1 = new QGroupBox(DisplayText(messages::kFrame1Caption), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setFont(DesignFont(QString::fromLatin1(kDesignFontFamily), kDesignFontPoints, true));
  Place(*Frame1, design::kFrame1);

  Liste = new ListeView(Frame1);
  Liste->setObjectName(QStringLiteral("Liste"));
  Liste->setFont(DesignFont());
  Liste->setToolTip(DisplayText(messages::kListToolTip));
  // The model is built over rows_ with the window as its parent, and it is set on the view before
  // the column is sized.
  model_ = new ListeModel(rows_, this);
  Liste->setModel(model_);
  Place(*Liste, design::kListe);
  // The header has sections only once a model is set, which is why the first column is sized after
  // setModel.
  Liste->header()->resizeSection(0, TwipsToPixels(design::kListeColumnWidth, logicalDpiX()));

  Frame6 = AddContainer(Frame1, QStringLiteral("Frame6"));
  Frame6->setFont(DesignFont());
  Place(*Frame6, design::kFrame6);
  AddButtons(ButtonFrame::List, Frame6);
}

void Form1::BuildControlFrame() {
  Frame2 = new QGroupBox(DisplayText(messages::kFrame2Caption), this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  Frame2->setFont(DesignFont(QString::fromLatin1(kDesignFontFamily), kDesignFontPoints, true));
  Place(*Frame2, design::kFrame2);

  Frame3 = AddContainer(Frame2, QStringLiteral("Frame3"));
  Frame3->setFont(DesignFont());
  Place(*Frame3, design::kFrame3);
  Label1 = new QLabel(DisplayText(messages::kSearchInLabel), Frame3);
  Label1->setObjectName(QStringLiteral("Label14"));
  Label1->setProperty("index", 4);
  Place(*Label1, design::kLabel1);
  // Each mode option's caption and geometry share one index from 0 to 3. The same index is the
  // option's name suffix, its index property and its ModeOpt slot.
  const std::array<std::string_view, 4> modeCaptions = {
      messages::kModeTextCaption, messages::kModeHtmlCaption, messages::kModeTextHtmlCaption,
      messages::kModeVisibleCaption};
  const std::array<TwipsGeometry, 4> modeGeometry = {design::kModeOpt0, design::kModeOpt1,
                                                     design::kModeOpt2, design::kModeOpt3};
  for (int index = 0; index < 4; ++index) {
    // The four options share Frame3 as their parent, so Qt's auto-exclusivity lets only one of
    // them be checked at a time. The check box beside them is not part of that group.
    auto* option = new QRadioButton(DisplayText(modeCaptions.at(index)), Frame3);
    option->setObjectName(QStringLiteral("ModeOpt%1").arg(index));
    option->setProperty("index", index);
    Place(*option, modeGeometry.at(index));
    ModeOpt.at(index) = option;
  }
  WholeWordsChk = new QCheckBox(DisplayText(messages::kWholeWordsCaption), Frame3);
  WholeWordsChk->setObjectName(QStringLiteral("WholeWordsChk"));
  Place(*WholeWordsChk, design::kWholeWordsChk);
  BuildKeepCaseControl();

  SucheText = AddTextBox(Frame2, QStringLiteral("SucheText"), messages::kSearchToolTip);
  SameCaseChk = new QCheckBox(DisplayText(messages::kSameCaseCaption), Frame2);
  SameCaseChk->setObjectName(QStringLiteral("SameCaseChk"));
  ErsetzeText = AddTextBox(Frame2, QStringLiteral("ErsetzeText"), messages::kReplaceToolTip);
  NearText = AddTextBox(Frame2, QStringLiteral("NearText"), messages::kNearToolTip);
  for (QWidget* widget :
       std::initializer_list<QWidget*>{SucheText, SameCaseChk, ErsetzeText, NearText}) {
    widget->setFont(DesignFont());
  }
  Place(*SucheText, design::kSucheText);
  Place(*SameCaseChk, design::kSameCaseChk);
  Place(*ErsetzeText, design::kErsetzeText);
  Place(*NearText, design::kNearText);
  BuildPatternControls();
  BuildPairListControls();

  Frame4 = AddContainer(Frame2, QStringLiteral("Frame4"));
  Frame4->setFont(DesignFont());
  Place(*Frame4, design::kFrame4);
  NearChk = new QCheckBox(DisplayText(messages::kNearDesignCaption), Frame4);
  NearChk->setObjectName(QStringLiteral("NearChk"));
  Place(*NearChk, design::kNearChk);
  NearSlider = new QSlider(Qt::Horizontal, Frame4);
  NearSlider->setObjectName(QStringLiteral("NearSlider"));
  NearSlider->setRange(design::kNearRadiusMinimum, design::kNearRadiusMaximum);
  NearSlider->setSingleStep(design::kNearRadiusSmallChange);
  NearSlider->setPageStep(design::kNearRadiusLargeChange);
  NearSlider->setTickInterval(design::kNearRadiusTickEvery);
  NearSlider->setTickPosition(QSlider::TicksBelow);
  Place(*NearSlider, design::kNearSlider);
  // Runs only after both the check box and the slider are placed, because it reads their current
  // sizes and positions.
  PlaceNearRow();

  Frame5 = AddContainer(Frame2, QStringLiteral("Frame5"));
  Frame5->setFont(DesignFont());
  Place(*Frame5, design::kFrame5);
  BuildCommandFrame(Frame5);

  Frame7 = AddContainer(Frame2, QStringLiteral("Frame7"));
  Frame7->setFont(DesignFont());
  Place(*Frame7, design::kFrame7);
  AddButtons(ButtonFrame::Options, Frame7);
  KeepDateChk = new QCheckBox(DisplayText(messages::kKeepDateCaption), Frame7);
  KeepDateChk->setObjectName(QStringLiteral("KeepDateChk"));
  Place(*KeepDateChk, design::kKeepDateChk);
  BuildPreviewButton();
  BuildFindButton();
}

void Form1::PlaceNearRow() {
  // The box is as wide as its caption at the largest radius, so that no radius cuts it and the
  // slider does not jump while it is dragged; the slider keeps its right edge and gives up
  // what the caption needs beyond the design.
  std::string widest(messages::kNearCaptionBefore);
  // The caption is built for the largest radius, kNearCaptionBefore followed by the maximum and
  // then kNearCaptionAfter, because that is the text the box must fit.
  widest.append(std::to_string(design::kNearRadiusMaximum)).append(messages::kNearCaptionAfter);
  // A temporary check box with NearChk's font measures the size that caption needs, without
  // changing NearChk's own text.
  QCheckBox measure(DisplayText(widest));
  measure.setFont(NearChk->font());
  const int sliderRight = NearSlider->geometry().right();
  // gap is the design's space between the box's right edge and the slider's left edge, converted
  // to pixels and kept when the box grows.
  const int gap = TwipsToPixels(
      design::kNearSlider.left - design::kNearChk.left - design::kNearChk.width, logicalDpiX());
  const int boxWidth = std::max(NearChk->width(), measure.sizeHint().width());
  NearChk->resize(boxWidth, std::max(NearChk->height(), measure.sizeHint().height()));
  // Worked example: the slider is at x 200 with width 100, so right() is 299. The box is at x 10
  // and grows to 200, and gap is 8, so sliderLeft = max(200, 218) = 218.
  const int sliderLeft = std::max(NearSlider->x(), NearChk->x() + boxWidth + gap);
  // right() is x + width - 1, hence the + 1. The width becomes 299 + 1 - 218 = 82, and the right
  // edge stays at 299.
  NearSlider->setGeometry(sliderLeft, NearSlider->y(), sliderRight + 1 - sliderLeft,
                          NearSlider->height());
}

void Form1::BuildCommandFrame(QWidget* frame5) {
  AddButtons(ButtonFrame::Commands, frame5);
  Bar = new QProgressBar(frame5);
  Bar->setObjectName(QStringLiteral("Bar"));
  Bar->setTextVisible(false);
  Bar->setRange(0, 100);
  Bar->reset();  // no progress shown until an operation reports some
  Place(*Bar, design::kBar);

  Image1 = new ClickableLabel(frame5);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(QPixmap(QString::fromLatin1(kMakerLogoResource)));
  // The logo pixmap is stretched to fill the label's design rectangle rather than shown at its own
  // size.
  Image1->setScaledContents(true);
  Image1->setToolTip(DisplayText(messages::kLogoToolTip));
  Image1->setCursor(QCursor(QPixmap(QString::fromLatin1(kLogoPointerResource)), kLogoPointerHotSpot,
                            kLogoPointerHotSpot));
  Place(*Image1, design::kImage1);
}

void Form1::BuildStatusBar() {
  Status = new QStatusBar(this);
  Status->setObjectName(QStringLiteral("Status"));
  Status->setSizeGripEnabled(true);
  // Makes one panel for each slot of statusPanels_, numbered from 1 as StatusPanel1, StatusPanel2
  // and so on. The lines below use slots 0 and 1, so there must be at least two slots.
  for (std::size_t i = 0; i < statusPanels_.size(); ++i) {
    auto* panel = new StatusPanel(Status);
    panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
    statusPanels_.at(i) = panel;
  }
  // The count panel keeps its place beside the message panel and grows with a long count;
  // the message panel takes the rest of the bar.
  statusPanels_[0]->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  statusPanels_[0]->setMinimumWidth(TwipsToPixels(design::kCountPanelWidth, logicalDpiX()));
  // Whole, so that it is translated as the count's later texts are.
  statusPanels_[0]->SetText(DisplayText(std::string("0").append(messages::kFileCountSuffix)));
  // Stretch 0 keeps the count panel at its own size, and stretch 1 gives the message panel all the
  // width that is left.
  Status->addWidget(statusPanels_[0], 0);
  Status->addWidget(statusPanels_[1], 1);
  Place(*Status, design::kStatus);
}

void Form1::SetTabOrder() {
  // The Tab chain starts at the list and its buttons, goes through Frame2's inputs, then the
  // Commands and Options rows, and ends at KeepDateChk.
  std::vector<QWidget*> order = {Liste};
  // Within each frame the buttons take their turn in the table's order.
  const auto appendButtons = [this, &order](ButtonFrame frame) {
    for (const ButtonCommand& command : ButtonTable()) {
      // at() needs every table button to have been built by AddButton already, so this runs only
      // after both frames exist.
      if (command.frame == frame) order.push_back(Btn.at(command.id));
    }
  };
  appendButtons(ButtonFrame::List);
  order.insert(order.end(),
               {ModeOpt[0], ModeOpt[1], ModeOpt[2], ModeOpt[3], WholeWordsChk, PatternChk,
                KeepCaseChk, SucheText, SameCaseChk, ErsetzeText, NearChk, NearSlider, NearText});
  appendButtons(ButtonFrame::Commands);
  appendButtons(ButtonFrame::Options);
  order.push_back(KeepDateChk);
  // Each call links one widget to the next, so n widgets take n - 1 calls. With the twelve
  // buttons, the chain has 27 widgets and 26 links.
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order.at(i - 1), order.at(i));
  for (QWidget* still : std::initializer_list<QWidget*>{
           Frame1, Frame2, Frame3, Frame4, Frame5, Frame6, Frame7, Label1, Bar, Image1, Status}) {
    // The containers, label, bar, logo and status bar never take focus, so neither Tab nor a click
    // stops on them.
    still->setFocusPolicy(Qt::NoFocus);
  }
}

}  // namespace tagfeger
