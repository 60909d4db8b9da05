// The main window's "文件" menu: the document commands on VqGrid1 with the
// main window's mouse corners, bound to their items (and through them to the
// tool buttons) by name.
#include "core/file_menu_commands.h"

#include "core/table_commands.h"
#include "core/workbench.h"

namespace numora {

namespace {

TableWindow MainTable(Workbench& wb) {
  TableWindow window;
  window.grid = &wb.Document();
  window.view = &wb.Readings();
  window.owner = wb.Owner();
  window.row1 = &wb.SelRow1;
  window.col1 = &wb.SelCol1;
  window.row2 = &wb.SelRow2;
  window.col2 = &wb.SelCol2;
  return window;  // 40 x 20 data cells when new or opened smaller
}

// A command of the table on the main window's grid.
CommandHandler OnMainTable(void (*command)(TableWindow&)) {
  return [command](Workbench& wb) {
    TableWindow window = MainTable(wb);
    command(window);
  };
}

}  // namespace

CommandTable FileMenuCommands() {
  return {
      {"file1", OnMainTable(NewTable)},        {"file2", OnMainTable(OpenTable)},
      {"file3", OnMainTable(SaveTable)},       {"file4", OnMainTable(SaveTable)},
      {"file6", OnMainTable(ExportTableText)}, {"file7", OnMainTable(ExportTableHtml)},
      {"file8", OnMainTable(ExportTableWord)}, {"file10", OnMainTable(PreviewTable)},
      {"file11", OnMainTable(SetUpPrinter)},   {"file12", OnMainTable(PrintTable)},
  };
}

}  // namespace numora
