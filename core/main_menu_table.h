// The main window's menus as data: every top menu and item of MainMenu1 and
// PopupMenu1 with its object name, caption, visibility and place. The window
// builds its menus from these tables; commands are bound to items by object
// name (see core/command_registry.h), so an item without a handler exists
// and does nothing.
//
// A command's status-bar caption is its menu item's caption, so the captions
// here are part of the commands' output and must stay exact.
#pragma once

#include <span>
#include <string_view>

namespace numora {

struct MenuItemSpec {
  std::string_view name;     // object name, e.g. "JZJS1"; the handler is bound to it
  std::string_view caption;  // empty for a separator
  bool visible = true;
  bool separator = false;
};

// The entries a menu table is written with.
namespace menu_entries {
constexpr MenuItemSpec Item(std::string_view name, std::string_view caption) {
  return {name, caption, true, false};
}
constexpr MenuItemSpec Hidden(std::string_view name, std::string_view caption) {
  return {name, caption, false, false};
}
constexpr MenuItemSpec Separator(std::string_view name) { return {name, "", true, true}; }
}  // namespace menu_entries

struct TopMenuSpec {
  std::string_view name;  // e.g. "JZJS0"
  std::string_view caption;
  bool visible;  // a hidden top menu is never shown and its items are unreachable
  std::span<const MenuItemSpec> items;
};

// Top menus of MainMenu1 in their order.
std::span<const TopMenuSpec> MainMenuTable();
// Items of the grid's context menu PopupMenu1 in their order.
std::span<const MenuItemSpec> PopupMenuTable();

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
