// The task table against the main window's menus, the input templates and the
// menus each task leaves visible.
#include "computewin/task_codes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "computewin/task_menus.h"
#include "computewin/task_template.h"
#include "core/main_menu_table.h"
#include "platform/grid_document.h"

namespace numora {
namespace {

// The visible top menu of the main window at a 1-based position.
std::string_view VisibleTopMenu(int position) {
  int n = 0;
  for (const TopMenuSpec& top : MainMenuTable())
    if (top.visible && ++n == position) return top.name;
  return {};
}

TEST(TaskTable, CodesAreTheLaunchersMenuPositions) {
  // Commands that send the code of another command of their menu.
  const std::set<std::string_view> redirected{"FZQJ6", "FZQJ7", "FZQJ8", "XMFX8"};
  std::set<int> codes_at_own_position;
  for (const TaskLauncher& l : TaskLaunchers()) {
    const MenuPosition p = MainMenuPosition(l.item);
    ASSERT_GT(p.group, 0) << l.item;
    const int own = p.group * 1000 + p.item * 10;
    ASSERT_NE(FindTask(l.code), nullptr) << l.item;
    if (redirected.count(l.item)) {
      EXPECT_NE(own, l.code) << l.item;
      EXPECT_EQ(own / 1000, l.code / 1000) << l.item;
    } else {
      EXPECT_EQ(own, l.code) << l.item;
      codes_at_own_position.insert(l.code);
    }
    // The task shows the menu the command sits in on the main window.
    EXPECT_EQ(FindTask(l.code)->group, VisibleTopMenu(p.group)) << l.item;
  }
  EXPECT_EQ(TaskLaunchers().size(), 30u);
  EXPECT_EQ(LauncherTaskCode("FZQJ6"), TaskGaussElimination);
  EXPECT_EQ(LauncherTaskCode("XMFX8"), TaskSpanningTree);
  EXPECT_EQ(LauncherTaskCode("JZJS1"), 0);

  // Every task is sent by the command at its own position, exactly once in the table.
  std::set<int> seen;
  for (const TaskSpec& t : TaskTable()) {
    EXPECT_TRUE(seen.insert(t.code).second) << t.code;
    EXPECT_TRUE(codes_at_own_position.count(t.code)) << t.code;
    EXPECT_TRUE(TaskMenus().Visible(t.group)) << t.code;
  }
  EXPECT_EQ(seen.size(), 26u);
  EXPECT_EQ(FindTask(6060), nullptr);
}

TEST(TaskTable, OperationsTasksShowTheItemTheirLauncherIs) {
  for (const TaskSpec& t : TaskTable()) {
    if (t.code / 1000 != TaskGroupOperations) {
      EXPECT_TRUE(t.item.empty()) << t.code;
      continue;
    }
    EXPECT_EQ(LauncherTaskCode(t.item), t.code) << t.item;
    EXPECT_EQ(TaskMenuCaption(t.item), MainMenuCaption(t.item)) << t.item;
  }
}

TEST(TaskMenus, WindowCaptionsFollowTheMainWindowsExceptWhereTheyDiffer) {
  for (const TaskLauncher& l : TaskLaunchers()) {
    if (l.item == "FZQJ5") continue;
    EXPECT_EQ(TaskMenuCaption(l.item), MainMenuCaption(l.item)) << l.item;
  }
  EXPECT_EQ(TaskMenuCaption("FZQJ5"), "线性方程组");
  EXPECT_EQ(MainMenuCaption("FZQJ5"), "一般线性方程组");
  EXPECT_EQ(TaskMenuCaption("HELP3"), "说明");
  EXPECT_EQ(TaskMenuCaption("SZCLI17"), "数据顺排");
  EXPECT_EQ(TaskMenuCaption("HELP5"), "");
}

struct MenuCase {
  int code;
  std::string_view group;               // the one analysis menu left visible; empty: none changed
  std::vector<std::string_view> shown;  // items of YCFX0 visible afterwards
};

TEST(TaskMenus, EachCodeLeavesOneAnalysisMenu) {
  const std::vector<std::string_view> all_ops{"YCFX1", "YCFX2", "YCFX3", "YCFX4", "YCFX5",
                                              "YCFX6", "YCFX7", "YCFX8", "YCFX9", "YCFX10"};
  const std::vector<MenuCase> cases = {
      {6010, "FZQJ0", all_ops},    {6050, "FZQJ0", all_ops},    {8010, "HGFX0", all_ops},
      {8130, "HGFX0", all_ops},    {9040, "TJFX0", all_ops},    {10050, "YUZE0", all_ops},
      {11010, "XMFX0", all_ops},   {11070, "XMFX0", all_ops},   {12010, "YCFX0", {"YCFX1"}},
      {12050, "YCFX0", {"YCFX5"}}, {12090, "YCFX0", {"YCFX9"}}, {12100, "YCFX0", {"YCFX10"}},
  };
  for (const MenuCase& c : cases) {
    TaskMenus menus;
    ShowTaskMenus(menus, c.code);
    for (std::string_view g : kTaskGroupMenus)
      EXPECT_EQ(menus.Visible(g), g == c.group) << c.code << " " << g;
    for (std::string_view item : all_ops) {
      const bool shown = std::find(c.shown.begin(), c.shown.end(), item) != c.shown.end();
      EXPECT_EQ(menus.Visible(item), shown) << c.code << " " << item;
    }
    for (std::string_view fixed : {"file0", "view0", "SZCLI0", "SXGJ0", "HELP0", "FZQJ8", "XMFX8"})
      EXPECT_TRUE(menus.Visible(fixed)) << c.code << " " << fixed;
  }
}

TEST(TaskMenus, AnotherTaskReplacesTheOperationsItemAndUnknownCodesChangeNothing) {
  TaskMenus menus;
  ShowTaskMenus(menus, TaskOptimalInvestment);
  ShowTaskMenus(menus, TaskLinearProgramming);
  EXPECT_TRUE(menus.Visible("YCFX1"));
  EXPECT_FALSE(menus.Visible("YCFX2"));
  ShowTaskMenus(menus, 0);
  ShowTaskMenus(menus, 6060);
  EXPECT_TRUE(menus.Visible("YCFX0"));
  EXPECT_FALSE(menus.Visible("FZQJ0"));
  EXPECT_TRUE(menus.Visible("YCFX1"));
  // An equation task after an operations task: YCFX0 hidden, its items kept.
  ShowTaskMenus(menus, TaskGaussElimination);
  EXPECT_TRUE(menus.Visible("FZQJ0"));
  EXPECT_FALSE(menus.Visible("YCFX0"));
  EXPECT_FALSE(menus.Visible("YCFX2"));
}

// --- templates ------------------------------------------------------------------

struct Caption {
  int col, row;
  std::string_view text;
};

struct TemplateCase {
  int code;
  int cols, rows;  // ColCount and RowCount before
  int want_cols;   // ColCount after (RowCount never changes)
  std::vector<Caption> captions;
};

std::string Listed(const GridDocument& g) {
  std::string s;
  for (int c = 0; c < g.ColCount(); ++c) s += "[" + g.Cell(c, 0) + "]";
  s += " /";
  for (int r = 1; r < g.RowCount(); ++r) s += "[" + g.Cell(0, r) + "]";
  return s;
}

TEST(TaskTemplate, CaptionsPerTask) {
  const std::vector<TemplateCase> cases = {
      {6010,
       4,
       4,
       4,
       {{0, 0, "old"},
        {1, 0, "X1系数"},
        {2, 0, "X2系数"},
        {3, 0, "方程右常数"},
        {0, 1, "方程1"},
        {0, 3, "方程3"}}},
      {8130, 3, 3, 3, {{1, 0, "X1"}, {2, 0, "Y"}, {0, 2, "数据2"}}},
      // 加权平均: at least two data columns; column 1 holds the weights.
      {9040, 2, 6, 3, {{1, 0, "权数"}, {2, 0, "X1"}, {0, 5, "数据5"}}},
      {9040, 6, 2, 6, {{1, 0, "权数"}, {2, 0, "X1"}, {5, 0, "X4"}, {0, 1, "数据1"}}},
      // 马尔可夫预测: one more data column than rows.
      {10050, 9, 4, 5, {{1, 0, "初始状态"}, {2, 0, "X1"}, {4, 0, "X3"}, {0, 3, "3"}}},
      {11010,
       4,
       3,
       4,
       {{0, 0, "序号"}, {1, 0, "开始代号"}, {2, 0, "结束代号"}, {3, 0, "作业时间"}, {0, 2, "2"}}},
      {11060, 4, 2, 4, {{3, 0, "数量"}, {0, 1, "1"}}},
      {12010,
       6,
       4,
       6,
       {{0, 0, "系数"},
        {1, 0, "X1"},
        {3, 0, "X3"},
        {4, 0, ">=<"},
        {5, 0, "常数"},
        {0, 1, "目标函数"},
        {0, 2, "条件1"},
        {0, 3, "条件2"}}},
      // A single data column: only 常数; no >=< column.
      {12010, 2, 2, 2, {{0, 0, "系数"}, {1, 0, "常数"}, {0, 1, "目标函数"}}},
      {12020, 3, 3, 3, {{0, 0, "投资数"}, {2, 0, "项目2"}, {0, 2, "2"}}},
      {12030,
       4,
       3,
       4,
       {{0, 0, "old"}, {1, 0, "货物重量"}, {2, 0, "货物件数"}, {3, 0, "单件价值"}, {0, 1, "1"}}},
      {12040, 3, 3, 3, {{0, 0, "尝付矩阵"}, {1, 0, "1"}, {2, 0, "2"}, {0, 2, "2"}}},
      {12050, 3, 3, 3, {{0, 0, "old"}, {2, 0, "2"}, {0, 1, "1"}}},
      // 投入产出分析: two more data columns than rows, cut from a wider grid.
      {12060,
       8,
       5,
       7,
       {{0, 0, "投入产出表"},
        {1, 0, "投入1"},
        {4, 0, "投入4"},
        {5, 0, "最终需求量"},
        {6, 0, "目前总产量"},
        {0, 4, "产出4"}}},
      {12070, 3, 3, 3, {{0, 0, "指派问题"}, {2, 0, "业务2"}, {0, 2, "人员2"}}},
      {12080,
       5,
       5,
       5,
       {{0, 0, "运输矩阵"},
        {1, 0, "销地1"},
        {2, 0, "销地2"},
        {3, 0, ">=<"},
        {4, 0, "产量"},
        {0, 1, "产地1"},
        {0, 2, "产地2"},
        {0, 3, ">=<"},
        {0, 4, "销量"}}},
      {12100, 3, 4, 3, {{1, 0, "货物重量"}, {2, 0, "单件价值"}, {0, 3, "货物3"}}},
  };
  for (const TemplateCase& c : cases) {
    GridDocument g(c.cols, c.rows);
    for (int col = 0; col < c.cols; ++col) g.SetCell(col, 0, "old");
    for (int row = 1; row < c.rows; ++row) g.SetCell(0, row, "old");
    g.SetCell(1, 1, "7.5");
    ApplyTaskTemplate(g, c.code);
    EXPECT_EQ(g.ColCount(), c.want_cols) << c.code;
    EXPECT_EQ(g.RowCount(), c.rows) << c.code;
    for (const Caption& k : c.captions)
      EXPECT_EQ(g.Cell(k.col, k.row), k.text) << c.code << " (" << k.col << "," << k.row << ") " << Listed(g);
    EXPECT_EQ(g.Cell(1, 1), "7.5") << c.code << ": data is not touched";
  }
}

TEST(TaskTemplate, CellsNotNamedKeepTheirTextAndUnknownCodesChangeNothing) {
  GridDocument g(4, 6);
  g.SetCell(3, 0, "keep");
  g.SetCell(0, 5, "keep");
  // 货物装配 names columns 1..3 and every row; 背包问题 only columns 1 and 2.
  ApplyTaskTemplate(g, TaskKnapsackZeroOne);
  EXPECT_EQ(g.Cell(3, 0), "keep");
  EXPECT_EQ(g.Cell(0, 5), "货物5");
  GridDocument h(3, 3);
  h.SetCell(1, 0, "keep");
  ApplyTaskTemplate(h, 6060);
  ApplyTaskTemplate(h, 0);
  EXPECT_EQ(h.Cell(1, 0), "keep");
  EXPECT_EQ(h.ColCount(), 3);
}

TEST(TaskTemplate, NarrowGridsKeepTheTemplateInside) {
  // A cargo template on a grid of one data column: the captions beyond the
  // grid are dropped, nothing grows.
  GridDocument g(2, 3);
  ApplyTaskTemplate(g, TaskCargoAssembly);
  EXPECT_EQ(g.ColCount(), 2);
  EXPECT_EQ(g.Cell(1, 0), "货物重量");
  // Transportation with one data row: that row is the demand row, no >=< row.
  GridDocument t(4, 2);
  ApplyTaskTemplate(t, TaskTransportation);
  EXPECT_EQ(t.Cell(0, 1), "销量");
  EXPECT_EQ(t.Cell(1, 0), "销地1");
  EXPECT_EQ(t.Cell(2, 0), ">=<");
}

}  // namespace
}  // namespace numora
