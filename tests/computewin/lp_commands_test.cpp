#include "computewin/lp_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "computewin/lp_formulation.h"
#include "computewin/task_bench.h"
#include "core/workbench.h"
#include "platform/number_text.h"
#include "tests/computewin/lp_scaled_reference.h"
#include "tests/support/lp_command_test_fixture.h"

namespace numora {
namespace {

constexpr std::string_view kNoSolutionMessage = "无解！";

using Lines = std::vector<std::string>;

class LpCommandsTest : public LpCommandTest {
 protected:
  LpCommandsTest() { BindTaskCommands(LpCommands()); }

  // The number a report cell shows.
  static double Number(const ResultReport& r, int col, int row) { return std::stod(r.Cell(col, row)); }

  // Cells (from_col .. to_col, row) of a report.
  static Lines Row(const ResultReport& r, int row, int from_col, int to_col) {
    Lines v;
    for (int c = from_col; c <= to_col; ++c) v.push_back(r.Cell(c, row));
    return v;
  }
};

// --- 线性规划 -------------------------------------------------------------

// max 3x1 + 5x2 + x3 + 10 subject to x1 + x3 <= 4, 3x1 + 2x2 + x3 < 18:
// x2 = 9, the optimum 45 and 55 with the constant.
const Texts kProgramme = {
    {"3", "5", "1", "", "10"},
    {"1", "0", "1", "<=", "4"},
    {"3", "2", "1", "<", "18"},
};

TEST_F(LpCommandsTest, LinearProgrammeReportBySimplexAndByLibrary) {
  // The objective constant counts whichever solver answers.
  struct Case {
    bool library;
    const char* optimum;
  } cases[] = {{false, "55"}, {true, "55"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.library ? "LP.dll" : "simplex");
    UseLibrary(c.library);
    Enter(kProgramme);
    const ResultReport& r = RunReport("YCFX1", {Question(kMaximumQuestion, true)});
    ExpectSize(r, 7, 7);
    ExpectCells(r, {{1, 1, "线性规划"},
                    {2, 1, "2026-12-17"},
                    {1, 2, "约束变量"},
                    {1, 3, "变量值"},
                    {2, 2, "X1"},
                    {3, 2, "X2"},
                    {4, 2, "X3"},
                    {5, 2, "函数项"},
                    {1, 5, "最大值="}});
    EXPECT_EQ(Row(r, 3, 2, 5), (Lines{"0", "9", "0", c.optimum}));
    EXPECT_EQ(r.Cell(2, 5), c.optimum);
    EXPECT_EQ(tb_.Status().Text(1), "线性规划");
    EXPECT_EQ(tb_.Status().Text(3), "计算结束！");
  }
}

// max x1 (or min x1) subject to x1 [kind] 3 and x1 <= 5 tells the three
// kinds apart: less-or-equal gives 3 and 0, greater-or-equal 5 and 3, equal 3 and 3.
// The simplex method at scales from 1e-12 to 1e12: rows, right-hand sides,
// costs, or rows and columns in turn scaled away from 1; optima from scipy.
TEST_F(LpCommandsTest, ProgrammesAtAnyScaleBySimplex) {
  for (const lp_scaled_reference::Programme& c : lp_scaled_reference::kProgrammes) {
    SCOPED_TRACE(c.name);
    Enter(c.grid);
    const ResultReport& r = RunReport("YCFX1", {Question(kMaximumQuestion, c.maximise)});
    EXPECT_NEAR(Number(r, 2, 5), c.optimum, 1e-4 * std::fabs(c.optimum));  // four decimals shown
    for (std::size_t j = 0; j < c.x.size(); ++j)
      EXPECT_NEAR(Number(r, static_cast<int>(j) + 2, 3), c.x[j], 1e-4 * c.units[j]) << "X" << j + 1;
  }
}

TEST_F(LpCommandsTest, KindTextsOfTheLinearProgramme) {
  struct Case {
    const char* kind;
    const char* maximum;
    const char* minimum;
  } cases[] = {
      {"<", "3", "0"},  {"<=", "3", "0"},  {"-1", "3", "0"},  {">", "5", "3"}, {">=", "5", "3"},
      {"1", "5", "3"},  {"=", "3", "3"},   {"0", "3", "3"},   {"", "3", "3"},  {"≤", "3", "3"},
      {"=>", "3", "3"}, {"1.0", "3", "3"}, {" <=", "3", "3"},  // compared untrimmed: an equality
  };
  for (bool library : {false, true}) {
    UseLibrary(library);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(library ? "LP.dll " : "simplex ") + "[" + c.kind + "]");
      Enter({{"1", "", ""}, {"1", c.kind, "3"}, {"1", "<=", "5"}});
      EXPECT_EQ(RunReport("YCFX1", {Question(kMaximumQuestion, true)}).Cell(2, 5), c.maximum);
      const ResultReport& r = RunReport("YCFX1", {Question(kMaximumQuestion, false)});
      EXPECT_EQ(r.Cell(1, 5), "最小值=");
      EXPECT_EQ(r.Cell(2, 5), c.minimum);
    }
  }
}

