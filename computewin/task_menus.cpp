#include "computewin/task_menus.h"

#include <array>

#include "computewin/task_codes.h"

namespace numora {

namespace {

using namespace menu_entries;

constexpr std::array kFile{
    Item("file1", "新建"), Item("file2", "打开"),      Item("file3", "保存"),      Item("file4", "另存为"),
    Separator("file5"),    Item("file6", "输出文本"),  Item("file7", "输出Html"),  Item("file8", "输出Word"),
    Separator("file9"),    Item("file10", "打印预览"), Item("file11", "打印设置"), Item("file12", "打印"),
    Separator("file13"),   Item("file14", "退出"),
};

constexpr std::array kEdit{
    Item("view1", "剪切"),   Item("view2", "复制"),   Item("view3", "粘贴"),   Separator("view4"),
    Item("view5", "插入行"), Item("view6", "插入列"), Item("view7", "删除行"), Item("view8", "删除列"),
    Separator("view9"),      Item("view10", "全选"),  Item("view11", "清空"),  Item("view12", "查找"),
    Item("view13", "替换"),
};

constexpr std::array kDataProcessing{
    Item("SZCLI1", "数据行列转置"),
    Item("SZCLI2", "数据X轴对称转置"),
    Item("SZCLI3", "数据Y轴对称转置"),
    Item("SZCLI4", "数据关于中心对称转置"),
    Separator("SZCLI5"),
    Item("SZCLI6", "数据放缩"),
    Item("SZCLI7", "数据加减"),
    Item("SZCLI8", "数据行列重排"),
    Item("SZCLI9", "随机数"),
    Item("SZCLI10", "数据填充"),
    Separator("SZCLI11"),
    Item("SZCLI12", "列数据排序"),
    Item("SZCLI13", "数据顺排序"),
    Item("SZCLI14", "数据逆排序"),
    Item("SZCLI15", "数据反排列"),
    Separator("SZCLI16"),
    Item("SZCLI17", "数据顺排"),
    Item("SZCLI18", "数据逆排"),
};

constexpr std::array kLinearEquations{
    Item("FZQJ1", "高斯消元法"),       Item("FZQJ2", "列主元高斯消元法"),     Item("FZQJ3", "最小二乘解"),
    Item("FZQJ4", "方程的广义解"),     Item("FZQJ5", "线性方程组"),           Item("FZQJ6", "病态方程组"),
    Item("FZQJ7", "全主元高斯消元法"), Item("FZQJ8", "求大型稀疏方程组的解"),
};

constexpr std::array kRegression{Item("HGFX2", "多元线性回归"), Item("HGFX16", "二次回归")};
constexpr std::array kStatistics{Item("TJFX4", "加权平均")};
constexpr std::array kForecast{Item("YUZE5", "马尔可夫预测")};

constexpr std::array kProject{
    Item("XMFX1", "PERT"),         Item("XMFX2", "最小部分树"),   Item("XMFX3", "单向最短路径"),
    Item("XMFX4", "单向最长路径"), Item("XMFX5", "双向最短路径"), Item("XMFX6", "网络最大流"),
    Item("XMFX7", "选址计算"),     Item("XMFX8", "最短旅行线路"),
};

constexpr std::array kOperations{
    Item("YCFX1", "线性规划"),        Item("YCFX2", "最优投资"), Item("YCFX3", "货物装配"),
    Item("YCFX4", "竞争策略"),        Item("YCFX5", "对策分析"), Item("YCFX6", "投入产出分析"),
    Item("YCFX7", "指派问题"),        Item("YCFX8", "运输规划"), Item("YCFX9", "背包问题(无重复)"),
    Item("YCFX10", "背包问题(重复)"),
};

constexpr std::array kSystem{
    Item("SXGJ1", "结果窗口"), Item("SXGJ2", "记事本"),   Item("SXGJ3", "系统设置"),
    Item("SXGJ4", "行列设置"), Item("SXGJ5", "文字设置"), Item("SXGJ6", "颜色设置"),
};

constexpr std::array kHelp{
    Item("HELP1", "帮助"),     Item("HELP2", "教程"), Item("HELP3", "说明"),
    Item("HELP4", "日积月累"), Item("HELP6", "关于"),
};

constexpr std::array kMenu{
    TopMenuSpec{"file0", "文件", true, kFile},
    TopMenuSpec{"view0", "编辑", true, kEdit},
    TopMenuSpec{"SZCLI0", "数据处理", true, kDataProcessing},
    TopMenuSpec{"FZQJ0", "线性方程", true, kLinearEquations},
    TopMenuSpec{"HGFX0", "回归分析", true, kRegression},
    TopMenuSpec{"TJFX0", "统计分析", true, kStatistics},
    TopMenuSpec{"YUZE0", "预测分析", true, kForecast},
    TopMenuSpec{"XMFX0", "项目分析", true, kProject},
    TopMenuSpec{"YCFX0", "运筹分析", true, kOperations},
    TopMenuSpec{"SXGJ0", "系统", true, kSystem},
    TopMenuSpec{"HELP0", "帮助", true, kHelp},
};

constexpr std::array kPopup{
    Item("pup0", "全选"),      Item("pup1", "剪切"),   Item("pup2", "复制"),      Item("pup3", "粘贴"),
    Separator("pup4"),         Item("pup5", "插入行"), Item("pup6", "插入列"),    Item("pup7", "删除行"),
    Item("pup8", "删除列"),    Separator("pup9"),      Item("pup10", "设置列宽"), Item("pup11", "设置行高"),
    Item("pup12", "设置字体"),
};

}  // namespace

std::span<const TopMenuSpec> TaskMenuTable() { return kMenu; }

std::span<const MenuItemSpec> TaskPopupMenuTable() { return kPopup; }

std::string_view TaskMenuCaption(std::string_view item) {
  for (const TopMenuSpec& top : kMenu)
    for (const MenuItemSpec& i : top.items)
      if (i.name == item) return i.caption;
  return {};
}

TaskMenus::TaskMenus() {
  for (const TopMenuSpec& top : kMenu) {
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
  for (const TopMenuSpec& top : kMenu) {
    if (top.name != task->group) continue;
    for (const MenuItemSpec& i : top.items) menus.SetVisible(i.name, false);
  }
  menus.SetVisible(task->item, true);
}

}  // namespace numora
