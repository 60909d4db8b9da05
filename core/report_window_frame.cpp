/*
 * Raises a report window above the others when it is shown, drops that when it closes, and opens
 * the help windows through the workbench.
 */
#include "core/report_window_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QShowEvent>

#include "core/workbench.h"
#include "platform/qt_text.h"

namespace numora {

ReportWindowFrame::ReportWindowFrame(Workbench& workbench, QWidget* parent)
    : QMainWindow(parent), workbench_(workbench), top_most_(this) {}

// Searches child menus too, and returns null for an unknown name, so callers must use a name from
// the tables.
QAction* ReportWindowFrame::Action(std::string_view name) const { return findChild<QAction*>(Q(name)); }

void ReportWindowFrame::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  top_most_.Raise();
}

void ReportWindowFrame::closeEvent(QCloseEvent* event) {
  top_most_.Drop();
  QMainWindow::closeEvent(event);
}

void ReportWindowFrame::ShowTutorial() { workbench_.ShowWindowModal("FrmJiaoChen"); }

void ReportWindowFrame::ShowAbout() { workbench_.ShowWindowModal("frmAbout"); }

}  // namespace numora
