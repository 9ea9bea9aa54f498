// The main window's pattern switch: the check box beside whole words, and the live check that
// says under the search box why the typed texts cannot be used as a pattern.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <algorithm>
#include <string>

#include "run/pattern_texts.h"
#include "ui/design_fonts.h"
#include "ui/display_text.h"
#include "ui/form1.h"
#include "ui/form1_design.h"
#include "ui/window_texts.h"

namespace tagfeger {
namespace {

// Between the shortened search box and the message under it, in pixels.
constexpr int kMessageGap = 2;

}  // namespace

void Form1::BuildPatternControls() {
  PatternChk = new QCheckBox(DisplayText(messages::kPatternCaption), Frame3);
  PatternChk->setObjectName(QStringLiteral("PatternChk"));
  PatternChk->setToolTip(DisplayText(messages::kPatternToolTip));
  Place(*PatternChk, design::kPatternChk);

  PatternMessage = new QLabel(Frame2);
  PatternMessage->setObjectName(QStringLiteral("PatternMessage"));
  PatternMessage->setFont(DesignFont());  // Frame2's own font is bold
  PatternMessage->setTextFormat(Qt::PlainText);
  PatternMessage->setWordWrap(true);
  PatternMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The colour of a failed row in the list, readable on a light window and a dark one.
  QPalette palette = PatternMessage->palette();
  palette.setColor(QPalette::WindowText, QColor(0xD0, 0x30, 0x30));
  PatternMessage->setPalette(palette);
  PatternMessage->setVisible(false);
}

void Form1::ConnectPatternCheck() {
  // Connected after the mode options' and the proximity box's own handlers, so that the check
  // reads the mode and the proximity state those made of a click.
  const auto check = [this] { ShowPatternProblem(); };
  for (QPlainTextEdit* box : {SucheText, ErsetzeText, NearText}) {
    connect(box, &QPlainTextEdit::textChanged, this, check);
  }
  for (QCheckBox* box : {PatternChk, SameCaseChk, NearChk}) {
    connect(box, &QCheckBox::toggled, this, check);
  }
  for (QRadioButton* option : ModeOpt) connect(option, &QRadioButton::toggled, this, check);
}

void Form1::ShowPatternProblem() {
  std::string problem;
  if (PatternTicked()) {
    const std::string search = SearchText();
    const std::string replacement = ReplaceText();
    const std::string nearTerm = NearTermText();
    // The proximity term is a pattern only where a run would use it.
    const bool nearApplies =
        CurrentMode() == ReplaceMode::ModeTextHtml && NearEnabled() && NearTicked();
    problem = PatternProblem(
        {search, replacement, nearApplies ? &nearTerm : nullptr, !SameCaseTicked(), true});
  }
  const QString text = problem.empty() ? QString() : DisplayText(problem);
  PatternMessage->setText(text);
  PatternMessage->setToolTip(text);  // the whole message, should the label cut it
  PatternMessage->setVisible(!text.isEmpty());
  PlaceSearchBox(design_.Recorded() ? CurrentLayout().At(ResizedItem::SucheText)
                                    : design::kSucheText);
}

void Form1::PlaceSearchBox(const TwipsGeometry& area) {
  Place(*SucheText, area);
  if (PatternMessage->isHidden()) return;
  // The message takes the bottom of the area, so that nothing below the box moves and it
  // stands right under what was typed.
  const QRect whole = SucheText->geometry();
  const int least = PatternMessage->fontMetrics().height();
  const int most =
      std::max(least, static_cast<int>(whole.height() * design::kPatternMessageMostShare));
  const int height = std::clamp(PatternMessage->heightForWidth(whole.width()), least, most);
  SucheText->setGeometry(whole.x(), whole.y(), whole.width(),
                         whole.height() - height - kMessageGap);
  PatternMessage->setGeometry(whole.x(), whole.y() + whole.height() - height, whole.width(),
                              height);
}

}  // namespace tagfeger
