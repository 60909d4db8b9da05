// Menus and tool bars as data: the table types both grid windows (the main
// window and the computation window) write their chrome with, and the
// look-ups over them. Commands are bound to items by object name (see
// core/command_registry.h), so an item without a handler exists and does
// nothing. Qt-free; core/window_chrome.h builds the widgets from the tables.
#pragma once

#include <span>
#include <string_view>
#include <utility>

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

struct ToolButtonSpec {
  std::string_view name;
  std::string_view caption;  // empty: a separator
  std::string_view hint;
  std::string_view command;  // the menu item whose command the button runs; empty: none
};

// A pop-up item that runs the command of another item (first: the pop-up
// item, second: the item whose command it runs).
using CommandAlias = std::pair<std::string_view, std::string_view>;

// The item of that object name among the items of the top menus (the top
// menus themselves excluded); nullptr when there is none.
const MenuItemSpec* FindMenuItem(std::span<const TopMenuSpec> menus, std::string_view name);
// Caption of such an item; empty when there is none.
std::string_view MenuCaption(std::span<const TopMenuSpec> menus, std::string_view name);
// The item whose command a pop-up item runs: its alias, else itself.
std::string_view AliasedCommand(std::span<const CommandAlias> aliases, std::string_view item);

}  // namespace numora
