/*
 * Holds the main window's menus, context menu and tool bar as constant tables and answers lookups
 * on them. Each submenu is an array of items, kMainMenu strings those arrays together in display
 * order, and the accessors hand out spans over this static data, which stay valid for the whole
 * run. Object names tie the tables together: pop-up aliases and tool buttons refer to main-menu
 * items by name, so renaming an item means changing those references as well.
 */
#include "core/main_menu_table.h"

#include <array>

namespace numora {

namespace {

using namespace menu_entries;

// jwenj3 is hidden but keeps its slot, so the entries after it count on: MainMenuPosition gives
// file14 as group 1, item 17.
constexpr std::array kFile{
    Item("file1", "新建"),      Item("file2", "打开"),        Item("file3", "保存"),
    Item("file4", "另存为"),    Separator("file5"),           Item("file6", "输出文本"),
    Item("file7", "输出Html"),  Item("file8", "输出Word"),    Separator("file9"),
    Item("file10", "打印预览"), Item("file11", "打印设置"),   Item("file12", "打印"),
    Separator("file13"),        Item("jwenj2", "Tavrix应用"), Hidden("jwenj3", "Tavrix脚本"),
    Separator("jwenj1"),        Item("file14", "退出"),
};

// The pop-up aliases point at view1 to view3 and view5 to view8, and three tool buttons at view1
// to view3, so these names are used beyond this array.
constexpr std::array kEdit{
    Item("view1", "剪切"),   Item("view2", "复制"),   Item("view3", "粘贴"),   Separator("view4"),
    Item("view5", "插入行"), Item("view6", "插入列"), Item("view7", "删除行"), Item("view8", "删除列"),
    Separator("view9"),      Item("view10", "全选"),  Item("view11", "清空"),  Item("view12", "查找"),
    Item("view13", "替换"),
};

// The separators use up numbers of the same series, so here the number in a name equals the place
// in the menu: SZCLI12 is the twelfth entry.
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
    Item("SZCLI17", "字符顺排"),
    Item("SZCLI18", "字符逆排"),
};

constexpr std::array kMatrix{
    Item("JZJS1", "行列式的值"), Item("JZJS2", "矩阵的逆"),    Item("JZJS3", "矩阵的秩"),
    Item("JZJS4", "矩阵相加"),   Item("JZJS5", "矩阵相减"),    Item("JZJS6", "矩阵相乘"),
    Item("JZJS7", "矩阵相除"),   Item("JZJS8", "矩阵的幂"),    Item("JZJS9", "矩阵转置"),
    Item("JZJS10", "方阵分解"),  Item("JZJS11", "广义行列式"), Item("JZJS12", "矩阵XTX"),
};

constexpr std::array kDecomposition{
    Item("JZFJ1", "矩阵QR分解"),
    Item("JZFJ2", "矩阵的奇异值分解"),
    Item("JZFJ3", "广义逆A+"),
    Item("JZFJ4", "广义逆A-"),
    Item("JZFJ5", "矩阵特征值"),
    Item("JZFJ6", "矩阵三角分解"),
    Item("JZFJ7", "矩阵迹和范数"),
    Item("JZFJ8", "对称矩阵特征值"),
    Item("JZFJ9", "化方阵为上Hessenberg矩阵"),
    Item("JZFJ10", "化对称矩阵为对称三对角矩阵"),
    Item("JZFJ11", "求相似矩阵"),
    Item("JZFJ12", "生成魔方矩阵"),
};

constexpr std::array kLinearEquations{
    Item("FZQJ1", "高斯消元法"),       Item("FZQJ2", "列主元高斯消元法"),     Item("FZQJ3", "最小二乘解"),
    Item("FZQJ4", "方程的广义解"),     Item("FZQJ5", "一般线性方程组"),       Item("FZQJ6", "病态方程组"),
    Item("FZQJ7", "全主元高斯消元法"), Item("FZQJ8", "求大型稀疏方程组的解"),
};

constexpr std::array kFunctions{
    Item("TSHS1", "伽玛函数"),    Item("TSHS2", "误差函数"),     Item("TSHS3", "贝塔函数"),
    Item("TSHS4", "谱西函数"),    Item("TSHS5", "正态概率积分"), Item("TSHS6", "解非线性方程组"),
    Item("TSHS7", "定积分"),      Item("TSHS8", "阶乘计算"),     Item("TSHS9", "算式计算器"),
    Item("TSHS10", "进位制计算"), Item("TSHS11", "单变量求解"),  Item("TSHS12", "因式分解"),
    Item("TSHS13", "函数作图"),
};

// The numbers in these names are not places: HGFX2 comes first, and HGFX, without a number, sixth.
// HGFX is an item, whereas HGFX0 is the top menu that holds it.
constexpr std::array kRegression{
    Item("HGFX2", "多元线性回归"),
    Item("HGFX4", "最小二乘拟合"),
    Item("HGFX5", "u检验法"),
    Item("HGFX6", "协方差分析"),
    Item("HGFX7", "绝对值偏差最小回归"),
    Item("HGFX", "相关系数分析"),
    Item("HGFX10", "返回两组数的相关度"),
    Item("HGFX11", "单因素方差分析"),
    Item("HGFX12", "双因素方差分析"),
    Item("HGFX13", "最小二乘多项式次数"),
    Item("HGFX14", "最小二乘多项式回归"),
    Item("HGFX15", "通过某点多项式回归"),
    Item("HGFX16", "二次回归"),
};

// There is no TJFX8, so from TJFX9 on the place is one less than the number: TJFX23 is item 22.
constexpr std::array kStatistics{
    Item("TJFX1", "基本参数"),    Item("TJFX2", "数据标准化"),  Item("TJFX3", "分组统计"),
    Item("TJFX4", "加权平均"),    Item("TJFX5", "乘积和"),      Item("TJFX6", "条件求和"),
    Item("TJFX7", "条件求积"),    Item("TJFX9", "数据交集"),    Item("TJFX10", "众数(排序法）"),
    Item("TJFX11", "条件筛选"),   Item("TJFX12", "重复的数据"), Item("TJFX13", "行统计"),
    Item("TJFX14", "列统计"),     Item("TJFX15", "行列统计"),   Item("TJFX16", "数据抽样"),
    Item("TJFX17", "数据作图"),   Item("TJFX18", "两数据并集"), Item("TJFX19", "两组数乘积和"),
    Item("TJFX20", "条件统计"),   Item("TJFX21", "数据归一化"), Item("TJFX22", "最大公约数"),
    Item("TJFX23", "最小公倍数"),
};

constexpr std::array kForecast{
    Item("YUZE1", "指数平滑预测"), Item("YUZE2", "移动平均预测"), Item("YUZE3", "回归预测"),
    Item("YUZE4", "最小二乘预测"), Item("YUZE5", "马尔可夫预测"), Item("YUZE6", "乘幂预测法"),
    Item("YUZE7", "指数预测法"),   Item("YUZE8", "对数预测法"),
};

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

// SXGJ1 to SXGJ3 open windows through the main window's navigation table, while SXGJ4 to SXGJ6 are
// also named by tool buttons.
constexpr std::array kSystem{
    Item("SXGJ1", "结果窗口"), Item("SXGJ2", "记事本"),   Item("SXGJ3", "系统设置"),
    Item("SXGJ4", "行列设置"), Item("SXGJ5", "文字设置"), Item("SXGJ6", "颜色设置"),
};

// Every entry here has a window in the main window's navigation table, so a new one needs a line
// there or a command of its own.
constexpr std::array kHelp{
    Item("HELP1", "帮助"),     Item("HELP2", "教程"),       Item("HELP3", "声明"),
    Item("HELP4", "日积月累"), Item("HELP5", "tavrix说明"), Item("HELP6", "关于"),
};

// An empty span for top menus without items; the four menus that use it are hidden as well.
constexpr std::span<const MenuItemSpec> kNoItems;

// The order decides the group numbers of MainMenuPosition, and making a hidden menu visible raises
// the number of each visible one after it. YUZE0 stands twelfth here but is group 10, because
// QXNH0 and SZFX0 before it are hidden.
constexpr std::array kMainMenu{
    TopMenuSpec{"file0", "文件", true, kFile},
    TopMenuSpec{"view0", "编辑", true, kEdit},
    TopMenuSpec{"SZCLI0", "数据处理", true, kDataProcessing},
    TopMenuSpec{"JZJS0", "矩阵计算", true, kMatrix},
    TopMenuSpec{"JZFJ0", "矩阵分解", true, kDecomposition},
    TopMenuSpec{"FZQJ0", "线性方程", true, kLinearEquations},
    TopMenuSpec{"TSHS0", "函数计算", true, kFunctions},
    TopMenuSpec{"HGFX0", "回归分析", true, kRegression},
    TopMenuSpec{"TJFX0", "统计分析", true, kStatistics},
    TopMenuSpec{"QXNH0", "曲线拟合", false, kNoItems},
    TopMenuSpec{"SZFX0", "概率分析", false, kNoItems},
    TopMenuSpec{"YUZE0", "预测分析", true, kForecast},
    TopMenuSpec{"JYFX0", "经营分析", false, kNoItems},
    TopMenuSpec{"FWFX0", "服务分析", false, kNoItems},
    TopMenuSpec{"XMFX0", "项目分析", true, kProject},
    TopMenuSpec{"YCFX0", "运筹分析", true, kOperations},
    TopMenuSpec{"SXGJ0", "系统", true, kSystem},
    TopMenuSpec{"HELP0", "帮助", true, kHelp},
};

// Seven of these items borrow an edit-menu command through kPopupCommands. pup0 and pup10 to pup12
// have no alias there.
constexpr std::array kPopup{
    Item("pup0", "全选"),      Item("pup1", "剪切"),   Item("pup2", "复制"),      Item("pup3", "粘贴"),
    Separator("pup4"),         Item("pup5", "插入行"), Item("pup6", "插入列"),    Item("pup7", "删除行"),
    Item("pup8", "删除列"),    Separator("pup9"),      Item("pup10", "设置列宽"), Item("pup11", "设置行高"),
    Item("pup12", "设置字体"),
};

// The last field is the object name of the main-menu item a button belongs to, so ToolButton2 goes
// with view1 and ToolButton10 with file14.
constexpr ToolButtonSpec kToolButtons[] = {
    {"btnNewProject", "新建", "建立一个新的配料工程", "file1"},
    {"btnLoadProject", "打开", "载入以前的配料工程", "file2"},
    {"btnSaveProject", "保存", "保存当前的配料工程", "file3"},
    {"btnCaculate", "打印", "对当前的工程进行计算", "file12"},
    {"ToolButton1", "", "", ""},
    {"ToolButton2", "剪切", "", "view1"},
    {"ToolButton3", "复制", "", "view2"},
    {"ToolButton4", "粘贴", "", "view3"},
    {"ToolButton5", "", "", ""},
    {"ToolButton6", "行列设置", "", "SXGJ4"},
    {"ToolButton7", "文字设置", "", "SXGJ5"},
    {"ToolButton8", "颜色设置", "", "SXGJ6"},
    {"ToolButton9", "帮助", "", "HELP1"},
    {"ToolButton10", "退出", "", "file14"},
};

// 全选 (pup0) has a handler of its own; the others run an edit-menu item's.
constexpr CommandAlias kPopupCommands[] = {
    {"pup1", "view1"}, {"pup2", "view2"}, {"pup3", "view3"}, {"pup5", "view5"},
    {"pup6", "view6"}, {"pup7", "view7"}, {"pup8", "view8"},
};

}  // namespace

