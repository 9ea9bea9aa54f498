// A label that reports clicks: the maker's logo and the About text open the web site.
#pragma once

#include <QLabel>

namespace tagfeger {

class ClickableLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  // A left-button click: pressed and released over the label.
  void Clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

}  // namespace tagfeger
