/*
 * Checks the decision table command YCFX5 and the input-output command YCFX6 by entering small
 * tables whose results can be worked out by hand. A test loads the task grid, runs the command and
 * compares whole report rows, read from column 1 onwards, with the expected texts. Neither command
 * opens an input dialog, so the grid alone determines the result. The refusals cover missing data,
 * wrong shapes, a matrix without an inverse and text that is not a number.
 */
#include "computewin/decision_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "computewin/task_bench.h"
#include "platform/number_text.h"
#include "platform/scripted_ui.h"
#include "tests/support/task_command_test_fixture.h"

namespace numora {
namespace {

class DecisionCommandsTest : public TaskCommandTest {
 protected:
  DecisionCommandsTest() {
    BindTaskCommands(DecisionCommands());
    tb_.SetDecimalPlaces(4);
  }

  // Row `row` of the report, columns 1 .. last.
  static std::vector<std::string> Row(const ResultReport& r, int row, int last) {
    // Cell takes the column before the row, the reverse of this helper's own argument order.
    std::vector<std::string> v;
    for (int c = 1; c <= last; ++c) v.push_back(r.Cell(c, row));
    return v;
  }
};

using RowTexts = std::vector<std::string>;

TEST_F(DecisionCommandsTest, DecisionTableReport) {
  Enter({{"4", "-2", "7", "1"}, {"3", "3", "3", "3"}, {"-5", "10", "", "2.0"}});
  // For R plans the summary of plan i is in row R + 4 + i and its regrets in row 2R + 6 + i, so
  // plan 1 is in rows 8 and 13 here.
  const ResultReport& r = RunReport("YCFX5");
  ExpectSize(r, 17, 7);
  ExpectCells(r, {{1, 1, "对策分析"}, {2, 1, "2026-12-17"}, {1, 2, "原始数据："}});
  // The input echoed as typed.
  EXPECT_EQ(Row(r, 3, 4), (RowTexts{"4", "-2", "7", "1"}));
  EXPECT_EQ(Row(r, 5, 4), (RowTexts{"-5", "10", "", "2.0"}));
  EXPECT_EQ(Row(r, 7, 4), (RowTexts{"方案", "最小收益", "最大收益", "平均收益"}));
  EXPECT_EQ(Row(r, 8, 4), (RowTexts{"方案1", "-2", "7", "2.5"}));
  EXPECT_EQ(Row(r, 9, 4), (RowTexts{"方案2", "3", "3", "3"}));
  // The empty cell counts as 0 and still counts as a state: (-5 + 10 + 0 + 2) / 4 = 1.75.
  EXPECT_EQ(Row(r, 10, 4), (RowTexts{"方案3", "-5", "10", "1.75"}));
  // Column maxima 4, 10, 7, 3.
  EXPECT_EQ(Row(r, 12, 5), (RowTexts{"遗憾值表", "", "", "", "最大值"}));
  // A regret is the column maximum less the plan's own gain: 4 - 4, 10 - (-2), 7 - 7 and 3 - 1,
  // with the largest, 12, in the last column.
  EXPECT_EQ(Row(r, 13, 5), (RowTexts{"0", "12", "0", "2", "12"}));
  EXPECT_EQ(Row(r, 14, 5), (RowTexts{"1", "7", "4", "0", "7"}));
  EXPECT_EQ(Row(r, 15, 5), (RowTexts{"9", "0", "7", "1", "9"}));
  EXPECT_EQ(tb_.Status().Text(1), "对策分析");
}

TEST_F(DecisionCommandsTest, DecisionTableOfOneState) {
  // The mean column stays inside the report for a single state.
  Enter({{"4"}, {"-1"}});
  const ResultReport& r = RunReport("YCFX5");
  EXPECT_EQ(Row(r, 7, 4), (RowTexts{"方案1", "4", "4", "4"}));
  EXPECT_EQ(Row(r, 8, 4), (RowTexts{"方案2", "-1", "-1", "-1"}));
  EXPECT_EQ(Row(r, 11, 2), (RowTexts{"0", "0"}));
  EXPECT_EQ(Row(r, 12, 2), (RowTexts{"5", "5"}));
}

TEST_F(DecisionCommandsTest, LeontiefModel) {
  // A consistent three-sector table: the demand reproduces the outputs.
  Enter({{"20", "30", "10", "40", "100"}, {"40", "10", "30", "20", "100"}, {"10", "20", "20", "50", "100"}});
  // The first three columns are flows, then come demand and total output. A flow is divided by the
  // output of its column's sector, so with outputs of 100 the first row of A is 0.2, 0.3, 0.1.
  const ResultReport& r = RunReport("YCFX6");
  ExpectSize(r, 9, 8);
  ExpectCells(r, {{1, 1, "投入产出模型"}, {2, 1, "2026-12-17"}});
  EXPECT_EQ(Row(r, 2, 6), (RowTexts{"列昂节夫逆矩阵", "行业1", "行业2", "行业3", "需求量", "预测产量"}));
  // The inverse of I - A as numpy gives it, rounded.
  EXPECT_EQ(Row(r, 3, 6), (RowTexts{"行业1", "1.6256", "0.6404", "0.4433", "40", "100"}));
  EXPECT_EQ(Row(r, 4, 6), (RowTexts{"行业2", "0.8621", "1.5517", "0.6897", "20", "100"}));
  EXPECT_EQ(Row(r, 5, 6), (RowTexts{"行业3", "0.4187", "0.468", "1.4778", "50", "100"}));
  EXPECT_EQ(tb_.Status().Text(1), "投入产出分析");
}

TEST_F(DecisionCommandsTest, LeontiefSectorWithoutOutputKeepsItsFlows) {
  // Sector 2 produces nothing: its column of flows is taken as it stands.
  Enter({{"10", "20", "12", "80"}, {"30", "5", "7", "0"}});
  // Column 1 is divided by 80 and column 2 is not divided, so I - A is {0.875, -20}, {-0.375, -4}
  // with determinant -11. The first forecast is then 0.3636 x 12 - 1.8182 x 7 = -8.3636.
  const ResultReport& r = RunReport("YCFX6");
  EXPECT_EQ(Row(r, 3, 5), (RowTexts{"行业1", "0.3636", "-1.8182", "12", "-8.3636"}));
  EXPECT_EQ(Row(r, 4, 5), (RowTexts{"行业2", "-0.0341", "-0.0795", "7", "-0.9659"}));
}

TEST_F(DecisionCommandsTest, Refusals) {
  for (const char* item : {"YCFX5", "YCFX6"}) {
    task_doc_.Clear();
    // A 1 x 1 grid has only the caption row and column, so it holds no data cell.
    task_doc_.Resize(1, 1);
    RunMessage(item, "");  // no data: nothing shown
    Enter({{"5"}});
    RunMessage(item, kNoSelectionMessage);
  }
  // Two sectors need four columns, two of flows plus demand and output; three are refused.
  Enter({{"1", "2", "3"}, {"4", "5", "6"}});
  RunMessage("YCFX6", kInputOutputShapeMessage);
  // Sector 1 uses up its whole output: I - A has no inverse.
  Enter({{"1", "0", "3", "1"}, {"0", "0", "4", "5"}});
  // Flow 1 over output 1 makes the first column of I - A all zeros. This is found during the
  // computation, so the status reads finished even though no report is shown.
  RunMessage("YCFX6", kInputOutputSingularMessage);
  EXPECT_EQ(tb_.Status().Text(3), "计算结束！");

  // The shape is valid, so the command gets as far as converting the cells and fails on the output
  // "x".
  Enter({{"1", "2", "3", "x"}, {"4", "5", "6", "1"}});
  ui_.ExpectError(InvalidFloatMessage("x"));
  EXPECT_FALSE(tb_.Run("YCFX6"));
  EXPECT_TRUE(ui_.Verify());
}

}  // namespace
}  // namespace numora
