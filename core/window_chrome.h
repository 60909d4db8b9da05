// The chrome the program's grid windows share: the tool bar built from a
// button table, the eight-panel status bar mirroring a StatusPanels, the menu
// bar built from a menu table and the grid's pop-up menu. Each window keeps
// its own tables and says how an item's command runs; the builders give every
// widget and action the object name the tables hold.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/main_menu_table.h"
#include "core/workbench.h"

class QAbstractScrollArea;
class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QToolBar;

namespace numora {

// Runs the command bound to a menu item's object name.
using ChromeCommand = std::function<void(const std::string& item_name)>;

struct ToolButtonSpec {
  std::string_view name;
  std::string_view caption;  // empty: a separator
  std::string_view hint;
  std::string_view command;  // the menu item whose command the button runs; empty: none
};

// "ToolBar1" at the top of the window: fixed, 53 pixels high, 55 x 51 buttons
// ("<name>Button") with their picture above the caption.
QToolBar* BuildToolBar(QMainWindow& window, std::span<const ToolButtonSpec> buttons,
                       const ChromeCommand& run);

// "StatusBar1" with one sunken label a panel ("StatusPanel0".."StatusPanel7"),
// showing the panels' texts now and after every change. The window clears
// the panels' listener before its labels go.
using StatusLabels = std::array<QLabel*, StatusPanels::kCount>;
StatusLabels BuildStatusBar(QMainWindow& window, StatusPanels& panels);

// "MainMenu1" from the table: a menu a top menu (its action "<name>Action"),
// an action an item or separator, each visible as the table says. Returns the
// actions by object name: a top menu's under its own name.
using MenuActions = std::map<std::string, QAction*, std::less<>>;
MenuActions BuildMenuBar(QMainWindow& window, std::span<const TopMenuSpec> menus, const ChromeCommand& run);

// "PopupMenu1", opened by the grid's context-menu request. An item runs the
// command of the item the alias table pairs it with, else its own.
using CommandAlias = std::pair<std::string_view, std::string_view>;
QMenu* BuildPopupMenu(QMainWindow& window, QAbstractScrollArea& grid, std::span<const MenuItemSpec> items,
                      std::span<const CommandAlias> aliases, const ChromeCommand& run);

}  // namespace numora
