// The multi-line editor of a pair's texts and the keys that end it or type a break.
#include "ui/pair_text_delegate.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>

#include "ui/display_text.h"
#include "ui/pair_list_texts.h"
#include "ui/whitespace_marks.h"

namespace tagfeger {
namespace {

// How many lines the editor shows at least, so that a line break typed is seen at once.
constexpr int kEditorLines = 4;

}  // namespace

QString EditorTextOf(const QString& text) {
  QString edited = text;
  edited.replace(QLatin1Char('\r'), kCarriageReturnMark);
  return edited;
}

QString TextOfEditor(const QString& edited) {
  QString text = edited;
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  text.replace(kCarriageReturnMark, QLatin1Char('\r'));
  return text;
}

QWidget* PairTextDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                        const QModelIndex& /*index*/) const {
  auto* editor = new QPlainTextEdit(parent);
  editor->setObjectName(QStringLiteral("PairTextEditor"));
  editor->setToolTip(DisplayText(messages::kPairTableToolTip));
  editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // The marks of the main window's text boxes (form1_controls.cpp).
  QTextOption option = editor->document()->defaultTextOption();
  option.setFlags(option.flags() | QTextOption::ShowTabsAndSpaces |
                  QTextOption::ShowLineAndParagraphSeparators);
  editor->document()->setDefaultTextOption(option);
  return editor;
}

void PairTextDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* box = qobject_cast<QPlainTextEdit*>(editor);
  if (box == nullptr) return;
  box->setPlainText(EditorTextOf(index.data(Qt::EditRole).toString()));
  box->moveCursor(QTextCursor::End);
}

void PairTextDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
  auto* box = qobject_cast<QPlainTextEdit*>(editor);
  if (box == nullptr) return;
  // The raw text: toPlainText would turn no-break spaces into blanks.
  model->setData(index, TextOfEditor(box->document()->toRawText()), Qt::EditRole);
}

void PairTextDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& /*index*/) const {
  QRect rect = option.rect;
  const int lines = editor->fontMetrics().lineSpacing() * kEditorLines + 8;
  rect.setHeight(std::max(rect.height(), lines));
  // Kept inside the table: near its bottom the editor opens upwards.
  if (const QWidget* view = editor->parentWidget(); view != nullptr) {
    rect.moveBottom(std::min(rect.bottom(), view->rect().bottom()));
    rect.moveTop(std::max(rect.top(), 0));
  }
  editor->setGeometry(rect);
}

bool PairTextDelegate::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QPlainTextEdit*>(watched);
  if (box == nullptr || event->type() != QEvent::KeyPress) {
    return QStyledItemDelegate::eventFilter(watched, event);
  }
  const auto* key = static_cast<QKeyEvent*>(event);
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if (enter && modifiers == Qt::ShiftModifier) {
    box->insertPlainText(QStringLiteral("\n"));
    return true;
  }
  if (key->key() == Qt::Key_Tab && modifiers == Qt::ControlModifier) {
    box->insertPlainText(QStringLiteral("\t"));
    return true;
  }
  if (enter && modifiers == Qt::NoModifier) {
    // A text editor would take Return as a line break; here it ends the edit, as in any cell.
    emit commitData(box);
    emit closeEditor(box, QAbstractItemDelegate::NoHint);
    return true;
  }
  return QStyledItemDelegate::eventFilter(watched, event);
}

}  // namespace tagfeger
