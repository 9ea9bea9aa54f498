// Editing a text of a pair in place: several lines, with tabs and line breaks marked as in the
// main window's text boxes.
#pragma once

#include <QString>
#include <QStyledItemDelegate>

namespace tagfeger {

// The editor's text for a pair's real text and back: a carriage return, which a text box never
// keeps, stands as its control picture (ui/whitespace_marks.h) while it is edited; the text box's
// own paragraph and line separators come back as line feeds.
[[nodiscard]] QString EditorTextOf(const QString& text);
[[nodiscard]] QString TextOfEditor(const QString& edited);

// The editor of the search and replacement cells: a QPlainTextEdit (objectName "PairTextEditor")
// over the cell and a few lines below it. Return or Enter ends the edit and keeps it, Escape
// drops it, Tab moves on to the next cell; Shift+Return types a line break and Ctrl+Tab a tab.
class PairTextDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tagfeger
