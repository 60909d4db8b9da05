#include "computewin/task_menus.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "computewin/task_codes.h"
#include "core/main_menu_table.h"

namespace numora {

namespace {

// The main window's top menus this window carries, in their order: the grid's
// own menus and the six task groups, not the ones that compute on the main
// grid (矩阵计算, 矩阵分解, 函数计算).
constexpr std::string_view kCarriedMenus[] = {"file0", "view0", "SZCLI0", "FZQJ0", "HGFX0", "TJFX0",
                                              "YUZE0", "XMFX0", "YCFX0",  "SXGJ0", "HELP0"};

// Items of those menus the window does not carry, besides the ones of the six
// task groups that hand nothing over.
constexpr std::string_view kNotCarried[] = {"jwenj2", "jwenj3", "jwenj1", "HELP5"};

// Captions that differ from the main window's.
constexpr std::pair<std::string_view, std::string_view> kOwnCaptions[] = {
    {"FZQJ5", "线性方程组"},
    {"SZCLI17", "数据顺排"},
    {"SZCLI18", "数据逆排"},
    {"HELP3", "说明"},
};

// 帮助 runs nothing from this window's tool bar.
constexpr std::string_view kUnboundButtons[] = {"ToolButton9"};

// The pop-up item 全选 runs the edit menu's 全选 here.
constexpr CommandAlias kOwnPopupCommand{"pup0", "view10"};

template <class Range>
bool Contains(const Range& range, std::string_view name) {
  return std::find(std::begin(range), std::end(range), name) != std::end(range);
}

bool IsTaskGroup(std::string_view menu) { return Contains(kTaskGroupMenus, menu); }

// A task group holds only the main window's items that hand their block over.
bool Carried(std::string_view menu, std::string_view item) {
  if (IsTaskGroup(menu)) return LauncherTaskCode(item) != 0;
  return !Contains(kNotCarried, item);
}

std::string_view CaptionHere(const MenuItemSpec& item) {
  for (const auto& [name, caption] : kOwnCaptions)
    if (name == item.name) return caption;
  return item.caption;
}

struct TaskChrome {
  std::vector<std::vector<MenuItemSpec>> items;  // one list a top menu
  std::vector<TopMenuSpec> menus;
  std::vector<ToolButtonSpec> buttons;
  std::vector<CommandAlias> popup_aliases;

  TaskChrome() {
    for (std::string_view name : kCarriedMenus) {
      const auto main = MainMenuTable();
      const auto top =
          std::find_if(main.begin(), main.end(), [name](const TopMenuSpec& t) { return t.name == name; });
      std::vector<MenuItemSpec>& own = items.emplace_back();
      for (MenuItemSpec item : top->items) {
        if (!Carried(top->name, item.name)) continue;
        item.caption = CaptionHere(item);
        own.push_back(item);
      }
      menus.push_back({top->name, top->caption, top->visible, {}});
    }
    for (std::size_t i = 0; i < menus.size(); ++i) menus[i].items = items[i];

    for (ToolButtonSpec button : ToolButtonTable()) {
      if (Contains(kUnboundButtons, button.name)) button.command = {};
      buttons.push_back(button);
    }

    popup_aliases.push_back(kOwnPopupCommand);
    const auto main_aliases = PopupCommandAliases();
    popup_aliases.insert(popup_aliases.end(), main_aliases.begin(), main_aliases.end());
  }
};

const TaskChrome& Tables() {
  static const TaskChrome chrome;
  return chrome;
}

}  // namespace

std::span<const TopMenuSpec> TaskMenuTable() { return Tables().menus; }

std::span<const MenuItemSpec> TaskPopupMenuTable() { return PopupMenuTable(); }

std::span<const CommandAlias> TaskPopupCommandAliases() { return Tables().popup_aliases; }

std::span<const ToolButtonSpec> TaskToolButtonTable() { return Tables().buttons; }

std::string_view TaskMenuCaption(std::string_view item) { return MenuCaption(TaskMenuTable(), item); }

TaskMenus::TaskMenus() {
  for (const TopMenuSpec& top : TaskMenuTable()) {
    visible_.emplace(std::string(top.name), top.visible);
    for (const MenuItemSpec& i : top.items) visible_.emplace(std::string(i.name), i.visible);
  }
}

bool TaskMenus::Visible(std::string_view name) const {
  const auto it = visible_.find(name);
  return it != visible_.end() && it->second;
}

void TaskMenus::SetVisible(std::string_view name, bool visible) {
  const auto it = visible_.find(name);
  if (it == visible_.end()) return;
  it->second = visible;
  if (listener_) listener_(name, visible);
}

void ShowTaskMenus(TaskMenus& menus, int code) {
  const TaskSpec* task = FindTask(code);
  if (!task) return;
  for (std::string_view group : kTaskGroupMenus) menus.SetVisible(group, group == task->group);
  if (task->item.empty()) return;
  for (const TopMenuSpec& top : TaskMenuTable()) {
    if (top.name != task->group) continue;
    for (const MenuItemSpec& i : top.items) menus.SetVisible(i.name, false);
  }
  menus.SetVisible(task->item, true);
}

}  // namespace numora