TEST_F(LpCommandsTest, LinearProgrammeSizeLimitsWithoutTheLibrary) {
  // m constraints x1 + .. + xn <= 1 under max x1.
  const auto programme = [](int m, int n) {
    Texts rows(m + 1, std::vector<std::string>(n + 2, "1"));
    for (int k = 1; k <= m; ++k) rows[k][n] = "<=";
    rows[0][n] = rows[0][n + 1] = "";
    return rows;
  };
  struct Case {
    int m, n;
    bool library;
    std::string_view refusal;  // empty: solved
  } cases[] = {
      {100, 3, false, ""},
      {101, 3, false, kTooManyConstraintsMessage},
      {3, 300, false, ""},
      {3, 301, false, kTooManyVariablesMessage},
      {101, 301, false, kTooManyConstraintsMessage},
      {101, 301, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.m) + " x " + std::to_string(c.n));
    UseLibrary(c.library);
    Enter(programme(c.m, c.n));
    if (c.refusal.empty()) {
      EXPECT_EQ(RunReport("YCFX1", {Question(kMaximumQuestion, true)}).Cell(2, 5), "1");
    } else {
      RunWithoutReport("YCFX1", {Question(kMaximumQuestion, true), Message(c.refusal)});
    }
  }
}

TEST_F(LpCommandsTest, SolverFailuresBecomeTheirMessages) {
  struct Case {
    const char* name;
    Texts grid;
    bool maximise;
    std::string_view simplex, library;
  } cases[] = {
      {"infeasible",
       {{"1", "", ""}, {"1", ">=", "5"}, {"1", "<=", "2"}},
       true,
       kInfeasibleMessage,
       kNoSolutionMessage},
      {"unbounded",
       {{"1", "0", "", ""}, {"1", "-1", "<=", "1"}},
       true,
       kNoSolutionMessage,
       kNoSolutionMessage},
      {"zero row with a right-hand side",
       {{"1", "", ""}, {"1", "<=", "4"}, {"0", "=", "5"}},
       false,
       kArtificialStuckMessage,
       kNoSolutionMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enter(c.grid);
    UseLibrary(false);
    RunWithoutReport("YCFX1", {Question(kMaximumQuestion, c.maximise), Message(c.simplex)});
    UseLibrary(true);
    RunWithoutReport("YCFX1", {Question(kMaximumQuestion, c.maximise), Message(c.library)});
  }
}

TEST_F(LpCommandsTest, LinearProgrammeInputThatCannotBeSolved) {
  // Without a variable or a row there is nothing to ask about.
  for (const Texts& grid : {Texts{{"1", "<="}}, Texts{{"5"}, {"6"}}}) {
    Enter(grid);
    RunWithoutReport("YCFX1", {Message(kNoSelectionMessage)});
  }
  // Only the objective: nothing limits x1.
  Enter({{"1", "", ""}});
  RunWithoutReport("YCFX1", {Question(kMaximumQuestion, true), Message(kNoSolutionMessage)});
  EXPECT_EQ(RunReport("YCFX1", {Question(kMaximumQuestion, false)}).Cell(2, 5), "0");
  // A coefficient that is not a number ends the command.
  Enter({{"1", "", ""}, {"x", "<=", "4"}});
  ui_.ExpectConfirm(std::string(kMaximumQuestion), "Confirm", MsgResult::Yes);
  ui_.ExpectError(InvalidFloatMessage("x"));
  RunWithoutReport("YCFX1", {}, false);
}

// --- 运输规划 -------------------------------------------------------------

// Two origins, three destinations, balanced: x13 = 25, x11 = 5, x21 = 15,
// x22 = 25 at cost 210.
const Texts kTransport = {
    {"2", "3", "1", "=", "30"},
    {"5", "4", "8", "=", "40"},
    {"=", "=", "=", "", ""},
    {"20", "25", "25", "", ""},
};

TEST_F(LpCommandsTest, TransportationReportBySimplexAndByLibrary) {
  for (bool library : {false, true}) {
    SCOPED_TRACE(library ? "LP.dll" : "simplex");
    UseLibrary(library);
    Enter(kTransport);
    const ResultReport& r = RunReport("YCFX8", {Question(kTargetMaximumQuestion, false)});
    ExpectSize(r, 16, 11);
    ExpectCells(r, {{1, 1, "解运输规划"},
                    {2, 1, "2026-12-17"},
                    {1, 2, "运输矩阵"},
                    {1, 3, "NO.1"},
                    {1, 4, "NO.2"},
                    {1, 5, "条件"},
                    {1, 6, "需求量"},
                    {1, 8, "计算结果: "},
                    {2, 8, "极小值："},
                    {3, 8, "210"},
                    {1, 9, "分配矩阵: "}});
    EXPECT_EQ(Row(r, 2, 3, 7), (Lines{"R0", "R1", "R2", "条件", "常数项"}));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(Row(r, i + 2, 3, 7), kTransport[i - 1]) << i;
    EXPECT_EQ(Row(r, 10, 3, 5), (Lines{"5", "0", "25"}));
    EXPECT_EQ(Row(r, 11, 3, 5), (Lines{"15", "25", "0"}));
    EXPECT_EQ(r.Cell(1, 12), "");
    EXPECT_EQ(tb_.Status().Text(1), "运输规划");
  }
}

// Supplies of at most 30 and 40; destination 1 takes at least 10, the
// others exactly 25 (kinds trimmed; "0" is an equality).
TEST_F(LpCommandsTest, TransportationTakesEachConstraintsOwnKind) {
  const Texts grid = {
      {"2", "3", "1", " <= ", "30"},
      {"5", "4", "8", "<", "40"},
      {" >=", "=", "0", "", ""},
      {"10", "25", "25", "", ""},
  };
  for (bool library : {false, true}) {
    SCOPED_TRACE(library ? "LP.dll" : "simplex");
    UseLibrary(library);
    Enter(grid);
    // Minimum: destination 1 gets just 10, 5 from each origin.
    const ResultReport& low = RunReport("YCFX8", {Question(kTargetMaximumQuestion, false)});
    EXPECT_EQ(low.Cell(3, 8), "160");
    EXPECT_EQ(Row(low, 10, 3, 5), (Lines{"5", "0", "25"}));
    EXPECT_EQ(Row(low, 11, 3, 5), (Lines{"5", "25", "0"}));
    // Maximum: both supplies used up, destination 1 takes the 20 left over.
    const ResultReport& high = RunReport("YCFX8", {Question(kTargetMaximumQuestion, true)});
    EXPECT_EQ(high.Cell(2, 8), "极大值：");
    EXPECT_EQ(high.Cell(3, 8), "360");
    EXPECT_EQ(Row(high, 10, 3, 5), (Lines{"5", "25", "0"}));
    EXPECT_EQ(Row(high, 11, 3, 5), (Lines{"15", "0", "25"}));
  }
}

TEST_F(LpCommandsTest, TransportationSizeChecks) {
  const auto grid = [](int rows, int cols) {
    Texts t(rows, std::vector<std::string>(cols, "1"));
    for (int i = 0; i < rows - 2; ++i) t[i][cols - 2] = "<=";
    for (int j = 0; j < cols - 2; ++j) t[rows - 2][j] = "=";
    t[rows - 2][cols - 2] = t[rows - 2][cols - 1] = t[rows - 1][cols - 2] = t[rows - 1][cols - 1] = "";
    return t;
  };
  struct Case {
    int rows, cols;
    bool library;
    std::string_view message;
  } cases[] = {
      {71, 10, true, kTransportRowsWithLibraryMessage}, {10, 71, true, kTransportColsWithLibraryMessage},
      {41, 10, false, kTransportRowsMessage},           {10, 41, false, kTransportColsMessage},
      {41, 41, false, kTransportRowsMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.cols));
    UseLibrary(c.library);
    Enter(grid(c.rows, c.cols));
    RunWithoutReport("YCFX8", {Message(c.message)});
  }
  // At the limits: origins of at most 1 each for 38 destinations that need 1.
  for (bool library : {false, true}) {
    UseLibrary(library);
    const int rows = library ? 70 : 40;
    Enter(grid(rows, 40));
    EXPECT_EQ(RunReport("YCFX8", {Question(kTargetMaximumQuestion, false)}).Cell(3, rows + 4), "38");
  }
  // No data, and grids too small to hold one origin and one destination.
  task_doc_.Clear();
  task_doc_.Resize(1, 2);
  RunWithoutReport("YCFX8", {Message(kNoSelectionMessage)});
  for (const Texts& small :
       {Texts{{"1", "=", "4"}, {"=", "", ""}}, Texts{{"1", "="}, {"=", ""}, {"4", ""}}}) {
    Enter(small);
    RunWithoutReport("YCFX8", {Message(kNoSelectionMessage)});
  }
}

