// What the two report windows (the result window and the notepad) share: they
// stay above the other windows while shown and let go of that when closed or
// before a dialog of their own; their menu items are found by name; their help
// menu shows the tutorial and about windows.
#pragma once

#include <QMainWindow>
#include <string_view>

#include "core/window_topmost.h"

class QAction;

namespace numora {

class Workbench;

class ReportWindowFrame : public QMainWindow {
  Q_OBJECT

 public:
  int TopMostOn() const { return top_most_.TopMostOn(); }
  // The action of a menu or pop-up item by its name ("file1", "pup8", ...).
  QAction* Action(std::string_view name) const;

 protected:
  ReportWindowFrame(Workbench& workbench, QWidget* parent);

  void showEvent(QShowEvent* event) override;    // FormShow: topmost
  void closeEvent(QCloseEvent* event) override;  // FormClose: topmost dropped

  TopMostState& TopMost() { return top_most_; }
  void DropTopMost() { top_most_.Drop(); }

  // The help menu's items.
  void ShowTutorial();
  void ShowAbout();

 private:
  Workbench& workbench_;
  TopMostState top_most_;
};

}  // namespace numora
