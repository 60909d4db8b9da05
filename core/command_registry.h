// Menu commands bound to menu items by object name. The main window's menus
// come from core/main_menu_table.h; a command module gives its bindings as
// one table:
//
//   // in matrix_commands.cpp
//   void JZJS1Click(Workbench& wb) { ... }
//   CommandTable MatrixCommands() { return {{"JZJS1", JZJS1Click}, ...}; }
//
// and the program binds every module's table in one place, the main window's
// list in app/program_bindings.cpp. A table left out of that list leaves its
// items dead; tests/app/program_bindings_test.cpp finds them.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace numora {

class Workbench;

using CommandHandler = std::function<void(Workbench&)>;

// A menu item's name and the command it runs.
struct CommandBinding {
  std::string_view item_name;
  CommandHandler handler;
};
using CommandTable = std::vector<CommandBinding>;

// Binds a handler to an item name (a later binding replaces an earlier one).
void BindCommand(std::string_view item_name, CommandHandler handler);
// Binds every entry of the table, in order.
void BindCommands(const CommandTable& table);
// The handler bound to the item; nullptr when none.
const CommandHandler* FindCommand(std::string_view item_name);

}  // namespace numora
