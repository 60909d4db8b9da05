// Menu items of the report windows (result window and notepad): each runs a
// member handler of its window inside the command wrapper, after letting go of
// stay-on-top where the item opens a dialog of its own.
#pragma once

#include <QAction>
#include <QMenu>
#include <QString>
#include <cstddef>
#include <string_view>

#include "core/window_topmost.h"
#include "platform/command_runner.h"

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
                        const ReportMenuItem<Window>* items, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const ReportMenuItem<Window>& item = items[i];
    const QString caption =
        QString::fromUtf8(item.caption.data(), static_cast<qsizetype>(item.caption.size()));
    QAction* action = item.caption.empty() ? menu->addSeparator() : menu->addAction(caption);
    action->setObjectName(QString::fromUtf8(item.name.data(), static_cast<qsizetype>(item.name.size())));
    if (!item.handler) continue;
    QObject::connect(action, &QAction::triggered, window, [window, &top_most, item] {
      if (item.drops_top_most) top_most.Drop();
      RunCommand([window, &item] { (window->*item.handler)(); });
    });
  }
}

}  // namespace numora
