#include "analysis/two_range_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/workbench.h"
#include "platform/clock.h"
#include "platform/grid_document.h"
#include "platform/number_text.h"
#include "platform/scripted_ui.h"
#include "tests/support/command_test_fixture.h"

namespace numora {
namespace {

class TwoRangeCommandsTest : public CommandTest {
 protected:
  TwoRangeCommandsTest() { BindCommands(TwoRangeCommands()); }

  // Selects the block of rows x cols cells at (col, row) and runs the arming
  // item, which is to show `prompt`.
  void Arm(const char* item, int col, int row, int rows, int cols, const std::string& prompt) {
    readings_.rect = {col, row, col + cols, row + rows};
    ui_.ExpectMessage(prompt, "Numora");
    EXPECT_TRUE(wb_.Run(item)) << item;
    EXPECT_TRUE(ui_.Verify()) << item;
  }

  // Drags expecting the operation to complete with one report written inside its size.
  const ResultReport& DragReport(GridCell from, GridCell to) {
    const int before = wb_.ResultReportsShown();
    Drag(from, to);
    EXPECT_TRUE(ui_.Verify());
    EXPECT_EQ(before + 1, wb_.ResultReportsShown());
    EXPECT_EQ(0, wb_.PendingSelectionMode);
    const ResultReport& r = wb_.CurrentResultReport();
    EXPECT_FALSE(r.WroteOutside());
    return r;
  }

