/*
 * Starts the program: Qt, its translations and the user interface service come first, then the
 * commands are bound, and the main window is shown until the event loop ends.
 */
#include <QApplication>

#include "app/program_bindings.h"
#include "core/startup.h"
#include "core/toolbar_icons.h"
#include "platform/qt_translations.h"
#include "platform/qt_ui_service.h"
#include "platform/ui_service.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Numora");
  QApplication::setWindowIcon(numora::ToolBarIcon("ToolButton6"));
  numora::InstallQtTranslations(app);
  numora::QtUiService ui;
  numora::ScopedUi installed(ui);
  numora::BindProgram();
  int result = 0;
  {
    // The inner block destroys the windows while app and ui still exist.
    numora::ProgramWindows windows;
    windows.ShowMain();
    result = app.exec();
  }
  return result;
}
