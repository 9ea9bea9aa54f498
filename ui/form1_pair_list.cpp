// The main window's list of replacement pairs: the command that opens its dialog, the panel over
// the search box while the list is used in place of the two text boxes, and its settings.
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <utility>

#include "run/pair_list.h"
#include "ui/design_fonts.h"
#include "ui/display_text.h"
#include "ui/form1.h"
#include "ui/form1_design.h"
#include "ui/pair_list_dialog.h"
#include "ui/pair_list_store.h"
#include "ui/pair_list_texts.h"
#include "ui/whitespace_marks.h"

namespace tagfeger {
namespace {

// The pairs a run applies, one a line, as the panel's tooltip lists them.
QString PairsToolTip(const std::vector<ReplacePair>& pairs) {
  QStringList lines;
  for (const ReplacePair& pair : pairs) {
    lines << WithWhitespaceMarks(QString::fromStdString(pair.search)) + QStringLiteral("  →  ") +
                 WithWhitespaceMarks(QString::fromStdString(pair.replacement));
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

void Form1::BuildPairListControls() {
  // A tool button: its small frame fits the caption row of Frame2.
  auto* button = new QToolButton(Frame2);
  button->setText(DisplayText(messages::kPairListCaption));
  button->setFocusPolicy(Qt::StrongFocus);
  button->setObjectName(QStringLiteral("PairListButton"));
  button->setToolTip(DisplayText(messages::kPairListToolTip));
  button->setFont(DesignFont());  // Frame2's own font is bold
  PairListButton = button;

  auto* panel = new QFrame(Frame2);
  panel->setObjectName(QStringLiteral("PairListPanel"));
  panel->setFont(DesignFont());  // Frame2's own font is bold
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setAutoFillBackground(true);
  PairListLabel = new QLabel(panel);
  PairListLabel->setObjectName(QStringLiteral("PairListLabel"));
  PairListLabel->setFont(
      DesignFont(QString::fromLatin1(kDesignFontFamily), kDesignFontPoints, true));
  PairListLabel->setTextFormat(Qt::PlainText);
  auto* back = new QPushButton(DisplayText(messages::kPairListBackCaption), panel);
  back->setObjectName(QStringLiteral("PairListBack"));
  back->setToolTip(DisplayText(messages::kPairListBackToolTip));
  back->setAutoDefault(false);
  auto* layout = new QVBoxLayout(panel);
  layout->addWidget(PairListLabel);
  layout->addWidget(back, 0, Qt::AlignLeft);
  layout->addStretch(1);
  panel->setVisible(false);
  PairListPanel = panel;
  PairListBack = back;
}

void Form1::ConnectPairList() {
  connect(PairListButton, &QAbstractButton::clicked, this, [this] { OpenPairList(); });
  // Back to the text boxes: the list stays as it is, for the next time it is wanted.
  connect(PairListBack, &QAbstractButton::clicked, this, [this] {
    SetPairList(pairRows_, false);
    SucheText->setFocus();
  });
  // The way back in the search box's place, the command after the case box.
  setTabOrder(SucheText, PairListBack);
  setTabOrder(SameCaseChk, PairListButton);
  PlacePairListControls();
}

void Form1::RestorePairList(QSettings& settings) {
  StoredPairList stored = LoadPairList(settings);
  pairRows_ = std::move(stored.rows);
  pairListInUse_ = stored.inUse;
  ShowPairListState();
}

bool Form1::PairListInUse() const { return pairListInUse_ && TickedCount(pairRows_) > 0; }

RunSettings Form1::CurrentRunSettings() const {
  RunSettings settings = MainView::CurrentRunSettings();
  if (PairListInUse()) settings.pairs = TickedPairs(pairRows_);
  return settings;
}

void Form1::OpenPairList() {
  // The window's message boxes, so that a test answers them; the file dialogs over the list's
  // dialog unless a test chooses.
  auto* dialog =
      new PairListDialog(pairRows_, {services_.showMessageBox, services_.chooseFileName}, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Accepting a list with ticked rows uses it; one without leaves the text boxes in charge.
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    std::vector<PairRow> rows = dialog->Rows();
    const bool use = TickedCount(rows) > 0;
    SetPairList(std::move(rows), use);
  });
  dialog->open();
}

void Form1::SetPairList(std::vector<PairRow> rows, bool inUse) {
  pairRows_ = std::move(rows);
  pairListInUse_ = inUse;
  if (const std::unique_ptr<QSettings> settings = OpenSettings()) {
    SavePairList(*settings, {pairRows_, pairListInUse_});
  }
  ShowPairListState();
  MirrorRunSettings();
}

void Form1::ShowPairListState() {
  const bool used = PairListInUse();
  SucheText->setEnabled(!used);
  ErsetzeText->setEnabled(!used);
  if (used) {
    PairListLabel->setText(DisplayText(PairListSummary(TickedCount(pairRows_))));
    PairListPanel->setToolTip(PairsToolTip(TickedPairs(pairRows_)));
    PairListPanel->raise();  // over the pattern's message, which speaks of the text boxes
  }
  PairListPanel->setVisible(used);
}

void Form1::PlacePairListControls() {
  // The panel takes the search box's whole area; the command stands in the frame's caption row,
  // flush with the text boxes' right edge, where no design control lies.
  Place(*PairListPanel,
        design_.Recorded() ? CurrentLayout().At(ResizedItem::SucheText) : design::kSucheText);
  const int right = ErsetzeText->geometry().right();
  const QSize size = PairListButton->sizeHint();
  const int height = std::min(size.height(), Frame2->contentsRect().top());
  PairListButton->setGeometry(right + 1 - size.width(), 0, size.width(), height);
}

}  // namespace tagfeger
