#include "core/window_topmost.h"

#include <QWidget>
#include <QWindow>

namespace numora {

void SetStaysOnTop(QWidget* window, bool on) {
  if (!window) return;
  if (QWindow* native = window->windowHandle()) {
    native->setFlag(Qt::WindowStaysOnTopHint, on);
    return;
  }
  // Not yet on screen: the widget's flag is taken when it is first shown.
  if (!window->isVisible()) window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
}

void TopMostState::Raise() {
  SetStaysOnTop(window_, true);
  top_most_on_ = 1;
}

void TopMostState::Drop() {
  if (top_most_on_ != 1) return;
  SetStaysOnTop(window_, false);
  top_most_on_ = 0;
}

}  // namespace numora
