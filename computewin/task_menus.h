// The computation window's menus and tool bar as data, and which menus a
// task shows. They are the main window's (core/main_menu_table.h) less what
// this window does not carry, with a few captions and bindings of its own.
// The window builds its menu bar from TaskMenuTable() and mirrors the
// visibility kept in a TaskMenus; commands are bound to items by object name
// (computewin/task_bench.h). A command's status caption is its item's caption
// here, which is not always the main window's ("线性方程组", "说明", ...).
// Qt-free.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "core/menu_table.h"

namespace numora {

// Top menus of the window's MainMenu1 in their order.
std::span<const TopMenuSpec> TaskMenuTable();
// Items of the window's grid pop-up menu in their order.
std::span<const MenuItemSpec> TaskPopupMenuTable();
// The pop-up items that run the command of an edit-menu item.
std::span<const CommandAlias> TaskPopupCommandAliases();
// Buttons of the window's tool bar in their order.
std::span<const ToolButtonSpec> TaskToolButtonTable();
// Caption of an item of the window's main menu; empty when there is none.
std::string_view TaskMenuCaption(std::string_view item);

// Visibility of the window's top menus and items, by object name; starts as
// designed.
class TaskMenus {
 public:
  using Listener = std::function<void(std::string_view name, bool visible)>;

  TaskMenus();
  // False for a name the window does not have.
  bool Visible(std::string_view name) const;
  void SetVisible(std::string_view name, bool visible);
  // Called after every change (the window mirrors it).
  void SetListener(Listener listener) { listener_ = std::move(listener); }

 private:
  std::map<std::string, bool, std::less<>> visible_;
  Listener listener_;
};

// Leaves the task's analysis menu the only one of the six visible; for an
// operations-research task (12010 .. 12100) only the task's own item of that
// menu. A code the window does not know changes nothing.
void ShowTaskMenus(TaskMenus& menus, int code);

}  // namespace numora
