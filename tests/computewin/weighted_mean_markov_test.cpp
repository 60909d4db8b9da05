// The weighted-mean and Markov commands of the computation window.
#include <gtest/gtest.h>

#include <string>

#include "computewin/markov_forecast_command.h"
#include "computewin/task_bench.h"
#include "computewin/weighted_mean_command.h"
#include "platform/number_text.h"
#include "tests/support/task_command_test_fixture.h"

namespace numora {
namespace {

// Adds the two command sets to the shared fixture. Input boxes, messages and errors are scripted
// ahead of the run that meets them.
class WeightedMeanMarkovTest : public TaskCommandTest {
 protected:
  WeightedMeanMarkovTest() {
    BindTaskCommands(WeightedMeanCommands());
    BindTaskCommands(MarkovForecastCommands());
  }

  // The box offers 1 as its default and gets answer back. Queue it once per run that reaches the
  // question.
  void ExpectSteps(const std::string& answer) {
    ui_.ExpectInput(std::string(kMarkovStepsCaption), std::string(kMarkovStepsPrompt), "1", answer);
  }
};

TEST_F(WeightedMeanMarkovTest, WeightedMeanReport) {
  // Weights 1, 2, 1; X1 = 2, 4, 8 and X2 = 0, 5, -5 (a zero left out of the
  // harmonic sum, its weight still counted).
  Enter({{"1", "2", "0"}, {"2", "4", "5"}, {"1", "8", "-5"}});
  tb_.Status().Set(1, "before");
  const ResultReport& r = RunReport("TJFX4");
  // For X1 the mean is 14 / 3, the weighted sum 1*2 + 2*4 + 1*8 = 18, the weighted mean 18 / 4 =
  // 4.5 and the harmonic mean 4 / (1/2 + 2/4 + 1/8) = 3.5556. Row 8 holds weighted sums, with the
  // total weight in column 2.
  ExpectSize(r, 12, 6);
  ExpectCells(r, {{1, 1, "基本参数计算"},
                  {2, 1, "2026-12-17"},
                  {1, 2, "变量"},
                  {2, 2, "权数项"},
                  {3, 2, "X1"},
                  {4, 2, "X2"},
                  {1, 3, "数据1"},
                  {2, 3, "1"},
                  {3, 3, "2"},
                  {4, 3, "0"},
                  {1, 5, "数据3"},
                  {2, 4, "2"},
                  {4, 5, "-5"},
                  {1, 6, ""},
                  {1, 7, "算术平均数 "},
                  {2, 7, ""},
                  {3, 7, "4.6667"},
                  {4, 7, "0"},
                  {1, 8, "总和 "},
                  {2, 8, "4"},
                  {3, 8, "18"},
                  {4, 8, "5"},
                  {1, 9, "加权平均数 "},
                  {3, 9, "4.5"},
                  {4, 9, "1.25"},
                  {1, 10, "加权调和平均值 "},
                  {3, 10, "3.5556"},
                  {4, 10, "20"}});  // 4 / (2/5 + 1/-5)
  EXPECT_EQ(tb_.Status().Text(1), "加权平均");
  EXPECT_EQ(tb_.Status().Text(3), "计算结束！");
  EXPECT_EQ((Block{tb_.TaskSelRow1, tb_.TaskSelCol1, tb_.TaskSelRow2, tb_.TaskSelCol2}), (Block{1, 1, 3, 3}));
}

TEST_F(WeightedMeanMarkovTest, WeightedMeanWithoutDivisors) {
  // Weights adding up to 0: the weighted mean is the plain sum; all values
  // 0: the harmonic mean stays 0.
  tb_.SetDecimalPlaces(2);
  Enter({{"1", "3", "0"}, {"-1", "1", "0"}});
  const ResultReport& r = RunReport("TJFX4");
  // Two data rows instead of three move the results up to rows 6 to 9. X1 has the plain mean (3 +
  // 1) / 2 = 2 and the weighted sum 3 - 1 = 2.
  ExpectCells(r, {{3, 6, "2"}, {4, 6, "0"}, {2, 7, "0"}, {3, 7, "2"}, {3, 8, "2"}, {4, 8, "0"}, {4, 9, "0"}});
}

TEST_F(WeightedMeanMarkovTest, MarkovReport) {
  // Column 1 is the start state (1, 0), the rest the transition matrix. Two steps square it: 0.5 *
  // 0.5 + 0.5 * 0.2 = 0.35. From (1, 0) the resulting state equals the matrix's first row. Empty,
  // 0 and -3 count as one step. The steady state, 0.2 / 0.7 = 0.2857, does not depend on the
  // answer.
  Enter({{"1", "0.5", "0.5"}, {"0", "0.2", "0.8"}});
  const struct {
    const char* answer;
    const char* matrix[4];
    const char* state[2];
  } cases[] = {
      {"1", {"0.5", "0.5", "0.2", "0.8"}, {"0.5", "0.5"}},
      {"2", {"0.35", "0.65", "0.26", "0.74"}, {"0.35", "0.65"}},
      {"", {"0.5", "0.5", "0.2", "0.8"}, {"0.5", "0.5"}},
      {"0", {"0.5", "0.5", "0.2", "0.8"}, {"0.5", "0.5"}},
      {"-3", {"0.5", "0.5", "0.2", "0.8"}, {"0.5", "0.5"}},
      // The chain settles; the largest count the box takes costs some 60 products.
      {"2000000000", {"0.2857", "0.7143", "0.2857", "0.7143"}, {"0.2857", "0.7143"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    ExpectSteps(c.answer);
    const ResultReport& r = RunReport("YUZE5");
    ExpectSize(r, 14, 5);
    ExpectCells(r, {{1, 1, "马尔可夫链"},
                    {2, 1, "2026-12-17"},
                    {1, 2, "变化后的转移矩阵"},
                    {2, 2, "X1"},
                    {3, 2, "X2"},
                    {1, 3, "数据1"},
                    {1, 4, "数据2"},
                    {2, 3, c.matrix[0]},
                    {3, 3, c.matrix[1]},
                    {2, 4, c.matrix[2]},
                    {3, 4, c.matrix[3]},
                    {1, 6, "结果 "},
                    {2, 6, c.state[0]},
                    {3, 6, c.state[1]},
                    {1, 7, "稳定状态 "},
                    {2, 7, "0.2857"},
                    {3, 7, "0.7143"}});
  }
  EXPECT_EQ(tb_.Status().Text(1), "");  // no status, no timer
  EXPECT_EQ(tb_.Status().Text(3), "");
}

TEST_F(WeightedMeanMarkovTest, MarkovThreeStates) {
  tb_.SetDecimalPlaces(6);
  Enter({{"0.2", "0.9", "0.075", "0.025"}, {"0.3", "0.15", "0.8", "0.05"}, {"0.5", "0.25", "0.25", "0.5"}});
  // By hand the state goes (0.35, 0.38, 0.27), (0.4395, 0.39775, 0.16275), (0.4959, 0.39185,
  // 0.11225).
  ExpectSteps("3");
  const ResultReport& r = RunReport("YUZE5");
  ExpectSize(r, 15, 6);
  // State after three steps, (0.2, 0.3, 0.5) P^3, and the steady state (0.625, 0.3125, 0.0625).
  ExpectCells(r, {{2, 7, "0.4959"},
                  {3, 7, "0.39185"},
                  {4, 7, "0.11225"},
                  {2, 8, "0.625"},
                  {3, 8, "0.3125"},
                  {4, 8, "0.0625"}});
  EXPECT_EQ((Block{tb_.TaskSelRow1, tb_.TaskSelCol1, tb_.TaskSelRow2, tb_.TaskSelCol2}), (Block{1, 1, 3, 4}));
}

TEST_F(WeightedMeanMarkovTest, Refusals) {
  // Markov on a 3 x 3 grid.
  Enter({{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}});
  // The grid must be one column wider than it is high, for the start state beside a square matrix.
  // A 3 x 3 grid is refused before the step count is asked.
  RunMessage("YUZE5", kMarkovShapeMessage);
  // Counts the blanks that end the message, which are part of its text.
  EXPECT_EQ(kMarkovShapeMessage.size() - kMarkovShapeMessage.find_last_not_of(' ') - 1, 20u);

  // One cell: the common message; no data cell at all: nothing.
  for (const char* item : {"TJFX4", "YUZE5"}) {
    SCOPED_TRACE(item);
    Enter({{"1"}});
    RunMessage(item, kNoSelectionMessage);
    // Resize takes columns first: a single column leaves room for the row captions and no data.
    task_doc_.Resize(1, 5);
    RunWithoutReport(item);
  }
}

TEST_F(WeightedMeanMarkovTest, ConversionErrors) {
  Enter({{"1", "0.5", "0.5"}, {"0", "0.2", "0.8"}});
  // 2.5 is not an integer, so the answer is refused although the cells hold valid numbers.
  ExpectSteps("2.5");
  ui_.ExpectError(InvalidIntegerMessage("2.5"));
  RunWithoutReport("YUZE5", false);

  // Replaces the 0.8 in column 3, row 2. The step count is still asked, then the bad cell stops
  // the run; the weighted mean, which asks nothing, stops at the same cell.
  task_doc_.SetCell(3, 2, "x");
  ExpectSteps("1");
  ui_.ExpectError(InvalidFloatMessage("x"));
  RunWithoutReport("YUZE5", false);

  ui_.ExpectError(InvalidFloatMessage("x"));
  RunWithoutReport("TJFX4", false);
}

}  // namespace
}  // namespace numora
