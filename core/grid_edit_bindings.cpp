// The main grid's editing commands bound to their menu items. The widget
// side reaches the commands through the workbench's readings, which are the
// grid view itself in the main window; without a view those commands do
// nothing.
#include "core/grid_edit_bindings.h"

#include <QWidget>

#include "core/grid_edit_commands.h"
#include "core/grid_view_appearance.h"
#include "core/parameter_dialog_windows.h"
#include "core/workbench.h"
#include "platform/grid_view.h"

namespace numora {
namespace {

// Wraps a command that needs the grid widget. The view is looked up at each click, not when the
// table is built, and the appearance adapter lives only for that one call, so a command must not
// keep a reference to it.
template <class Command>
CommandHandler OnView(Command command) {
  return [command](Workbench& wb) {
    auto* view = dynamic_cast<GridView*>(&wb.Readings());
    if (!view) return;
    GridViewAppearance appearance(*view);
    command(wb, appearance);
  };
}

// Finding and replacing share one dialog and differ in the page opened. The page is set before
// Refresh so that the window can show it, and the answer is read after the modal call returns.
// OkFlag is left to FindAnswered and ReplaceAnswered, which do nothing unless it is 1.
void FindClick(Workbench& wb, bool replace) {
  auto* dialog = qobject_cast<TFrmCZTHuan*>(wb.Window("FrmCZTHuan"));
  if (!dialog) return;
  dialog->State().ActivePage = replace ? 1 : 0;
  dialog->Refresh();
  wb.ShowWindowModal("FrmCZTHuan");
  if (replace)
    ReplaceAnswered(wb.Document(), dialog->State());
  else
    FindAnswered(wb.Document(), dialog->State());
}

// FillTableSize must run before Refresh, or the dialog would show the numbers of an earlier state.
// No OkFlag is tested here, so the state is applied however the dialog was closed.
void TableSizeClick(Workbench& wb) {
  auto* dialog = qobject_cast<TFrmHL*>(wb.Window("FrmHL"));
  if (!dialog) return;
  FillTableSize(wb.Document(), dialog->State());
  dialog->Refresh();
  wb.ShowWindowModal("FrmHL");
  ApplyTableSizeAnswer(wb.Document(), dialog->State());
}

const CommandHandler kSelectAll = OnView([](Workbench&, GridAppearance& a) { SelectAllCells(a); });
const CommandHandler kFont = OnView([](Workbench& wb, GridAppearance& a) { ChooseGridFont(a, wb.Owner()); });

}  // namespace

// kSelectAll and kFont are each listed under two item names, so both items run the same handler.
// They are namespace-scope objects set up at program start, so this must not be called from
// another file's static initialisation.
CommandTable GridEditCommands() {
  return {
      {"view1", [](Workbench& wb) { CutSelection(wb.Document(), wb.Readings()); }},
      {"view2", [](Workbench& wb) { CopySelection(wb.Document(), wb.Readings()); }},
      {"view3", [](Workbench& wb) { PasteAtSelection(wb.Document(), wb.Readings()); }},
      {"view5",
       [](Workbench& wb) {
         InsertRowsAtCurrent(wb.Document(), wb.Readings(), kMainGridPrompts, wb.Owner());
       }},
      {"view6",
       [](Workbench& wb) {
         InsertColsAtCurrent(wb.Document(), wb.Readings(), kMainGridPrompts, wb.Owner());
       }},
      {"view7", [](Workbench& wb) { DeleteSelectedRows(wb.Document(), wb.Readings()); }},
      {"view8", [](Workbench& wb) { DeleteSelectedCols(wb.Document(), wb.Readings()); }},
      {"view10", kSelectAll},
      {"pup0", kSelectAll},
      {"view11", ClearCells},
      {"view12", [](Workbench& wb) { FindClick(wb, false); }},
      {"view13", [](Workbench& wb) { FindClick(wb, true); }},
      {"pup10",
       OnView([](Workbench& wb, GridAppearance& a) { AskColumnWidth(a, kMainGridPrompts, wb.Owner()); })},
      {"pup11",
       OnView([](Workbench& wb, GridAppearance& a) { AskRowHeight(a, kMainGridPrompts, wb.Owner()); })},
      {"pup12", kFont},
      {"SXGJ5", kFont},
      {"SXGJ6", OnView([](Workbench& wb, GridAppearance& a) { ChooseGridColor(a, wb.Owner()); })},
      {"SXGJ4", TableSizeClick},
  };
}

}  // namespace numora
