// Keeping a report window above the others while it is shown, and letting go
// of that before it opens a dialog of its own, so the dialog is not hidden
// behind it. The window is neither moved nor resized, and a modal window
// stays open: the flag is changed on the native window, not on the widget
// (which would hide it).
#pragma once

class QWidget;

namespace numora {

void SetStaysOnTop(QWidget* window, bool on);

// The window's TopMostOn field and the two steps that change it.
class TopMostState {
 public:
  explicit TopMostState(QWidget* window) : window_(window) {}

  // FormShow: topmost, TopMostOn := 1.
  void Raise();
  // The drop-topmost step: when TopMostOn = 1, an ordinary window and
  // TopMostOn := 0.
  void Drop();
  int TopMostOn() const { return top_most_on_; }

 private:
  QWidget* window_;
  int top_most_on_ = 0;
};

}  // namespace numora
