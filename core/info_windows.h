// The read-only text windows (tutorial, statement, help, script
// instructions) and the About box.
#pragma once

#include <QDialog>
#include <string_view>

#include "core/startup.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace numora {

class Workbench;

// A fixed text in a read-only memo filling the window.
class TInfoTextWindow : public QDialog {
  Q_OBJECT

 public:
  TInfoTextWindow(std::string_view instance, std::string_view caption, std::string_view text,
                  QWidget* parent = nullptr);

  QPlainTextEdit* Memo1 = nullptr;
};

class TFrmJiaoChen : public TInfoTextWindow {
  Q_OBJECT
 public:
  explicit TFrmJiaoChen(QWidget* parent = nullptr);
};

class TFrmXieYi : public TInfoTextWindow {
  Q_OBJECT
 public:
  explicit TFrmXieYi(QWidget* parent = nullptr);
};

class TFrmHelp : public TInfoTextWindow {
  Q_OBJECT
 public:
  explicit TFrmHelp(QWidget* parent = nullptr);
};

class TFrmZCFA : public TInfoTextWindow {
  Q_OBJECT
 public:
  explicit TFrmZCFA(QWidget* parent = nullptr);
};

// "关于": the program's name and version, and the way to the system
// information window.
class TfrmAbout : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmAbout(Workbench& workbench, QWidget* parent = nullptr);

  QLabel* Image1 = nullptr;
  QPushButton* Button1 = nullptr;  // "确定"
  QPushButton* Button2 = nullptr;  // "系统信息"

  // Shows the system information window modally.
  void Button2Click();

 private:
  Workbench& workbench_;
};

// The factories of the chart window, the system information window, the
// read-only text windows and the About box.
WindowFactoryTable InfoWindowFactories();

}  // namespace numora
