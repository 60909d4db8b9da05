// How the reports of the main window's commands reach the result window (JG)
// and the report notepad (JSB): a presenter that fills the window and shows it
// modally through Ui(). Start-up creates both windows (their factories are
// in ReportWindowFactories) and the result window installs the presenter in
// the workbench.
#pragma once

#include "core/startup.h"
#include "core/workbench.h"

namespace numora {

class ReportWindows final : public ReportPresenter {
 public:
  explicit ReportWindows(Workbench& workbench) : workbench_(workbench) {}

  // The window registered as "JG" ("JSB") is filled and shown; without one the
  // kind of report goes to Ui().ShowReport with no window.
  void ShowResult(const ResultReport& report) override;
  void ShowText(const TextReport& report) override;

 private:
  Workbench& workbench_;
};

// The factories of the result window and the report notepad.
WindowFactoryTable ReportWindowFactories();

}  // namespace numora
