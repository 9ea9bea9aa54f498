// The main window's keep-case switch: the check box under whole words and patterns, usable
// while letter case is ignored.
#include <QCheckBox>

#include "ui/display_text.h"
#include "ui/form1.h"
#include "ui/form1_design.h"
#include "ui/window_texts.h"

namespace tagfeger {

void Form1::BuildKeepCaseControl() {
  KeepCaseChk = new QCheckBox(DisplayText(messages::kKeepCaseCaption), Frame3);
  KeepCaseChk->setObjectName(QStringLiteral("KeepCaseChk"));
  KeepCaseChk->setToolTip(DisplayText(messages::kKeepCaseToolTip));
  Place(*KeepCaseChk, design::kKeepCaseChk);
}

void Form1::ConnectKeepCase() {
  // Keep-case reads the case of what was found whatever its case: with exact case there is
  // nothing to read, and the run leaves it out.
  connect(SameCaseChk, &QCheckBox::toggled, this,
          [this](bool exactCase) { KeepCaseChk->setEnabled(!exactCase); });
  KeepCaseChk->setEnabled(!SameCaseChk->isChecked());
}

bool Form1::KeepCaseTicked() const { return KeepCaseChk->isChecked(); }

}  // namespace tagfeger
