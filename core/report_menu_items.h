// Menu items of the report windows (result window and notepad): each runs a
// member handler of its window inside the command wrapper, after letting go of
// stay-on-top where the item opens a dialog of its own.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>
#include <type_traits>

#include "core/window_topmost.h"
#include "platform/command_runner.h"
#include "platform/qt_text.h"

namespace numora {

template <class Window>
struct ReportMenuItem {
  std::string_view name;
  std::string_view caption;  // empty: a separator
  void (Window::*handler)() = nullptr;
  bool drops_top_most = false;
};

template <class Window>
void AddReportMenuItems(Window* window, TopMostState& top_most, QMenu* menu,
                        std::span<const ReportMenuItem<Window>> items) {
  for (const ReportMenuItem<Window>& item : items) {
    QAction* action = item.caption.empty() ? menu->addSeparator() : menu->addAction(Q(item.caption));
    action->setObjectName(Q(item.name));
    if (!item.handler) continue;
    QObject::connect(action, &QAction::triggered, window, [window, &top_most, item] {
      if (item.drops_top_most) top_most.Drop();
      RunCommand([window, &item] { (window->*item.handler)(); });
    });
  }
}

// One menu of the menu bar: its caption and items.
template <class Window>
struct ReportMenu {
  std::string_view caption;
  std::span<const ReportMenuItem<Window>> items;
};

// The window's menu bar (the menus named N1, N2, ... in order) and its pop-up
// menu "PopupMenu1", which is returned. The items are kept by reference: give
// them static storage.
template <class Window>
QMenu* AddReportMenus(Window* window, TopMostState& top_most,
                      std::initializer_list<std::type_identity_t<ReportMenu<Window>>> menus,
                      std::type_identity_t<std::span<const ReportMenuItem<Window>>> popup_items) {
  int index = 1;
  for (const ReportMenu<Window>& menu : menus) {
    QMenu* bar_menu = window->menuBar()->addMenu(Q(menu.caption));
    bar_menu->setObjectName(QString("N%1").arg(index++));
    AddReportMenuItems(window, top_most, bar_menu, menu.items);
  }
  auto* popup = new QMenu(window);
  popup->setObjectName("PopupMenu1");
  AddReportMenuItems(window, top_most, popup, popup_items);
  return popup;
}

}  // namespace numora