// --- 竞争策略 -------------------------------------------------------------

TEST_F(LpCommandsTest, GameReportsBothPlayers) {
  // Value 2/3: the first player plays (1/3, 2/3), the second too. The
  // second player's loss is the single-precision value's plain text.
  UseLibrary(true);  // the game never uses the library
  Enter({{"2", "0"}, {"0", "1"}});
  const ResultReport& r = RunReport("YCFX4");
  ExpectSize(r, 12, 4);
  ExpectCells(r, {{1, 1, "竞争策略"},
                  {2, 1, "2026-12-17"},
                  {1, 2, "偿方最大收益="},
                  {2, 2, "0.6667"},
                  {1, 3, "偿方最佳策略："},
                  {2, 3, "概率"},
                  {1, 4, "X1"},
                  {2, 4, "0.3333"},
                  {1, 5, "X2"},
                  {2, 5, "0.6667"},
                  {1, 7, "付方最小损失="},
                  {2, 7, "0.666666686534882"},
                  {1, 8, "付方最佳策略："},
                  {2, 8, "概率"},
                  {1, 9, "Y1"},
                  {2, 9, "0.3333"},
                  {1, 10, "Y2"},
                  {2, 10, "0.6667"}});
  EXPECT_EQ(tb_.Status().Text(1), "竞争策略");
  EXPECT_EQ((std::vector<int>{tb_.TaskSelRow1, tb_.TaskSelCol1, tb_.TaskSelRow2, tb_.TaskSelCol2}),
            (std::vector<int>{1, 1, 2, 2}));
}

