/*
 * Routes a report to its window if the workbench has one, and supplies the factories that create
 * both windows. Creating the result window also installs the presenter.
 */
#include "core/report_windows.h"

#include <QObject>
#include <memory>

#include "core/report_notepad.h"
#include "core/result_window.h"
#include "core/startup.h"
#include "platform/ui_service.h"

namespace numora {

void ReportWindows::ShowResult(const ResultReport& report) {
  // The cast gives null both for a missing window and for one of another type, so either case
  // takes the else branch.
  if (auto* jg = dynamic_cast<TJG*>(workbench_.Window("JG")))
    jg->ShowReport(report);
  else
    Ui().ShowReport(ReportKind::ResultGrid, nullptr);
}

void ReportWindows::ShowText(const TextReport& report) {
  if (auto* jsb = dynamic_cast<TJSB*>(workbench_.Window("JSB")))
    jsb->ShowReport(report);
  else
    Ui().ShowReport(ReportKind::Notepad, nullptr);
}

WindowFactoryTable ReportWindowFactories() {
  return {
      {"TJSB", [](Workbench& wb) -> QWidget* { return new TJSB(wb); }},
      {"TJG",
       [](Workbench& wb) -> QWidget* {
         auto* jg = new TJG(wb);
         // The presenter lives as long as the result window; the workbench
         // lets go of it when the window goes.
         auto presenter = std::make_shared<ReportWindows>(wb);
         wb.SetReportPresenter(presenter.get());
         // The workbench holds a plain pointer; the copy captured here is what keeps the presenter
         // alive. The workbench must outlive the window, since the lambda refers to it.
         QObject::connect(jg, &QObject::destroyed, [&wb, presenter] { wb.SetReportPresenter(nullptr); });
         return jg;
       }},
  };
}

}  // namespace numora
