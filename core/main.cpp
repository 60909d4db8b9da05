/*
 * Shows one empty main window and returns the event loop's exit code.
 */
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Numora");
  QMainWindow w;
  w.setWindowTitle("Mathorium-numora");
  w.show();
  return app.exec();
}
