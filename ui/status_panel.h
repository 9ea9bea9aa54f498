// One panel of the status bar: a sunken frame with a line of text.
#pragma once

#include <QElapsedTimer>
#include <QFrame>
#include <QString>
#include <QTimer>

namespace tagfeger {

// Setting the text only marks the panel for repainting, at most once a frame. The intake writes
// the message panel for every file it adds, so a label, which recomputes its size and asks its
// parents for a new layout at every change, would cost more than the intake itself; and most of
// those texts are replaced before anyone could read them. Text() is always the latest text.
//
// A panel ignores its text's width (the message panel takes what the bar leaves) unless it is
// given another horizontal size policy: then it is as wide as its text or its minimum width,
// whichever is more, and asks for a new layout only when a text no longer fits.
class StatusPanel : public QFrame {
  Q_OBJECT
  Q_PROPERTY(QString text READ Text WRITE SetText)

 public:
  explicit StatusPanel(QWidget* parent = nullptr);

  [[nodiscard]] const QString& Text() const { return text_; }
  void SetText(const QString& text);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  QElapsedTimer sincePaint_;
  QTimer repaintLater_;
};

}  // namespace tagfeger