std::span<const TopMenuSpec> MainMenuTable() { return kMainMenu; }

std::span<const MenuItemSpec> PopupMenuTable() { return kPopup; }

std::span<const CommandAlias> PopupCommandAliases() { return kPopupCommands; }

std::span<const ToolButtonSpec> ToolButtonTable() { return kToolButtons; }

const MenuItemSpec* FindMainMenuItem(std::string_view name) { return FindMenuItem(kMainMenu, name); }

std::string_view MainMenuCaption(std::string_view name) { return MenuCaption(kMainMenu, name); }

// Only item names are compared, so the name of a top menu finds nothing. The first match wins,
// which makes unique item names a condition for a correct answer. YUZE3, for example, gives group
// 10, item 3.
MenuPosition MainMenuPosition(std::string_view name) {
  int group = 0;
  for (const TopMenuSpec& top : kMainMenu) {
    // Skipped before the count goes up, so hidden menus leave no gap in the numbers, and an item
    // placed in one would not be found.
    if (!top.visible) continue;
    ++group;
    int position = 0;
    for (const MenuItemSpec& item : top.items) {
      // Counted before the name is compared and without a look at visibility, so places start at 1
      // and include separators and hidden items.
      ++position;
      if (item.name == name) return {group, position};
    }
  }
  // Both numbers are 0 here, which no real position can be.
  return {};
}

}  // namespace numora
