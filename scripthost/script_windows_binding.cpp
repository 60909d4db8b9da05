// Start-up creates the script window and, after it, the extension list
// window, which shows the script window's list.
#include "core/startup.h"
#include "core/workbench.h"
#include "scripthost/extension_list_window.h"
#include "scripthost/script_window.h"

namespace numora {

WindowFactoryTable ScriptWindowFactories() {
  return {
      // Modal to the main window, which start-up has created first.
      {"TFrmqncom", [](Workbench& wb) -> QWidget* { return new TFrmqncom(&wb, wb.Window("Form1")); }},
      {"TFrmKZK",
       [](Workbench& wb) -> QWidget* {
         auto* script = qobject_cast<TFrmqncom*>(wb.Window("Frmqncom"));
         return new TFrmKZK(script ? &script->ExtensionList() : nullptr);
       }},
  };
}

}  // namespace numora
