// The plot window's menu bar: settings, tools and help.
#include <QMenuBar>

#include "extensions/plot2d/plot_window.h"

namespace numora::plot2d {

// Called once, from the constructor; a second call would append the menus again.
void PlotWindow::BuildMenus() {
  // The slot parameter is generic because each lambda has its own type. With the window as context
  // object, the connections end when it is destroyed.
  auto add = [this](QMenu* menu, const char* text, QKeySequence key, auto slot) {
    QAction* a = menu->addAction(QString::fromUtf8(text));
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  QMenu* settings = menuBar()->addMenu("设置(&S)");
  // The text after the tab is only what the menu displays; the key that triggers the action is the
  // QKeySequence, so change both together.
  add(settings, "曲线设置(&C)...\tF2", QKeySequence(Qt::Key_F2), [this] { OpenCurveDialog(); });
  add(settings, "计时器设置(&T)...", QKeySequence(), [this] { OpenTimerDialog(); });
  add(settings, "参数设置(&P)...", QKeySequence(), [this] { OpenParameterDialog(); });
  QMenu* tools = menuBar()->addMenu("工具(&T)");
  add(tools, "选择实验数据特殊点...", QKeySequence(), [this] { OpenSelectDialog(); });
  add(tools, "搜索实验数据最大值最小值...", QKeySequence(), [this] { ShowDataText(); });
  add(tools, "保存图形...\tF9", QKeySequence(Qt::Key_F9), [this] { SavePicture(); });
  add(tools, "复制图形\tF10", QKeySequence(Qt::Key_F10), [this] { CopyPicture(); });
  QMenu* help = menuBar()->addMenu("帮助(&H)");
  add(help, "帮助(&H)...\tF1", QKeySequence(Qt::Key_F1), [this] { ShowHelp(); });
  add(help, "关于 Plot(&A)...", QKeySequence(), [this] { ShowAbout(); });
}

}  // namespace numora::plot2d
