// The window's message boxes: one request type, and the modal Qt box that answers it unless a
// test stands in.
#pragma once

#include <functional>
#include <string>

#include "filelist/main_view.h"

class QWidget;

namespace tagfeger {

struct MessageBoxRequest {
  std::string text;   // UTF-8; a lone carriage return breaks the line
  std::string title;  // empty: the product name
  ButtonSet buttons = ButtonSet::Ok;
  MessageIcon icon = MessageIcon::None;
};

// Answers a message box: the window's one place where the user is asked anything.
using MessageBoxHandler = std::function<ButtonPressed(const MessageBoxRequest& request)>;

// Shows request as a modal box over parent, the text exactly as given (plain text, no
// markup), with German button captions, the first button as default, and waits for the
// answer. Closing the box without a button counts as its last button (OK, Cancel or No).
ButtonPressed ShowQtMessageBox(QWidget* parent, const MessageBoxRequest& request);

}  // namespace tagfeger
