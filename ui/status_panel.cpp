// A status bar panel that repaints its text without relayout.
#include "ui/status_panel.h"

#include <QPainter>

namespace tagfeger {
namespace {

constexpr int kTextMargin = 2;  // pixels between the frame and the text
// The least time between two repaints; a text set sooner is painted by repaintLater_ when the rest
// of the frame has passed.
constexpr int kFrameMilliseconds = 16;

}  // namespace

StatusPanel::StatusPanel(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Sunken);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  repaintLater_.setSingleShot(true);
  // One shot at most is pending; when it fires it repaints only the area inside the frame, with
  // whatever text_ holds by then.
  connect(&repaintLater_, &QTimer::timeout, this, [this] { update(contentsRect()); });
}

void StatusPanel::SetText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  // With the Ignored policy the width never follows the text; otherwise only a text wider than the
  // panel asks for a new layout, and a shorter one keeps the width.
  if (sizePolicy().horizontalPolicy() != QSizePolicy::Ignored && sizeHint().width() > width()) {
    updateGeometry();
  }
  // Before the first paint the timer is invalid, so a full frame counts as gone. Example: a text
  // set 10 ms after a paint starts the timer for 6 ms; texts set before it fires only replace
  // text_.
  const qint64 since = sincePaint_.isValid() ? sincePaint_.elapsed() : kFrameMilliseconds;
  if (since >= kFrameMilliseconds) {
    update(contentsRect());
  } else if (!repaintLater_.isActive()) {
    repaintLater_.start(static_cast<int>(kFrameMilliseconds - since));
  }
}

QSize StatusPanel::sizeHint() const {
  const int frame = 2 * frameWidth();
  return {fontMetrics().horizontalAdvance(text_) + frame + 2 * kTextMargin,
          fontMetrics().height() + frame};
}

QSize StatusPanel::minimumSizeHint() const {
  return {0, fontMetrics().height() + 2 * frameWidth()};
}

void StatusPanel::paintEvent(QPaintEvent* event) {
  // Restarted at every paint, whatever caused it, so SetText measures from the last real repaint.
  sincePaint_.restart();
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(contentsRect().adjusted(kTextMargin, 0, -kTextMargin, 0),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
}

}  // namespace tagfeger