  // Drags expecting nothing to happen: no report, the mode still pending.
  void DragIgnored(GridCell from, GridCell to) {
    const int mode = wb_.PendingSelectionMode;
    const int before = wb_.ResultReportsShown();
    Drag(from, to);
    EXPECT_TRUE(ui_.Verify());
    EXPECT_EQ(before, wb_.ResultReportsShown());
    EXPECT_EQ(mode, wb_.PendingSelectionMode);
  }
};

const std::string kBlanks19(19, ' ');

TEST_F(TwoRangeCommandsTest, ArmingStoresTheFirstBlockAndPrompts) {
  const struct {
    const char* item;
    int mode;
    std::string prompt;  // for a first block of 2 rows by 3 columns
  } cases[] = {
      {"JZJS4", 1, "请继续选择下一 2行 3列的矩阵！" + kBlanks19},
      {"JZJS6", 2, "请继续选择下一行数为 3 的矩阵！" + kBlanks19},
      {"JZJS5", 3, "请继续选择下一 2行 3列的矩阵！" + kBlanks19},
      {"HGFX5", 4, "请继续选择下一矩阵数据！"},
      {"JZJS7", 5, "请继续选择下一行数为 2 或者列数为 3 的矩阵！        "},
      {"TJFX9", 6, "请继续选择下一矩阵！" + kBlanks19},
      {"TJFX19", 7, "请继续选择下一 2行 3列的矩阵！" + kBlanks19},
      {"TJFX18", 8, "请继续选择下一个数据区!              "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    // Selected from the bottom-right: the stored block is in order.
    readings_.rect = GridRect::Spanning({6, 5}, {4, 4});
    ui_.ExpectMessage(c.prompt, "Numora");
    EXPECT_TRUE(wb_.Run(c.item));
    EXPECT_TRUE(ui_.Verify());
    EXPECT_EQ(c.mode, wb_.PendingSelectionMode);
    EXPECT_EQ((Block{4, 4, 5, 6}),
              (Block{wb_.OperandRow1, wb_.OperandCol1, wb_.OperandRow2, wb_.OperandCol2}));
    EXPECT_EQ(0, wb_.ResultReportsShown());
    EXPECT_EQ("", wb_.Status().Text(1));
  }
}

TEST_F(TwoRangeCommandsTest, SingleCellIsRefusedAndKeepsThePendingOperation) {
  Arm("JZJS6", 1, 1, 3, 2, "请继续选择下一行数为 2 的矩阵！" + kBlanks19);
  const struct {
    const char* item;
    std::string_view refusal;
  } cases[] = {{"JZJS4", kNoSelectionMessage},    {"JZJS5", kNoSelectionMessage},
               {"JZJS6", kNoSelectionMessage},    {"JZJS7", kNoSelectionMessage},
               {"HGFX5", kNoSelectionMessage},    {"TJFX18", kNoSelectionMessage},
               {"TJFX9", kNoDataSelectedMessage}, {"TJFX19", kNoDataSelectedMessage}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    readings_.rect = {7, 8, 8, 9};
    ui_.ExpectMessage(std::string(c.refusal), "Numora");
    EXPECT_TRUE(wb_.Run(c.item));
    EXPECT_TRUE(ui_.Verify());
    EXPECT_EQ(2, wb_.PendingSelectionMode);
    EXPECT_EQ((Block{1, 1, 3, 2}),
              (Block{wb_.OperandRow1, wb_.OperandCol1, wb_.OperandRow2, wb_.OperandCol2}));
  }
  // The multiplication armed first still completes.
  Put(1, 1, {{"1", "0"}, {"0", "1"}, {"2", "2"}});
  Put(5, 1, {{"3"}, {"4"}});
  ExpectCells(DragReport({5, 1}, {5, 2}), {{1, 1, "矩阵相乘"}, {2, 13, "3"}, {2, 14, "4"}, {2, 15, "14"}});
}

TEST_F(TwoRangeCommandsTest, SecondBlockMustBeDraggedDownAndRight) {
  Put(1, 1, {{"1", "2"}, {"3", "4"}});
  Put(4, 1, {{"10", "20"}, {"30", "40"}});
  Arm("JZJS4", 1, 1, 2, 2, "请继续选择下一 2行 2列的矩阵！" + kBlanks19);
  // The same 2 x 2 block dragged from the other three corners, a block of
  // another size, and a single click: all ignored, the addition stays pending.
  DragIgnored({5, 2}, {4, 1});  // up-left
  DragIgnored({4, 2}, {5, 1});  // up-right
  DragIgnored({5, 1}, {4, 2});  // down-left
  DragIgnored({4, 1}, {5, 3});
  DragIgnored({4, 1}, {4, 1});
  EXPECT_EQ(1, wb_.PendingSelectionMode);
  // The first block is read at completion: an edit made meanwhile is seen.
  doc_.SetCell(1, 1, "-1");
  const ResultReport& r = DragReport({4, 1}, {5, 2});
  ExpectSize(r, 15, 5);
  ExpectCells(r, {{1, 1, "矩阵相加"},
                  {2, 1, "2026-12-17"},
                  {1, 3, "矩阵1的系数"},
                  {2, 4, "-1"},
                  {3, 5, "4"},
                  {1, 7, "矩阵2的系数"},
                  {2, 8, "10"},
                  {3, 9, "40"},
                  {1, 11, "相加后的矩阵系数"},
                  {2, 12, "9"},
                  {3, 12, "22"},
                  {2, 13, "33"},
                  {3, 13, "44"}});
  // Completed: a further drag does nothing.
  DragIgnored({4, 1}, {5, 2});
  EXPECT_EQ(1, wb_.ResultReportsShown());
  EXPECT_EQ("", wb_.Status().Text(3));
}

TEST_F(TwoRangeCommandsTest, SubtractionAndProductSum) {
  Put(2, 2, {{"1.5", "", "3"}});
  Put(2, 5, {{"0.5", "2", "-1"}});
  Arm("JZJS5", 2, 2, 1, 3, "请继续选择下一 1行 3列的矩阵！" + kBlanks19);
  const ResultReport& d = DragReport({2, 5}, {4, 5});
  ExpectSize(d, 12, 6);
  // The difference stands under the addition's heading.
  ExpectCells(d, {{1, 1, "矩阵相减"},
                  {1, 3, "矩阵1的系数"},
                  {3, 4, "0"},
                  {1, 6, "矩阵2的系数"},
                  {4, 7, "-1"},
                  {1, 9, "相加后的矩阵系数"},
                  {2, 10, "1"},
                  {3, 10, "-2"},
                  {4, 10, "4"}});

  Arm("TJFX19", 2, 2, 1, 3, "请继续选择下一 1行 3列的矩阵！" + kBlanks19);
  DragIgnored({2, 5}, {3, 5});
  const ResultReport& p = DragReport({2, 5}, {4, 5});
  ExpectSize(p, 11, 6);
  ExpectCells(p, {{1, 1, "两数组的乘积和"},
                  {2, 4, "1.5"},
                  {2, 7, "0.5"},
                  {1, 9, "两数组的乘积和："},
                  {2, 9, "-2.25"},
                  {1, 10, "两数组相乘个数："},
                  {2, 10, "3"}});
}

TEST_F(TwoRangeCommandsTest, Multiplication) {
  Put(1, 1, {{"1", "2"}});
  Put(1, 3, {{"3"}, {"4"}});
  Arm("JZJS6", 1, 1, 1, 2, "请继续选择下一行数为 2 的矩阵！" + kBlanks19);
  DragIgnored({1, 3}, {1, 3});  // one row, not two
  DragIgnored({1, 4}, {1, 3});  // dragged upward: no rows
  DragIgnored({1, 3}, {1, 5});  // three rows
  const ResultReport& r = DragReport({1, 3}, {1, 4});
  ExpectSize(r, 14, 5);
  ExpectCells(r, {{1, 1, "矩阵相乘"},
                  {1, 3, "矩阵1的系数"},
                  {2, 4, "1"},
                  {3, 4, "2"},
                  {1, 6, "矩阵2的系数"},
                  {2, 7, "3"},
                  {2, 8, "4"},
                  {1, 10, "相乘后的矩阵系数"},
                  {2, 11, "11"}});

  // 2 x 3 by 3 x 2: a small product is data ([1e-5, 0] x [1e-4, 0] is 1e-9),
  // while a sum that cancels to rounding noise (0.1 + 0.2 - 0.3) is 0.
  Put(1, 1, {{"1", "2", "3"}, {"1e-5", "0", "0"}});
  Put(6, 1, {{"1", "1e-4"}, {"0", "1"}, {"0", "1"}});
  Arm("JZJS6", 1, 1, 2, 3, "请继续选择下一行数为 3 的矩阵！" + kBlanks19);
  const ResultReport& p = DragReport({6, 1}, {7, 3});
  ExpectSize(p, 17, 6);
  ExpectCells(
      p, {{1, 12, "相乘后的矩阵系数"}, {2, 13, "1"}, {3, 13, "5.0001"}, {2, 14, "1E-5"}, {3, 14, "1E-9"}});

  Put(1, 1, {{"0.1", "0.2", "-0.3"}});
  Put(6, 1, {{"1"}, {"1"}, {"1"}});
  Arm("JZJS6", 1, 1, 1, 3, "请继续选择下一行数为 3 的矩阵！" + kBlanks19);
  const ResultReport& noise = DragReport({6, 1}, {6, 3});
  ExpectCells(noise, {{2, 12, "0"}});
}

TEST_F(TwoRangeCommandsTest, MultiplicationByABlockDraggedLeftHasNoColumns) {
  // Three rows dragged from right to left count no columns: the operation
  // completes with an empty second block and an empty product.
  Put(1, 1, {{"1", "2", "3"}});
  Put(4, 1, {{"7", "8"}, {"7", "8"}, {"7", "8"}});
  Arm("JZJS6", 1, 1, 1, 3, "请继续选择下一行数为 3 的矩阵！" + kBlanks19);
  const ResultReport& r = DragReport({5, 1}, {4, 3});
  ExpectSize(r, 15, 6);
  ExpectCells(r, {{2, 4, "1"},
                  {4, 4, "3"},
                  {1, 6, "矩阵2的系数"},
                  {2, 7, ""},
                  {1, 11, "相乘后的矩阵系数"},
                  {2, 12, ""}});
}

TEST_F(TwoRangeCommandsTest, ArmingAgainReplacesThePendingOperation) {
  Put(1, 1, {{"1", "2"}, {"3", "4"}});
  Put(1, 5, {{"4", "4"}});
  Arm("JZJS4", 1, 1, 2, 2, "请继续选择下一 2行 2列的矩阵！" + kBlanks19);
  Arm("TJFX18", 1, 5, 1, 2, "请继续选择下一个数据区!              ");
  // A 2 x 2 block now completes the union with the 1 x 2 block as the first.
  const ResultReport& r = DragReport({1, 1}, {2, 2});
  ExpectCells(
      r,
      {{1, 1, "数据区相并"}, {2, 3, "6"}, {2, 4, "4"}, {2, 7, "4"}, {3, 7, "1"}, {2, 8, "2"}, {3, 8, "3"}});
}

TEST_F(TwoRangeCommandsTest, UTest) {
  Put(1, 1, {{"1", "2", "3"}});
  Put(1, 3, {{"3", "4"}, {"6", "7"}});
  Arm("HGFX5", 1, 1, 1, 3, "请继续选择下一矩阵数据！");
  DragIgnored({1, 3}, {1, 3});
  const ResultReport& r = DragReport({1, 3}, {2, 4});
  ExpectSize(r, 10, 8);
  // Means 2 and 5, deviations 1 and sqrt(10/3), u = -3 / sqrt(1/3 + 10/12),
  // pooled deviation sqrt(12/5), t = -3 / (sqrt(12/5) sqrt(7/12)).
  ExpectCells(r, {{1, 1, "u检验法"},
                  {2, 1, "2026-12-17"},
                  {1, 3, "矩阵1的数据量："},
                  {2, 3, "3"},
                  {3, 3, "矩阵1的平均值："},
                  {4, 3, "2"},
                  {5, 3, "矩阵1的标准差："},
                  {6, 3, "1"},
                  {1, 4, "矩阵2的数据量："},
                  {2, 4, "4"},
                  {4, 4, "5"},
                  {6, 4, "1.8257"},
                  {1, 5, "u值："},
                  {2, 5, "-2.7775"},
                  {1, 6, "总体方差值："},
                  {2, 6, "1.5492"},
                  {1, 7, "t值："},
                  {2, 7, "-2.5355"}});

  // Constant blocks: u and t are 0, not a division by zero; empty cells are 0.
  Put(1, 6, {{"0", ""}, {"", "0"}});
  Put(4, 6, {{"2", "2", "2"}});
  Arm("HGFX5", 1, 6, 2, 2, "请继续选择下一矩阵数据！");
  const ResultReport& c = DragReport({4, 6}, {6, 6});
  ExpectCells(c, {{2, 3, "4"},
                  {4, 3, "0"},
                  {6, 3, "0"},
                  {4, 4, "2"},
                  {6, 4, "0"},
                  {2, 5, "0"},
                  {2, 6, "0"},
                  {2, 7, "0"}});

  // A second block dragged upward still completes, with no observations.
  Arm("HGFX5", 1, 1, 1, 3, "请继续选择下一矩阵数据！");
  const ResultReport& e = DragReport({1, 4}, {4, 3});
  ExpectCells(e, {{2, 4, "0"}, {4, 4, "0"}, {2, 5, "0"}, {2, 7, "0"}});
}

TEST_F(TwoRangeCommandsTest, DivisionByTheIdentityGivesTheDividendBothWays) {
  Put(1, 1, {{"1", "2"}, {"3", "4"}});
  Put(4, 1, {{"1", "0"}, {"0", "1"}});
  Arm("JZJS7", 1, 1, 2, 2, "请继续选择下一行数为 2 或者列数为 2 的矩阵！        ");
  DragIgnored({4, 1}, {4, 1});
  DragIgnored({5, 2}, {4, 1});
  DragIgnored({4, 1}, {6, 3});  // neither rows nor columns agree
  const ResultReport& r = DragReport({4, 1}, {5, 2});
  ExpectSize(r, 23, 5);
  ExpectCells(r, {{1, 1, "矩阵相除"},
                  {1, 3, "被除矩阵1的系数"},
                  {2, 4, "1"},
                  {3, 5, "4"},
                  {1, 7, "除数矩阵2的系数"},
                  {2, 8, "1"},
                  {3, 8, "0"},
                  {1, 11, "右乘矩阵系数"},
                  {1, 12, "偏离度="},
                  {1, 13, "0"},
                  {2, 12, "1"},
                  {3, 12, "2"},
                  {2, 13, "3"},
                  {3, 13, "4"},
                  {1, 15, "左乘矩阵系数"},
                  {1, 16, "偏离度="},
                  {1, 17, "0"},
                  {2, 17, "1"},
                  {3, 17, "2"},
                  {2, 18, "3"},
                  {3, 18, "4"}});
}

TEST_F(TwoRangeCommandsTest, DivisionByARankOneBlockCutsNoiseSingularValues) {
  // B = u vT typed with 15 digits: its second and third singular values are
  // rounding noise, which the pseudo-inverse must not invert. Divided into
  // the identity both ways, the result is B's pseudo-inverse (entries below
  // 0.07, as mpmath finds them to 15 digits; inverting the noise gives
  // entries of 1e14).
  Put(1, 1, {{"1", "0", "0"}, {"0", "1", "0"}, {"0", "0", "1"}});
  Put(5, 1,
      {{"6.4543149613939", "6.308339853573", "4.96083407681198"},
       {"-0.0247111304440643", "-0.0241522469757915", "-0.0189931570920713"},
       {"0.0557170287847483", "0.054456895163603", "0.0428245192103858"}});
  Arm("JZJS7", 1, 1, 3, 3, "请继续选择下一行数为 3 或者列数为 3 的矩阵！        ");
  const ResultReport& r = DragReport({5, 1}, {7, 3});
  ExpectCells(r, {{1, 13, "右乘矩阵系数"},
                  {2, 14, "0.0608480503484463"},
                  {2, 15, "0.0594718701088027"},
                  {2, 16, "0.046768260223073"},
                  {1, 18, "左乘矩阵系数"},
                  {2, 20, "0.0608480503484463"},
                  {2, 21, "0.0594718701088027"},
                  {2, 22, "0.046768260223073"}});
  for (int row : {14, 15, 16, 20, 21, 22})
    for (int col = 2; col <= 4; ++col)
      EXPECT_LT(std::fabs(std::stod(r.Cell(col, row))), 0.07) << col << "," << row;
}

TEST_F(TwoRangeCommandsTest, DivisionByNonSquareBlocks) {
  // Same rows (right division, least squares): B X = A with B = [1 0; 0 1; 0 0]
  // gives X = [1; 2], deviation 1/3.
  Put(1, 1, {{"1"}, {"2"}, {"5"}});
  Put(3, 1, {{"1", "0"}, {"0", "1"}, {"0", "0"}});
  Arm("JZJS7", 1, 1, 3, 1, "请继续选择下一行数为 3 或者列数为 1 的矩阵！        ");
  // The report is as wide as the blocks it shows (here two columns), not as
  // wide as A is long.
  const ResultReport& right = DragReport({3, 1}, {4, 3});
  ExpectSize(right, 20, 5);
  ExpectCells(right, {{1, 13, "相除后的矩阵系数"},
                      {1, 14, "右乘矩阵"},
                      {1, 15, "偏离度="},
                      {1, 16, "0.3333"},
                      {2, 14, "1"},
                      {2, 15, "2"},
                      {3, 14, ""}});

  // Same columns (left division): X B = A with B five rows by two columns.
  // X has five columns, more than the report's other blocks: the report is
  // wide enough for all of them.
  Put(1, 6, {{"3", "4"}});
  Put(1, 8, {{"1", "0"}, {"0", "1"}, {"0", "0"}, {"0", "0"}, {"0", "0"}});
  Arm("JZJS7", 1, 6, 1, 2, "请继续选择下一行数为 1 或者列数为 2 的矩阵！        ");
  const ResultReport& left = DragReport({1, 8}, {2, 12});
  ExpectSize(left, 18, 8);
  ExpectCells(left, {{1, 13, "相除后的矩阵系数"},
                     {1, 14, "左乘矩阵"},
                     {1, 15, "偏离度="},
                     {1, 16, "0"},
                     {2, 14, "3"},
                     {3, 14, "4"},
                     {4, 14, "0"},
                     {6, 14, "0"}});
}

TEST_F(TwoRangeCommandsTest, IntersectionListsFourSections) {
  Put(1, 1, {{"1", "2", ""}, {"2", "3", ""}});
  Put(1, 4, {{"2", "", "4"}});
  Arm("TJFX9", 1, 1, 2, 3, "请继续选择下一矩阵！" + kBlanks19);
  DragIgnored({1, 4}, {1, 4});  // a single cell waits
  DragIgnored({3, 4}, {1, 4});  // the right block dragged to the left
  EXPECT_EQ(6, wb_.PendingSelectionMode);
  const ResultReport& r = DragReport({1, 4}, {3, 4});
  ExpectSize(r, 11, 6);
  ExpectCells(r, {{1, 1, "两数集总数据"},
                  {2, 1, "6"},
                  {1, 2, "数集1不同部分"},
                  {2, 2, "2"},
                  {2, 3, "1"},
                  {3, 3, "3"},
                  {4, 3, ""},
                  {1, 4, "数集1相同部分"},
                  {2, 4, "2"},
                  {2, 5, "2"},
                  {3, 5, "2"},
                  {1, 6, "数集2相同部分"},
                  {2, 6, "1"},
                  {2, 7, "2"},
                  {1, 8, "数集2不同部分"},
                  {2, 8, "1"},
                  {2, 9, "4"},
                  {1, 10, ""}});

  // Values wrap at the wider block's width. A section without values takes
  // no row: with no common values both common headings give way to the next.
  doc_.Clear();
  Put(1, 1, {{"5", "6"}, {"7", "8"}});
  Put(1, 4, {{"9", "10", "11", "12"}});
  Arm("TJFX9", 1, 1, 2, 2, "请继续选择下一矩阵！" + kBlanks19);
  const ResultReport& d = DragReport({1, 4}, {4, 4});
  ExpectSize(d, 11, 7);
  ExpectCells(d, {{2, 1, "8"},
                  {1, 2, "数集1不同部分"},
                  {2, 2, "4"},
                  {2, 3, "5"},
                  {5, 3, "8"},
                  {1, 4, "数集2不同部分"},
                  {2, 4, "4"},
                  {2, 5, "9"},
                  {5, 5, "12"},
                  {1, 6, ""}});

  // Four sections that each fill part of a wide row take a row apiece: the
  // report holds every row written (DragReport checks nothing lands outside).
  doc_.Clear();
  Put(1, 1, {{"1", "2", "", "", ""}});
  Put(1, 3, {{"2", "3"}});
  Arm("TJFX9", 1, 1, 1, 5, "请继续选择下一矩阵！" + kBlanks19);
  const ResultReport& w = DragReport({1, 3}, {2, 3});
  ExpectSize(w, 10, 8);
  ExpectCells(w, {{2, 1, "4"},
                  {1, 2, "数集1不同部分"},
                  {2, 3, "1"},
                  {1, 4, "数集1相同部分"},
                  {2, 5, "2"},
                  {1, 6, "数集2相同部分"},
                  {2, 7, "2"},
                  {1, 8, "数集2不同部分"},
                  {2, 8, "1"},
                  {2, 9, "3"}});
}

TEST_F(TwoRangeCommandsTest, UnionKeepsFirstOccurrences) {
  Put(1, 1, {{"1", "2"}});
  Put(1, 3, {{"2", ""}});
  Arm("TJFX18", 1, 1, 1, 2, "请继续选择下一个数据区!              ");
  DragIgnored({2, 3}, {2, 3});  // a single cell waits
  const ResultReport& r = DragReport({1, 3}, {2, 3});
  ExpectSize(r, 11, 5);
  ExpectCells(r, {{1, 1, "数据区相并"},
                  {1, 3, "原来数据个数为："},
                  {2, 3, "4"},
                  {1, 4, "并后数据个数为："},
                  {2, 4, "3"},
                  {1, 5, "相并后的数据矩阵"},
                  {2, 7, "1"},
                  {3, 7, "2"},
                  {2, 8, "0"},
                  {3, 8, ""}});

  // A second block dragged to the left adds no values and no negative count.
  Put(1, 5, {{"7"}, {"1"}, {"8"}});
  Arm("TJFX18", 1, 5, 3, 1, "请继续选择下一个数据区!              ");
  const ResultReport& l = DragReport({3, 1}, {1, 4});
  ExpectCells(l, {{2, 3, "3"}, {2, 4, "3"}, {2, 7, "7"}, {2, 8, "1"}, {2, 9, "8"}});
}

TEST_F(TwoRangeCommandsTest, CellThatIsNotANumberEndsTheOperationAndClearsIt) {
  const struct {
    const char* item;
    int mode;
  } cases[] = {{"JZJS4", 1}, {"JZJS6", 2}, {"JZJS5", 3},  {"HGFX5", 4},
               {"JZJS7", 5}, {"TJFX9", 6}, {"TJFX19", 7}, {"TJFX18", 8}};
  Put(1, 1, {{"1", "2"}, {"3", "4"}});
  Put(4, 1, {{"1", "abc"}, {"0", "1"}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    Arm(c.item, 1, 1, 2, 2, TwoRangePrompt(c.mode, 2, 2));
    ui_.ExpectError(InvalidFloatMessage("abc"));
    Drag({4, 1}, {5, 2});
    EXPECT_TRUE(ui_.Verify());
    EXPECT_EQ(0, wb_.ResultReportsShown());
    EXPECT_EQ(0, wb_.PendingSelectionMode);
  }
}

}  // namespace
}  // namespace numora
