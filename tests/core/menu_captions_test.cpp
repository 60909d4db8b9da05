// The menus a user sees in the main window and in the computation window,
// built by the program offscreen, against the captions the program must show,
// written out here in full: every top menu in order with its items in order.
// A caption is part of a command's output (its status panel), so these are
// exact texts.
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <string>
#include <vector>

#include "computewin/task_window.h"
#include "core/main_window.h"
#include "app/program_bindings.h"
#include "core/startup.h"
#include "platform/scripted_ui.h"
#include "platform/ui_service.h"
#include "tests/support/test_program_folder.h"

namespace numora {
namespace {

// In the item lists: a separator, and the mark of an item that is built but
// never shown.
constexpr const char* kSep = "-";
constexpr const char* kHidden = "hidden:";

struct ExpectedMenu {
  const char* caption;
  bool visible;
  std::vector<std::string> items;
};

const std::vector<std::string> kEditItems = {"剪切",   "复制", "粘贴", kSep,   "插入行", "插入列", "删除行",
                                             "删除列", kSep,   "全选", "清空", "查找",   "替换"};

const std::vector<std::string> kProjectItems = {"PERT",         "最小部分树", "单向最短路径", "单向最长路径",
                                                "双向最短路径", "网络最大流", "选址计算",     "最短旅行线路"};

const std::vector<std::string> kOperationsItems = {
    "线性规划",     "最优投资", "货物装配", "竞争策略",         "对策分析",
    "投入产出分析", "指派问题", "运输规划", "背包问题(无重复)", "背包问题(重复)"};

const std::vector<std::string> kSystemItems = {"结果窗口", "记事本",   "系统设置",
                                               "行列设置", "文字设置", "颜色设置"};

const std::vector<std::string> kPopupItems = {"全选",     "剪切",     "复制",    "粘贴",   kSep,
                                              "插入行",   "插入列",   "删除行",  "删除列", kSep,
                                              "设置列宽", "设置行高", "设置字体"};

const std::vector<ExpectedMenu> kMainWindowMenus = {
    {"文件",
     true,
     {"新建", "打开", "保存", "另存为", kSep, "输出文本", "输出Html", "输出Word", kSep, "打印预览",
      "打印设置", "打印", kSep, "Tavrix应用", std::string(kHidden) + "Tavrix脚本", kSep, "退出"}},
    {"编辑", true, kEditItems},
    {"数据处理",
     true,
     {"数据行列转置", "数据X轴对称转置", "数据Y轴对称转置", "数据关于中心对称转置", kSep, "数据放缩",
      "数据加减", "数据行列重排", "随机数", "数据填充", kSep, "列数据排序", "数据顺排序", "数据逆排序",
      "数据反排列", kSep, "字符顺排", "字符逆排"}},
    {"矩阵计算",
     true,
     {"行列式的值", "矩阵的逆", "矩阵的秩", "矩阵相加", "矩阵相减", "矩阵相乘", "矩阵相除", "矩阵的幂",
      "矩阵转置", "方阵分解", "广义行列式", "矩阵XTX"}},
    {"矩阵分解",
     true,
     {"矩阵QR分解", "矩阵的奇异值分解", "广义逆A+", "广义逆A-", "矩阵特征值", "矩阵三角分解", "矩阵迹和范数",
      "对称矩阵特征值", "化方阵为上Hessenberg矩阵", "化对称矩阵为对称三对角矩阵", "求相似矩阵",
      "生成魔方矩阵"}},
    {"线性方程",
     true,
     {"高斯消元法", "列主元高斯消元法", "最小二乘解", "方程的广义解", "一般线性方程组", "病态方程组",
      "全主元高斯消元法", "求大型稀疏方程组的解"}},
    {"函数计算",
     true,
     {"伽玛函数", "误差函数", "贝塔函数", "谱西函数", "正态概率积分", "解非线性方程组", "定积分", "阶乘计算",
      "算式计算器", "进位制计算", "单变量求解", "因式分解", "函数作图"}},
    {"回归分析",
     true,
     {"多元线性回归", "最小二乘拟合", "u检验法", "协方差分析", "绝对值偏差最小回归", "相关系数分析",
      "返回两组数的相关度", "单因素方差分析", "双因素方差分析", "最小二乘多项式次数", "最小二乘多项式回归",
      "通过某点多项式回归", "二次回归"}},
    {"统计分析", true, {"基本参数", "数据标准化", "分组统计",      "加权平均",  "乘积和",     "条件求和",
                        "条件求积", "数据交集",   "众数(排序法）", "条件筛选",  "重复的数据", "行统计",
                        "列统计",   "行列统计",   "数据抽样",      "数据作图",  "两数据并集", "两组数乘积和",
                        "条件统计", "数据归一化", "最大公约数",    "最小公倍数"}},
    {"曲线拟合", false, {}},
    {"概率分析", false, {}},
    {"预测分析",
     true,
     {"指数平滑预测", "移动平均预测", "回归预测", "最小二乘预测", "马尔可夫预测", "乘幂预测法", "指数预测法",
      "对数预测法"}},
    {"经营分析", false, {}},
    {"服务分析", false, {}},
    {"项目分析", true, kProjectItems},
    {"运筹分析", true, kOperationsItems},
    {"系统", true, kSystemItems},
    {"帮助", true, {"帮助", "教程", "声明", "日积月累", "tavrix说明", "关于"}},
};

// As the window is built, before a task has hidden any of its six groups.
const std::vector<ExpectedMenu> kTaskWindowMenus = {
    {"文件",
     true,
     {"新建", "打开", "保存", "另存为", kSep, "输出文本", "输出Html", "输出Word", kSep, "打印预览",
      "打印设置", "打印", kSep, "退出"}},
    {"编辑", true, kEditItems},
    {"数据处理",
     true,
     {"数据行列转置", "数据X轴对称转置", "数据Y轴对称转置", "数据关于中心对称转置", kSep, "数据放缩",
      "数据加减", "数据行列重排", "随机数", "数据填充", kSep, "列数据排序", "数据顺排序", "数据逆排序",
      "数据反排列", kSep, "数据顺排", "数据逆排"}},
    {"线性方程",
     true,
     {"高斯消元法", "列主元高斯消元法", "最小二乘解", "方程的广义解", "线性方程组", "病态方程组",
      "全主元高斯消元法", "求大型稀疏方程组的解"}},
    {"回归分析", true, {"多元线性回归", "二次回归"}},
    {"统计分析", true, {"加权平均"}},
    {"预测分析", true, {"马尔可夫预测"}},
    {"项目分析", true, kProjectItems},
    {"运筹分析", true, kOperationsItems},
    {"系统", true, kSystemItems},
    {"帮助", true, {"帮助", "教程", "说明", "日积月累", "关于"}},
};

// A menu's actions as the item lists above write them. Every item a user can
// reach must be enabled and carry no shortcut.
std::vector<std::string> ItemsOf(const QList<QAction*>& actions, const std::string& where) {
  std::vector<std::string> items;
  for (const QAction* a : actions) {
    const std::string caption = a->text().toStdString();
    if (a->isSeparator()) {
      items.emplace_back(kSep);
    } else if (!a->isVisible()) {
      items.push_back(kHidden + caption);
    } else {
      items.push_back(caption);
      EXPECT_TRUE(a->isEnabled()) << where << " > " << caption;
      EXPECT_TRUE(a->shortcut().isEmpty()) << where << " > " << caption;
    }
  }
  return items;
}

void ExpectMenus(QMainWindow& window, const std::vector<ExpectedMenu>& expected) {
  const QList<QAction*> tops = window.menuBar()->actions();
  ASSERT_EQ(tops.size(), static_cast<qsizetype>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ExpectedMenu& e = expected[i];
    SCOPED_TRACE(e.caption);
    EXPECT_EQ(tops[i]->text().toStdString(), e.caption);
    EXPECT_EQ(tops[i]->isVisible(), e.visible);
    ASSERT_NE(tops[i]->menu(), nullptr);
    EXPECT_EQ(ItemsOf(tops[i]->menu()->actions(), e.caption), e.items);
  }
}

class MenuCaptionsTest : public ::testing::Test {
 protected:
  // The whole program in a folder that holds LP.dll, so start-up asks nothing.
  MenuCaptionsTest() : installed_(ui_), folder_("numora_menus_") {
    BindProgram();
    windows_ = std::make_unique<ProgramWindows>();
  }

  TFrmHTY& TaskWindow() {
    auto* frm = qobject_cast<TFrmHTY*>(windows_->Main().Bench().Window("FrmHTY"));
    EXPECT_NE(frm, nullptr);
    return *frm;
  }

  ScriptedUi ui_;
  ScopedUi installed_;
  TestProgramFolder folder_;
  std::unique_ptr<ProgramWindows> windows_;
};

TEST_F(MenuCaptionsTest, MainWindowMenusInOrder) {
  TForm1& form = windows_->Main();
  ExpectMenus(form, kMainWindowMenus);
  ASSERT_NE(form.PopupMenu1, nullptr);
  EXPECT_EQ(ItemsOf(form.PopupMenu1->actions(), "PopupMenu1"), kPopupItems);
}

TEST_F(MenuCaptionsTest, ComputationWindowMenusInOrder) {
  TFrmHTY& frm = TaskWindow();
  ExpectMenus(frm, kTaskWindowMenus);
  ASSERT_NE(frm.PopupMenu1, nullptr);
  EXPECT_EQ(ItemsOf(frm.PopupMenu1->actions(), "PopupMenu1"), kPopupItems);
}

}  // namespace
}  // namespace numora
