/*
 * Runs the investment and knapsack commands against a scripted user interface and checks the
 * report cells, status texts and refusals that come back. A test fills the task grid with Enter,
 * queues the answer to the input dialog where one is expected, and only then runs the command by
 * its menu item, because the dialog is answered during the run. Expected cells are written column
 * first, then row, so {2, 3, "17"} is column 2 of row 3. The grid keeps its contents between runs,
 * which lets several answers be tried on one table.
 */
#include "computewin/allocation_commands.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "computewin/task_bench.h"
#include "platform/number_text.h"
#include "platform/scripted_ui.h"
#include "tests/support/task_command_test_fixture.h"

namespace numora {
namespace {

// The spaces before the closing quotes are part of the expected dialog texts, so trimming them
// changes what the tests ask for.
constexpr const char* kAmountCaption = "输入框";
constexpr const char* kAmountPrompt = "输入整数(投资总额)                        ";
constexpr const char* kWeightCaption = "对话框   ";
constexpr const char* kWeightPrompt = "输入总重量   ";

class AllocationCommandsTest : public TaskCommandTest {
 protected:
  AllocationCommandsTest() {
    BindTaskCommands(AllocationCommands());
    tb_.SetDecimalPlaces(4);
  }

  // Must be called before the command runs. "100" is the default the dialog is expected to offer;
  // the answer is what the script gives back.
  void ExpectCapacity(std::optional<std::string> answer) {
    ui_.ExpectInput(kWeightCaption, kWeightPrompt, "100", std::move(answer));
  }
};

TEST_F(AllocationCommandsTest, InvestmentReport) {
  // Units 1..4 by three projects; 17 is reached by 2+2+0 and by 1+2+1.
  Enter({{"3", "5", "4"}, {"7", "10", "6"}, {"9", "11", "11"}, {"12", "11", "12"}});
  ui_.ExpectInput(kAmountCaption, kAmountPrompt, "1", "4");
  // Units 1, 2 and 1 return 3 + 10 + 4 = 17, and units 2, 2 and 0 return 7 + 10 = 17. The cells
  // below fix which of the two equal splits is reported: the first.
  const ResultReport& r = RunReport("YCFX2");
  ExpectSize(r, 10, 4);
  ExpectCells(r, {{1, 1, "动态规划"},
                  {2, 1, "2026-12-17"},
                  {1, 2, "拟投资总额："},
                  {2, 2, "4"},
                  {1, 3, "最大收益="},
                  {2, 3, "17"},
                  {1, 4, "项目："},
                  {2, 4, "投资数量"},
                  {1, 5, "项目1"},
                  {2, 5, "1"},
                  {1, 6, "项目2"},
                  {2, 6, "2"},
                  {1, 7, "项目3"},
                  {2, 7, "1"},
                  {1, 8, "实际投资总额 "},
                  {2, 8, "4"}});
  EXPECT_EQ(tb_.Status().Text(1), "最优投资");
  EXPECT_EQ(tb_.Status().Text(3), "计算结束！");
}

TEST_F(AllocationCommandsTest, InvestmentAmounts) {
  Enter({{"3", "5"}, {"7", "10"}});
  // Only whole units are allocated: 2.5 leaves 2, and both go to the second project for 10, since
  // one each gives 3 + 5 = 8 and both to the first gives 7.
  struct Case {
    std::optional<std::string> answer;
    const char* entered;
    const char* best;
    const char* invested;
  } cases[] = {
      // Capped at rows x columns = 4 for the optimisation, shown as typed.
      {"9", "9", "17", "4"},
      {std::nullopt, "1", "5", "1"},  // cancelled: the default 1
      {"2.5", "2.5", "10", "2"},
      {"0.5", "0.5", "0", "0"},  // nothing to allocate returns nothing
  };
  for (const Case& c : cases) {
    ui_.ExpectInput(kAmountCaption, kAmountPrompt, "1", c.answer);
    const ResultReport& r = RunReport("YCFX2");
    // The invested total stands in row projects + 5, so it is row 7 here and row 8 in the
    // three-project report.
    ExpectCells(r, {{2, 2, c.entered}, {2, 3, c.best}, {2, 7, c.invested}});
  }
}

TEST_F(AllocationCommandsTest, InvestmentRefusals) {
  task_doc_.Clear();
  task_doc_.Resize(1, 1);
  RunWithoutReport("YCFX2");  // no data: nothing shown
  // A single cell is refused before the amount is asked, so no input is queued for it.
  Enter({{"5"}});
  RunMessage("YCFX2", kNoSelectionMessage);

  Enter({{"3", "5"}, {"7", "10"}});
  for (const char* answer : {"0", "-2"}) {
    ui_.ExpectInput(kAmountCaption, kAmountPrompt, "1", answer);
    RunMessage("YCFX2", kAmountNotPositiveMessage);
  }
  // An empty answer is a conversion error, unlike a cancelled dialog, which takes the default 1.
  ui_.ExpectInput(kAmountCaption, kAmountPrompt, "1", "");
  ui_.ExpectError(InvalidFloatMessage(""));
  RunWithoutReport("YCFX2", false);

  // The amount is asked before the cells are converted, so an input must be queued even though "x"
  // ends the command.
  Enter({{"3", "x"}, {"7", "10"}});
  ui_.ExpectInput(kAmountCaption, kAmountPrompt, "1", "2");
  ui_.ExpectError(InvalidFloatMessage("x"));
  RunWithoutReport("YCFX2", false);
}

TEST_F(AllocationCommandsTest, KnapsackReports) {
  // YCFX3 rows hold weight, available count and value; YCFX9 and YCFX10 rows hold weight and
  // value. YCFX9 takes an item at most once: weights 4 and 3 give 40 + 50 = 90 within 10. YCFX10
  // may repeat an item: two of weight 2 and one of weight 3 fill 7 for 3 + 3 + 5 = 11.
  struct Case {
    const char* item;
    Texts rows;
    const char* capacity;
    const char* title;
    const char* heading;
    const char* best;
    std::vector<const char*> chosen;
    const char* total;
  } cases[] = {
      {"YCFX3", {{"10", "1", "5"}}, "100", "货物装配", "货物装配量：", "5", {"1"}, "1"},
      {"YCFX3",
       {{"2", "1", "3"}, {"3", "2", "5"}, {"4", "1", "7.5"}},
       "9",
       "货物装配",
       "货物装配量：",
       "15.5",
       {"1", "1", "1"},
       "3"},
      {"YCFX10", {{"2", "3"}, {"3", "5"}}, "7", "背包问题", "货物装入量：", "11", {"2", "1"}, "3"},
      {"YCFX9",
       {{"5", "10"}, {"4", "40"}, {"6", "30"}, {"3", "50"}},
       "10",
       "背包问题",
       "货物装入量：",
       "90",
       {"0", "1", "0", "1"},
       "2"},
      // An empty value is worth 0; an empty answer is no capacity at all.
      {"YCFX9", {{"1", ""}, {"2", "4"}}, "", "背包问题", "货物装入量：", "0", {"0", "0"}, "0"},
      {"YCFX10", {{"3", "1"}}, "-5", "背包问题", "货物装入量：", "0", {"0"}, "0"},
      {"YCFX10", {{"3", "1"}}, "-1e12", "背包问题", "货物装入量：", "0", {"0"}, "0"},
  };
  for (const Case& c : cases) {
    Enter(c.rows);
    ExpectCapacity(c.capacity);
    const ResultReport& r = RunReport(c.item);
    const int n = static_cast<int>(c.rows.size());
    ExpectSize(r, n + 7, 4);
    ExpectCells(r, {{1, 1, c.title},
                    {1, 2, "价值最高="},
                    {2, 2, c.best},
                    {1, 3, c.heading},
                    {1, 4, "序号"},
                    {2, 4, "装配件数"},
                    {1, n + 5, "实际装配件数 "},
                    {2, n + 5, c.total}});
    // Item i is in row i + 4, below the title, best value, heading and column captions.
    for (int i = 1; i <= n; ++i) {
      EXPECT_EQ(r.Cell(1, i + 4), "物件" + std::to_string(i));
      EXPECT_EQ(r.Cell(2, i + 4), c.chosen[i - 1]) << c.item << " item " << i;
    }
  }
  // The status still names the last case run, which is a YCFX10 one.
  EXPECT_EQ(tb_.Status().Text(1), "背包问题(重复)");
}

TEST_F(AllocationCommandsTest, KnapsackRefusals) {
  // A wrong column count is refused before the dialog opens, bad cell contents only after it. An
  // empty weight or count is not an integer here, although an empty value counts as 0 in the
  // reports above.
  struct Case {
    const char* item;
    Texts rows;
    bool asks;  // the capacity is asked before the rows are checked
    std::string_view message;
  } cases[] = {
      {"YCFX3", {{"1", "2"}}, false, kThreeKnapsackColumnsMessage},
      {"YCFX9", {{"1", "2", "3"}}, false, kTwoKnapsackColumnsMessage},
      {"YCFX10", {{"1"}}, false, kTwoKnapsackColumnsMessage},
      {"YCFX9", {{"2", "1"}, {"2.5", "1"}}, true, kWeightNotIntegerMessage},
      {"YCFX10", {{"", "1"}}, true, kWeightNotIntegerMessage},
      {"YCFX3", {{"2", "1.5", "1"}}, true, kCountNotIntegerMessage},
      {"YCFX3", {{"2", "", "1"}}, true, kCountNotIntegerMessage},
      {"YCFX3", {{"2", "-1", "1"}}, true, kCountNegativeMessage},
      {"YCFX3", {{"0", "1", "1"}}, true, kWeightBelowOneMessage},
      {"YCFX9", {{"-3", "1"}}, true, kWeightBelowOneMessage},
      {"YCFX9", {{"20000000", "1"}}, true, kKnapsackTooLargeMessage},
  };
  for (const Case& c : cases) {
    Enter(c.rows);
    // Queued only where the dialog is reached; the other cases must end without asking.
    if (c.asks) ExpectCapacity("10");
    RunMessage(c.item, c.message);
  }
  // The size limit applies to the capacity as well as to a weight. -1e12 passes in the reports
  // above because a negative capacity simply holds nothing.
  Enter({{"2", "1"}});
  ExpectCapacity("1e12");
  RunMessage("YCFX10", kKnapsackTooLargeMessage);

  // The grid from the previous run is still in place, so only the answer is at fault.
  ExpectCapacity("ten");
  ui_.ExpectError(InvalidFloatMessage("ten"));
  RunWithoutReport("YCFX10", false);
}

}  // namespace
}  // namespace numora
