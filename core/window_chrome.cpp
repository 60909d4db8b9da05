/*
 * Turns a window's tables into Qt widgets and actions and leads their triggers to one callback
 * that receives a command name. What is passed differs: a tool button sends its command field, a
 * menu item its own name, a pop-up item the name AliasedCommand returns. The status bar runs the
 * other way, with StatusPanels pushing each new text into the labels through a listener. The
 * widgets hang in the window's object tree, so the pointers returned do not own them.
 */
#include "core/window_chrome.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolBar>

#include "core/toolbar_icons.h"
#include "platform/grid_view.h"
#include "platform/qt_text.h"

namespace numora {

namespace {

// Together within the main window's normal width (829): the elapsed time has
// at most nine characters, and panel 7 is never written.
constexpr int kPanelWidths[StatusPanels::kCount] = {50, 150, 80, 150, 120, 80, 80, 70};

// Runs the item's command when the action is triggered, while the window lives.
void Connect(QAction* action, QMainWindow& window, const ChromeCommand& run, std::string_view item_name) {
  // The callback and the name are copied into the lambda, since the caller's reference and string
  // view need not last until the trigger. With the window as context object, Qt drops the
  // connection when the window is destroyed.
  QObject::connect(action, &QAction::triggered, &window,
                   [run, command = std::string(item_name)] { run(command); });
}

}  // namespace

QToolBar* BuildToolBar(QMainWindow& window, std::span<const ToolButtonSpec> buttons,
                       const ChromeCommand& run) {
  auto* bar = new QToolBar(&window);
  bar->setObjectName("ToolBar1");
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  bar->setIconSize(QSize(32, 32));
  bar->setFixedHeight(53);
  QFont font = bar->font();
  font.setFamilies({"宋体", "SimSun", "Noto Sans CJK SC"});
  // A size in pixels, not points, keeps the captions in step with the fixed button size whatever
  // the screen's resolution.
  font.setPixelSize(12);
  bar->setFont(font);
  window.addToolBar(Qt::TopToolBarArea, bar);

  for (const ToolButtonSpec& b : buttons) {
    // An empty caption marks a separator: only its name is used, and a hint or command in the same
    // row is ignored.
    if (b.caption.empty()) {
      bar->addSeparator()->setObjectName(Q(b.name));
      continue;
    }
    QAction* action = bar->addAction(ToolBarIcon(b.name), Q(b.caption));
    action->setObjectName(Q(b.name));
    // Without a hint Qt derives the tool tip from the caption.
    if (!b.hint.empty()) action->setToolTip(Q(b.hint));
    // A button without a command is still added, but a click on it does not reach the callback.
    if (!b.command.empty()) Connect(action, window, run, b.command);
    if (QWidget* button = bar->widgetForAction(action)) {
      // The suffix keeps the widget apart from its action, which already bears the plain name,
      // when either is looked up by name.
      button->setObjectName(Q(b.name) + "Button");
      button->setFixedSize(55, 51);
    }
  }
  return bar;
}

StatusLabels BuildStatusBar(QMainWindow& window, StatusPanels& panels) {
  QStatusBar* bar = window.statusBar();
  bar->setObjectName("StatusBar1");
  bar->setFixedHeight(27);
  bar->setSizeGripEnabled(false);
  bar->setStyleSheet("QStatusBar { background: #C0DCC0; } QStatusBar::item { border: none; }");
  StatusLabels labels{};
  for (int i = 0; i < StatusPanels::kCount; ++i) {
    auto* label = new QLabel(Q(panels.Text(i)), bar);
    label->setObjectName(QString("StatusPanel%1").arg(i));
    // The widths add up to 780, which leaves 49 of the window's 829 pixels for the gaps. Being
    // fixed, they keep a long text from pushing the other panels aside.
    label->setFixedWidth(kPanelWidths[i]);
    // Panels 0 to 5 are centred, 6 and 7 start at the left.
    label->setAlignment((i < 6 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bar->addWidget(label);
    labels[i] = label;
  }
  // Set only after the loop, because the lambda copies the array as it is now; earlier it would
  // hold null pointers. The copied pointers do not keep the labels alive. A panel number outside
  // the array makes at() throw.
  panels.SetListener([labels](int panel, const std::string& text) {
    labels.at(panel)->setText(QString::fromStdString(text));
  });
  return labels;
}

MenuActions BuildMenuBar(QMainWindow& window, std::span<const TopMenuSpec> menus, const ChromeCommand& run) {
  QMenuBar* bar = window.menuBar();
  bar->setObjectName("MainMenu1");
  MenuActions actions;
  for (const TopMenuSpec& top : menus) {
    QMenu* menu = bar->addMenu(Q(top.caption));
    menu->setObjectName(Q(top.name));
    menu->menuAction()->setObjectName(Q(top.name) + "Action");
    menu->menuAction()->setVisible(top.visible);
    // Top menus and items share one map, so their names must differ from each other: a repeated
    // name would leave only the later action to be found.
    actions[std::string(top.name)] = menu->menuAction();
    for (const MenuItemSpec& item : top.items) {
      // A separator is named and entered in the map like an item, so it can be shown or hidden by
      // name too, but it is not connected to the callback.
      QAction* action = item.separator ? menu->addSeparator() : menu->addAction(Q(item.caption));
      action->setObjectName(Q(item.name));
      action->setVisible(item.visible);
      actions[std::string(item.name)] = action;
      if (!item.separator) Connect(action, window, run, item.name);
    }
  }
  return actions;
}

QMenu* BuildPopupMenu(QMainWindow& window, QAbstractScrollArea& grid, std::span<const MenuItemSpec> items,
                      std::span<const CommandAlias> aliases, const ChromeCommand& run) {
  auto* popup = new QMenu(&window);
  popup->setObjectName("PopupMenu1");
  for (const MenuItemSpec& item : items) {
    QAction* action = item.separator ? popup->addSeparator() : popup->addAction(Q(item.caption));
    action->setObjectName(Q(item.name));
    action->setVisible(item.visible);
    // The alias is resolved once, here, so a pop-up item with an object name of its own can run a
    // main-menu item's command.
    if (!item.separator) Connect(action, window, run, AliasedCommand(aliases, item.name));
  }
  // The signal comes only while the grid's policy is CustomContextMenu, as BuildCentralGrid sets
  // it. A scroll area reports the position in viewport coordinates, hence the mapping through
  // viewport(); mapping through the grid itself would shift the menu by the frame and any headers.
  QObject::connect(&grid, &QWidget::customContextMenuRequested, popup,
                   [popup, &grid](const QPoint& pos) { popup->exec(grid.viewport()->mapToGlobal(pos)); });
  return popup;
}

// The grid has to exist before this call, since the pop-up menu connects to its signal.
Chrome BuildChrome(QMainWindow& window, QAbstractScrollArea& grid, const ChromeTables& tables,
                   StatusPanels& panels, const ChromeCommand& run) {
  Chrome chrome;
  chrome.tool_bar = BuildToolBar(window, tables.buttons, run);
  chrome.status = BuildStatusBar(window, panels);
  chrome.menu_actions = BuildMenuBar(window, tables.menus, run);
  chrome.popup = BuildPopupMenu(window, grid, tables.popup, tables.popup_aliases, run);
  return chrome;
}

GridView* BuildCentralGrid(QMainWindow& window, GridDocument& document) {
  auto* grid = new GridView(document, &window);
  grid->setObjectName("VqGrid1");
  grid->SetDefaultColWidth(73);
  grid->setContextMenuPolicy(Qt::CustomContextMenu);
  // The window takes ownership of the grid here and deletes a central widget set earlier.
  window.setCentralWidget(grid);
  return grid;
}

QPlainTextEdit* BuildHiddenEditor(GridView& grid, const char* object_name) {
  auto* editor = new QPlainTextEdit(&grid);
  editor->setObjectName(object_name);
  // Hidden explicitly, because a child that is not would appear together with the grid when the
  // window is first shown.
  editor->hide();
  return editor;
}

}  // namespace numora
