// Modal Qt message boxes with the program's button sets, icons and title rule.
#include "ui/message_box.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

#include "filelist/messages.h"
#include "ui/display_text.h"
#include "ui/window_texts.h"

namespace tagfeger {
namespace {

// Maps the program's icon onto Qt's. MessageIcon::None, and any value the switch does not list,
// falls through to NoIcon.
QMessageBox::Icon QtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::Critical:
      return QMessageBox::Critical;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// The buttons of a set, first to last, with the roles that Qt orders and answers by.
std::vector<std::pair<ButtonPressed, QMessageBox::ButtonRole>> Buttons(ButtonSet set) {
  // The order matters because ShowQtMessageBox makes the first entry the default button and the
  // last the escape button. ButtonSet::Ok, and any set not listed, gives the single OK button.
  switch (set) {
    case ButtonSet::OkCancel:
      return {{ButtonPressed::Ok, QMessageBox::AcceptRole},
              {ButtonPressed::Cancel, QMessageBox::RejectRole}};
    case ButtonSet::YesNo:
      return {{ButtonPressed::Yes, QMessageBox::YesRole}, {ButtonPressed::No, QMessageBox::NoRole}};
    case ButtonSet::Ok:
      break;
  }
  return {{ButtonPressed::Ok, QMessageBox::AcceptRole}};
}

// ButtonPressed::Ok, and any value not listed, falls through to the OK caption.
std::string_view Caption(ButtonPressed button) {
  switch (button) {
    case ButtonPressed::Cancel:
      return messages::kButtonCancel;
    case ButtonPressed::Yes:
      return messages::kButtonYes;
    case ButtonPressed::No:
      return messages::kButtonNo;
    case ButtonPressed::Ok:
      break;
  }
  return messages::kButtonOk;
}

}  // namespace

ButtonPressed ShowQtMessageBox(QWidget* parent, const MessageBoxRequest& request) {
  // An empty title is replaced by the product name.
  const std::string_view title =
      request.title.empty() ? messages::kProductName : std::string_view(request.title);
  QMessageBox box(QtIcon(request.icon), DisplayText(title), DisplayText(request.text),
                  QMessageBox::NoButton, parent);
  // With plain text, characters that look like markup are shown as typed.
  box.setTextFormat(Qt::PlainText);
  const auto buttons = Buttons(request.buttons);
  std::vector<std::pair<QPushButton*, ButtonPressed>> added;
  added.reserve(buttons.size());
  for (const auto& [answer, role] : buttons) {
    added.emplace_back(box.addButton(DisplayText(Caption(answer)), role), answer);
  }
  // Buttons always returns at least one entry, so front and back are valid. Escape goes to the
  // last button: Cancel, No, or OK when it stands alone.
  box.setDefaultButton(added.front().first);
  box.setEscapeButton(added.back().first);
  box.exec();
  // When no added button was clicked, for example because the box was closed from its frame, the
  // answer is the last button's, the same as Escape.
  for (const auto& [button, answer] : added) {
    if (box.clickedButton() == button) return answer;
  }
  return added.back().second;
}

}  // namespace tagfeger
