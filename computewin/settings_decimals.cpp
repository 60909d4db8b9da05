// The settings dialog of the main window writes the report decimals into the
// computation window as well.
#include "computewin/settings_decimals.h"

#include "computewin/task_window.h"
#include "core/parameter_dialog_windows.h"

namespace numora {

void BindTaskWindowDecimals() {
  BindDecimalPlacesTarget("FrmHTY", [](QWidget* window, std::int32_t places) {
    if (auto* task = qobject_cast<TFrmHTY*>(window)) task->Bench().SetDecimalPlaces(places);
  });
}

}  // namespace numora
