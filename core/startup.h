// Start-up: every window of the program created once, in a fixed order, as
// the application's windows; the main window first.
//
// Windows other than the main window are made by factories bound to their
// class name. A window module gives its factories as one table:
//
//   WindowFactoryTable ReportWindowFactories() {
//     return {{"TJG", [](Workbench& wb) -> QWidget* { return new TJG(wb); }}, ...};
//   }
//
// which the program binds, with its command tables, in app/program_bindings.cpp
// before start-up. A window whose factory is not bound is not created.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace numora {

class TForm1;
class Workbench;

struct WindowSpec {
  std::string_view class_name;
  std::string_view instance;  // the window's objectName
  std::string_view caption;
};

// The program's windows in the order start-up creates them.
std::span<const WindowSpec> StartupWindowList();

// Makes the window; start-up then sets its objectName to the instance name,
// its caption when it has none, and registers it with the workbench.
using WindowFactory = std::function<QWidget*(Workbench&)>;
struct WindowFactoryBinding {
  std::string_view class_name;
  WindowFactory factory;
};
using WindowFactoryTable = std::vector<WindowFactoryBinding>;
void BindWindowFactory(std::string_view class_name, WindowFactory factory);
// Binds every entry of the table, in order.
void BindWindowFactories(const WindowFactoryTable& table);
bool HasWindowFactory(std::string_view class_name);

// The windows of one run of the program, freed in reverse order.
class ProgramWindows {
 public:
  // Creates the windows (the QApplication must exist).
  ProgramWindows();
  ~ProgramWindows();
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;

  TForm1& Main() const { return *main_; }
  // The windows created, in creation order (the main window first).
  const std::vector<QWidget*>& Created() const { return created_; }

  // Shows the main window maximised (its normal size 829 x 611, centred).
  void ShowMain();

 private:
  TForm1* main_ = nullptr;
  std::vector<QWidget*> created_;
};

}  // namespace numora
