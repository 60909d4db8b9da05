// The chrome the program's grid windows share: the tool bar built from a
// button table, the eight-panel status bar mirroring a StatusPanels, the menu
// bar built from a menu table and the grid's pop-up menu. Each window hands
// over its tables (core/menu_table.h) and says how an item's command runs;
// the builders give every widget and action the object name the tables hold.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/menu_table.h"
#include "core/workbench.h"

class QAbstractScrollArea;
class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QPlainTextEdit;
class QToolBar;

namespace numora {

class GridDocument;
class GridView;

// "VqGrid1", the window's central grid over the document: 73-pixel columns,
// its context menu left to the pop-up menu.
GridView* BuildCentralGrid(QMainWindow& window, GridDocument& document);

// A hidden plain-text editor on the grid, named as the commands that borrow it
// look it up.
QPlainTextEdit* BuildHiddenEditor(GridView& grid, const char* object_name);

// Runs the command bound to a menu item's object name.
using ChromeCommand = std::function<void(const std::string& item_name)>;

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
QMenu* BuildPopupMenu(QMainWindow& window, QAbstractScrollArea& grid, std::span<const MenuItemSpec> items,
                      std::span<const CommandAlias> aliases, const ChromeCommand& run);

// A grid window's tables, and everything built from them.
struct ChromeTables {
  std::span<const ToolButtonSpec> buttons;
  std::span<const TopMenuSpec> menus;
  std::span<const MenuItemSpec> popup;
  std::span<const CommandAlias> popup_aliases;
};
struct Chrome {
  QToolBar* tool_bar = nullptr;
  StatusLabels status{};
  MenuActions menu_actions;
  QMenu* popup = nullptr;
};

// Tool bar, status bar, menu bar and the grid's pop-up menu, in that order.
Chrome BuildChrome(QMainWindow& window, QAbstractScrollArea& grid, const ChromeTables& tables,
                   StatusPanels& panels, const ChromeCommand& run);

}  // namespace numora