TEST_F(LpCommandsTest, GamesWithNegativePayoffs) {
  struct Case {
    const char* name;
    Texts payoff;
    const char* value;
    const char* loss;
    Lines first, second;
  } cases[] = {
      // Row 1 and column 1 dominate: a saddle point of value -2.
      {"negative value", {{"-2", "-1"}, {"-3", "-4"}}, "-2", "-2", {"1", "0"}, {"1", "0"}},
      {"matching pennies", {{"1", "-1"}, {"-1", "1"}}, "0", "0", {"0.5", "0.5"}, {"0.5", "0.5"}},
      {"one row", {{"3", "-1", "2"}}, "-1", "-1", {"1"}, {"0", "1", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enter(c.payoff);
    const ResultReport& r = RunReport("YCFX4");
    const int rows = static_cast<int>(c.payoff.size()), cols = static_cast<int>(c.payoff[0].size());
    EXPECT_EQ(r.Cell(2, 2), c.value);
    EXPECT_EQ(r.Cell(2, rows + 5), c.loss);
    Lines first, second;
    for (int i = 1; i <= rows; ++i) first.push_back(r.Cell(2, i + 3));
    for (int j = 1; j <= cols; ++j) second.push_back(r.Cell(2, rows + 6 + j));
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
  }
}

// Games whose payoffs are scaled from 1e-12 to 1e12: the value scales with
// them, the strategies stay; references from scipy.
TEST_F(LpCommandsTest, GamesAtAnyScale) {
  for (const lp_scaled_reference::Game& c : lp_scaled_reference::kGames) {
    SCOPED_TRACE(c.name);
    Enter(c.payoff);
    const ResultReport& r = RunReport("YCFX4");
    double scale = 0;
    for (const auto& row : c.payoff)
      for (const std::string& p : row) scale = std::max(scale, std::fabs(std::stod(p)));
    const int rows = static_cast<int>(c.first.size()), cols = static_cast<int>(c.second.size());
    EXPECT_NEAR(Number(r, 2, 2), c.value, 1e-4 * scale);  // four decimals shown
    EXPECT_NEAR(Number(r, 2, rows + 5), c.value, 1e-6 * scale);
    for (int i = 1; i <= rows; ++i) EXPECT_NEAR(Number(r, 2, i + 3), c.first[i - 1], 1e-4) << "X" << i;
    for (int j = 1; j <= cols; ++j) EXPECT_NEAR(Number(r, 2, rows + 6 + j), c.second[j - 1], 1e-4) << "Y" << j;
  }
}

TEST_F(LpCommandsTest, GameSizeChecks) {
  Enter(Texts(201, std::vector<std::string>(3, "1")));
  RunWithoutReport("YCFX4", {Message(kTooManyStrategiesMessage)});
  Enter(Texts(3, std::vector<std::string>(201, "1")));
  RunWithoutReport("YCFX4", {Message(kTooManyStrategiesMessage)});
  task_doc_.Clear();
  task_doc_.Resize(4, 1);  // no data rows: nothing happens
  RunWithoutReport("YCFX4", {});
  EXPECT_EQ(tb_.Status().Text(3), "");
}

}  // namespace
}  // namespace numora
