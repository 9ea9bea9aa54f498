// The text box's drop-down of texts used before.
#include "ui/history_text_box.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QTextCursor>
#include <QToolButton>

#include "ui/display_text.h"
#include "ui/text_history.h"
#include "ui/window_texts.h"

namespace tagfeger {

HistoryTextBox::HistoryTextBox(QWidget* parent) : QPlainTextEdit(parent) {
  button_ = new QToolButton(this);
  button_->setArrowType(Qt::DownArrow);
  button_->setAutoRaise(true);
  button_->setFocusPolicy(Qt::NoFocus);
  button_->setCursor(Qt::ArrowCursor);
  button_->setToolTip(DisplayText(messages::kHistoryToolTip));
  menu_ = new QMenu(this);
  menu_->setToolTipsVisible(true);  // a cut entry shows itself whole
  menu_->installEventFilter(this);
  connect(button_, &QToolButton::clicked, this, [this] { ShowHistory(); });
  connect(menu_, &QMenu::triggered, this, [this](QAction* action) {
    if (action->data().isValid()) TakeText(action->data().toString());
  });
  // The button sits right of the text, in a margin of its own, so that it never covers a
  // character or the scroll bar.
  const int width = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  button_->resize(width, width + 2);
  setViewportMargins(0, 0, width, 0);
  viewport()->installEventFilter(this);
}

void HistoryTextBox::SetHistory(Source source, Remover remover) {
  source_ = std::move(source);
  remover_ = std::move(remover);
  button_->setObjectName(objectName() + QStringLiteral("History"));
  menu_->setObjectName(objectName() + QStringLiteral("HistoryMenu"));
}

void HistoryTextBox::ShowHistory() {
  FillMenu();
  menu_->setMinimumWidth(width());
  menu_->popup(mapToGlobal(QPoint(0, height())));
  // The first entry is highlighted, so that Return takes it and Delete removes it at once.
  if (!menu_->actions().isEmpty() && menu_->actions().front()->isEnabled()) {
    menu_->setActiveAction(menu_->actions().front());
  }
}

void HistoryTextBox::FillMenu() {
  menu_->clear();
  const QStringList texts = source_ ? source_() : QStringList();
  for (const QString& text : texts) {
    QAction* action = menu_->addAction(MenuTextOf(text));
    action->setData(text);
    if (text.size() > kMenuTextLength) action->setToolTip(text);
  }
  if (texts.isEmpty()) menu_->addAction(DisplayText(messages::kHistoryEmpty))->setEnabled(false);
}

void HistoryTextBox::TakeText(const QString& text) {
  // One edit replacing the whole text, which Ctrl+Z takes back as one step.
  QTextCursor cursor(document());
  cursor.select(QTextCursor::Document);
  cursor.insertText(text);
  setTextCursor(cursor);
  setFocus();
}

void HistoryTextBox::RemoveHighlighted() {
  QAction* action = menu_->activeAction();
  if (action == nullptr || !action->data().isValid()) return;
  const QString text = action->data().toString();
  menu_->removeAction(action);
  action->deleteLater();
  if (remover_) remover_(text);
  if (menu_->actions().isEmpty()) {
    menu_->addAction(DisplayText(messages::kHistoryEmpty))->setEnabled(false);
  } else {
    menu_->setActiveAction(menu_->actions().front());
  }
}

void HistoryTextBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier) {
    ShowHistory();
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

bool HistoryTextBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == menu_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    RemoveHighlighted();
    return true;
  }
  if (watched == viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
    PlaceButton();
  }
  return QPlainTextEdit::eventFilter(watched, event);
}

void HistoryTextBox::PlaceButton() {
  const QRect text = viewport()->geometry();
  button_->move(text.right() + 1, text.top());
}

}  // namespace tagfeger
