// Menu commands bound to menu items by object name. The main window's menus
// come from core/main_menu_table.h; a command module binds its handlers:
//
//   // in matrix_commands.cpp
//   void JZJS1Click(Workbench& wb) { ... }
//   static const CommandBinding kBindJzjs1("JZJS1", JZJS1Click);
//
// A module bound this way must reach the program whole, since nothing else
// refers to its bindings: add its library with
//   numora_program_links("$<LINK_LIBRARY:WHOLE_ARCHIVE,my_commands>")
// or its sources with numora_program_sources(...).
#pragma once

#include <functional>
#include <string_view>

namespace numora {

class Workbench;

using CommandHandler = std::function<void(Workbench&)>;

// Binds a handler to an item name (a later binding replaces an earlier one).
void BindCommand(std::string_view item_name, CommandHandler handler);
// The handler bound to the item; nullptr when none.
const CommandHandler* FindCommand(std::string_view item_name);

// Binds at static initialisation.
struct CommandBinding {
  CommandBinding(std::string_view item_name, CommandHandler handler) {
    BindCommand(item_name, std::move(handler));
  }
};

}  // namespace numora
