// A text box with a drop-down of the texts used in it before.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <functional>

class QMenu;
class QToolButton;

namespace tagfeger {

// A QPlainTextEdit with a small arrow button at its right edge, between the text and the scroll
// bar. The button, or Alt+Down in the box, opens the list of texts used before below the box
// (without a nested event loop: the call returns at once); choosing an entry puts its text in
// the box as one step that Ctrl+Z takes back. Delete (or Shift+Delete) on the highlighted entry
// removes it from the list, which stays open. The button takes no focus, so that Tab goes from
// box to box as before.
//
// The box keeps no texts: it asks its source each time the list opens and tells its remover of
// each entry removed. Until SetHistory is called the list is empty.
class HistoryTextBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  using Source = std::function<QStringList()>;
  using Remover = std::function<void(const QString& text)>;

  // The button and the list are named after the box: <objectName>History and
  // <objectName>HistoryMenu (set once the box has its name, at the first SetHistory).
  explicit HistoryTextBox(QWidget* parent = nullptr);

  void SetHistory(Source source, Remover remover);
  // Opens the list below the box.
  void ShowHistory();

  [[nodiscard]] QToolButton* HistoryButton() const { return button_; }
  [[nodiscard]] QMenu* HistoryMenu() const { return menu_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillMenu();
  void PlaceButton();
  void RemoveHighlighted();
  void TakeText(const QString& text);

  QToolButton* button_ = nullptr;
  QMenu* menu_ = nullptr;
  Source source_;
  Remover remover_;
};

}  // namespace tagfeger
