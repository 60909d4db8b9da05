// The main window's menus and tool bar as data: every top menu and item of
// MainMenu1 and PopupMenu1 with its object name, caption, visibility and
// place, and the buttons of ToolBar1. The computation window carries most of
// them too (computewin/task_menus.h).
//
// A command's status-bar caption is its menu item's caption, so the captions
// here are part of the commands' output and must stay exact.
#pragma once

#include <span>
#include <string_view>

#include "core/menu_table.h"

namespace numora {

// Top menus of MainMenu1 in their order.
std::span<const TopMenuSpec> MainMenuTable();
// Items of the grid's context menu PopupMenu1 in their order.
std::span<const MenuItemSpec> PopupMenuTable();
// The pop-up items that run the command of an edit-menu item.
std::span<const CommandAlias> PopupCommandAliases();
// Buttons of ToolBar1 in their order.
std::span<const ToolButtonSpec> ToolButtonTable();

// The main-menu item of that object name (items of every top menu, the
// top menus themselves excluded); nullptr when there is none.
const MenuItemSpec* FindMainMenuItem(std::string_view name);
// Caption of a main-menu item; empty when there is no such item.
std::string_view MainMenuCaption(std::string_view name);
// Position (1-based, separators counted) of an item in its top menu and of
// that top menu among the visible top menus; 0 when there is no such item.
struct MenuPosition {
  int group = 0;
  int item = 0;
};
MenuPosition MainMenuPosition(std::string_view name);

}  // namespace numora
