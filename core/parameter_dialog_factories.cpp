// The parameter dialogs made at start-up, each by its class name.
#include "core/parameter_dialog_windows.h"
#include "core/startup.h"
#include "core/workbench.h"

namespace numora {

// Pairs each parameter dialog's class name with a captureless function that creates it, so
// building the table creates no dialog yet. Each function passes wb.Owner() as the Qt parent, and
// a non-null parent deletes the dialog along with itself. TFrmXTSZ also takes the workbench,
// because it reads and writes the DecimalPlaces setting kept there.
WindowFactoryTable ParameterDialogFactories() {
  return {
      {"TFrmZD", [](Workbench& wb) -> QWidget* { return new TFrmZD(wb.Owner()); }},
      {"TFrmHL", [](Workbench& wb) -> QWidget* { return new TFrmHL(wb.Owner()); }},
      {"TFrmFangcha", [](Workbench& wb) -> QWidget* { return new TFrmFangcha(wb.Owner()); }},
      {"TForm2", [](Workbench& wb) -> QWidget* { return new TForm2(wb.Owner()); }},
      {"TFrmcj", [](Workbench& wb) -> QWidget* { return new TFrmcj(wb.Owner()); }},
      {"TFrmXTSZ", [](Workbench& wb) -> QWidget* { return new TFrmXTSZ(wb, wb.Owner()); }},
      {"TFrmSZXZ", [](Workbench& wb) -> QWidget* { return new TFrmSZXZ(wb.Owner()); }},
      {"TFrmCZTHuan", [](Workbench& wb) -> QWidget* { return new TFrmCZTHuan(wb.Owner()); }},
      {"TFrmSZDH", [](Workbench& wb) -> QWidget* { return new TFrmSZDH(wb.Owner()); }},
      {"TFrmSZCL", [](Workbench& wb) -> QWidget* { return new TFrmSZCL(wb.Owner()); }},
  };
}

}  // namespace numora
