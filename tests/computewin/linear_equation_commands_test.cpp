/*
 * Exercises the linear equation commands FZQJ1 to FZQJ8 on systems entered as coefficient columns
 * followed by one column of constants. A test loads the grid, runs a command by its menu item and
 * either reads the solution row of the report or expects a particular message. The commands differ
 * in the shapes they accept, the precision of their results and how close to singular a system may
 * be, so one system is often given to several of them. FZQJ4 has a report layout of its own and is
 * checked separately.
 */
#include "computewin/linear_equation_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "computewin/task_bench.h"
#include "core/workbench.h"
#include "platform/clock.h"
#include "platform/grid_document.h"
#include "platform/number_text.h"
#include "platform/scripted_ui.h"
#include "tests/analysis/numeric/scaled_matrix_inputs.h"
#include "tests/support/task_command_test_fixture.h"

namespace numora {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class LinearEquationCommandsTest : public TaskCommandTest {
 protected:
  // The number of decimals is left as the fixture has it; tests that compare more digits set it
  // themselves before running.
  LinearEquationCommandsTest() { BindTaskCommands(LinearEquationCommands()); }

  // The result row X1 .. Xn of the equation table (row R + 3, from column 2).
  std::vector<std::string> ResultRow(const ResultReport& r, int rows, int unknowns) {
    // Only valid for the equation table: the title and the heading take two rows and the equations
    // R more, which puts the solution in row R + 3.
    std::vector<std::string> v;
    for (int j = 1; j <= unknowns; ++j) v.push_back(r.Cell(j + 1, rows + 3));
    return v;
  }
};

TEST_F(LinearEquationCommandsTest, EquationTable) {
  // The first coefficient is 0, so elimination cannot start from the first row as it stands. The
  // second equation gives X1 = 2.5 and the first gives X2 = 1.
  Enter({{"0", "1", "1"}, {"1", "0", "2.5"}});
  const ResultReport& r = RunReport("FZQJ1");
  EXPECT_EQ(r.RowCount(), 6);
  EXPECT_EQ(r.ColCount(), 5);
  ExpectCells(r, {{1, 1, "解线性方程组"},
                  {2, 1, "2026-12-17"},
                  {1, 2, "变量"},
                  {2, 2, "X1"},
                  {3, 2, "X2"},
                  {4, 2, "常数项"},
                  {1, 3, "方程1"},
                  {2, 3, "0"},
                  {3, 3, "1"},
                  {4, 3, "1"},
                  {1, 4, "方程2"},
                  {4, 4, "2.5"},
                  {1, 5, "结果 "},
                  {2, 5, "2.5"},
                  {3, 5, "1"}});
  EXPECT_EQ(tb_.Status().Text(1), "高斯消元法");
  EXPECT_EQ(tb_.Status().Text(3), "计算结束！");
}

// Every solver reports the same solution and echoes the system as entered.
TEST_F(LinearEquationCommandsTest, RegularSystemAlike) {
  // The solution 2, 3, -1 can be checked in the first equation: 4 + 3 + 1 = 8.
  const Rows system = {{"2", "1", "-1", "8"}, {"-3", "-1", "2", "-11"}, {"-2", "1", "2", "-3"}};
  // FZQJ4 is left out because its report has no equation table to read the row from.
  for (const char* item : {"FZQJ1", "FZQJ2", "FZQJ3", "FZQJ5", "FZQJ6", "FZQJ7", "FZQJ8"}) {
    SCOPED_TRACE(item);
    Enter(system);
    const ResultReport& r = RunReport(item);
    EXPECT_EQ(ResultRow(r, 3, 3), (std::vector<std::string>{"2", "3", "-1"}));
    ExpectCells(r, {{2, 3, "2"}, {5, 3, "8"}, {3, 4, "-1"}, {5, 5, "-3"}});
    EXPECT_EQ(tb_.Status().Text(1), TaskMenuCaption(item));
  }
}

TEST_F(LinearEquationCommandsTest, ShapeMessages) {
  // FZQJ1, FZQJ6, FZQJ7 and FZQJ8 need one more column than rows. FZQJ2 also takes extra unknowns
  // but refuses more equations than unknowns, as in a 2 x 2 grid, which is two equations in one
  // unknown. FZQJ5 accepts taller systems and here refuses only a grid without columns.
  const struct {
    const char* item;
    Rows grid;
    std::string_view message;
  } cases[] = {
      {"FZQJ1", {{"1", "2"}, {"3", "4"}}, kUnknownsNotEquationsMessage},
      {"FZQJ6", {{"1", "2", "3", "4"}}, kUnknownsNotEquationsMessage},
      {"FZQJ7", {{"1", "2"}, {"3", "4"}}, kUnknownsNotEquationsMessage},
      {"FZQJ8", {{"1", "2"}, {"3", "4"}}, kUnknownsNotEquationsMessage},
      {"FZQJ2", {{"1", "2"}, {"3", "4"}}, kMoreEquationsMessage},
      {"FZQJ2", {{"1", "2"}, {"3", "4"}, {"5", "6"}}, kMoreEquationsMessage},
      // No data column: the table's constants heading would land on "变量".
      {"FZQJ5", {{}}, kUnknownsNotEquationsMessage},
      {"FZQJ5", {{}, {}, {}}, kUnknownsNotEquationsMessage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    Enter(c.grid);
    // A marker text: a command that started computing would overwrite it, so finding it again
    // shows that the shape was checked first.
    tb_.Status().Set(3, "before");
    RunMessage(c.item, c.message);
    EXPECT_EQ(tb_.Status().Text(3), "before");  // nothing computed
  }
  // Counts the spaces at the end of the message. The cases above compare the message with the same
  // constant, so they could not notice a change in its padding.
  EXPECT_EQ(kUnknownsNotEquationsMessage.size() - kUnknownsNotEquationsMessage.find_last_not_of(' ') - 1, 8u);
}

TEST_F(LinearEquationCommandsTest, NoSolutionMessages) {
  // The same kind of failure leads to different advice. FZQJ1 points to the solver for incomplete
  // systems when two rows are equal, while FZQJ5 and FZQJ2 report a contradiction, such as x + y =
  // 2 with 2x + 2y = 5, as having no solution. FZQJ7 and FZQJ8 point to the ill-conditioned solver
  // instead.
  const struct {
    const char* what;
    const char* item;
    Rows grid;
    std::string_view message;
  } cases[] = {
      {"equal rows", "FZQJ1", {{"1", "2", "3"}, {"1", "2", "3"}}, kTryIncompleteMessage},
      {"first column zero", "FZQJ5", {{"0", "1", "1"}, {"0", "2", "3"}}, kEquationsNoSolutionMessage},
      {"contradiction",
       "FZQJ5",
       {{"1", "1", "2"}, {"2", "2", "5"}, {"1", "0", "1"}},
       kEquationsNoSolutionMessage},
      {"contradiction", "FZQJ2", {{"1", "1", "1", "2"}, {"2", "2", "2", "5"}}, kEquationsNoSolutionMessage},
      {"singular", "FZQJ6", {{"1", "2", "3"}, {"2", "4", "6"}}, kEquationsNoSolutionMessage},
      // Singular to its tolerance but regular to working precision: only
      // ill-conditioned.
      {"rows 5e-11 from equal", "FZQJ5", {{"1", "1", "2"}, {"1", "1.00000000005", "3"}}, kTryIllConditionedMessage},
      {"singular", "FZQJ7", {{"1", "2", "3"}, {"2", "4", "6"}}, kTryIllConditionedMessage},
      {"coefficients near 1e-12",
       "FZQJ8",
       {{"1e-12", "2e-12", "5e-12"}, {"3e-12", "1e-12", "5e-12"}},
       kTryIllConditionedMessage},
      {"fewer equations than unknowns", "FZQJ3", {{"1", "2", "3", "4"}}, kEquationsNoSolutionMessage},
      {"rank-deficient", "FZQJ3", {{"1", "1", "2"}, {"1", "1", "3"}}, kEquationsNoSolutionMessage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.item) + ": " + c.what);
    Enter(c.grid);
    RunMessage(c.item, c.message);
    // Unlike a shape refusal, these failures are found by computing, so the status has moved on to
    // finished.
    EXPECT_EQ(tb_.Status().Text(3), "计算结束！");
  }
}

TEST_F(LinearEquationCommandsTest, StoredPrecisionShows) {
  tb_.SetDecimalPlaces(15);
  // 3x = 1 shows the width of the stored result. The nearest 32-bit float to 1/3 prints as
  // 0.333333343267441, while a double is right to all 15 places. FZQJ1 and FZQJ5 therefore report
  // single-precision values.
  const struct {
    const char* item;
    const char* x1;
  } cases[] = {
      {"FZQJ1", "0.333333343267441"}, {"FZQJ5", "0.333333343267441"}, {"FZQJ6", "0.333333333333333"},
      {"FZQJ7", "0.333333333333333"}, {"FZQJ8", "0.333333333333333"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    Enter({{"3", "1"}});
    // With one equation the solution row is 1 + 3 = 4.
    EXPECT_EQ(RunReport(c.item).Cell(2, 4), c.x1);
  }
}

TEST_F(LinearEquationCommandsTest, TinyCoefficientsSolvedByCompletePivoting) {
  // FZQJ8 refuses this same system in the messages above. The solution holds at any scale: 1 + 2 x
  // 2 = 5 and 3 x 1 + 2 = 5, in units of 1e-12.
  Enter({{"1e-12", "2e-12", "5e-12"}, {"3e-12", "1e-12", "5e-12"}});
  EXPECT_EQ(ResultRow(RunReport("FZQJ7"), 2, 2), (std::vector<std::string>{"1", "2"}));
}

TEST_F(LinearEquationCommandsTest, EchelonReportsEveryUnknown) {
  // An unknown that the equations leave free is reported as 0. With X3 = 0, the first case becomes
  // x + y = 6 and x - y = 5, so 5.5 and 0.5. In the second the first column is all zeros and X1 is
  // the free one. The last has a redundant third equation, which FZQJ5 accepts because it agrees
  // with the other two.
  const struct {
    const char* item;
    Rows grid;
    std::vector<std::string> x;
  } cases[] = {
      {"FZQJ2", {{"1", "1", "1", "6"}, {"1", "-1", "2", "5"}}, {"5.5", "0.5", "0"}},
      {"FZQJ2", {{"0", "1", "0", "1"}, {"0", "0", "2", "4"}}, {"0", "1", "2"}},
      {"FZQJ5", {{"0", "1", "0", "1"}, {"0", "0", "2", "4"}}, {"0", "1", "2"}},
      {"FZQJ5", {{"1", "1", "3"}, {"1", "-1", "1"}, {"2", "0", "4"}}, {"2", "1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    Enter(c.grid);
    const int rows = static_cast<int>(c.grid.size());
    // The number of unknowns comes from the expected values, since it need not equal the number of
    // rows.
    EXPECT_EQ(ResultRow(RunReport(c.item), rows, static_cast<int>(c.x.size())), c.x);
  }
}

// Data at any scale keeps its digits: what cancels is judged against the
// terms that cancelled.
TEST_F(LinearEquationCommandsTest, SmallAndLargeScales) {
  // A fixed threshold would take coefficients of 1e-13 for zeros. The three-unknown systems again
  // leave X3 at 0: x + 2y = 4 and 3x + 4y = 6 give -2 and 3. The last three cases show that small
  // is relative: 1e-13 beside an unknown of 1 becomes 0, but 2E-13 beside 3E-13 is kept and
  // printed with an exponent.
  const struct {
    const char* item;
    Rows grid;
    std::vector<std::string> x;
  } cases[] = {
      {"FZQJ1", {{"1e-13", "2e-13", "3e-13"}, {"3e-13", "4e-13", "7e-13"}}, {"1", "1"}},
      {"FZQJ2", {{"1e-13", "2e-13", "3e-13"}, {"3e-13", "4e-13", "7e-13"}}, {"1", "1"}},
      {"FZQJ5", {{"1e-13", "2e-13", "3e-13"}, {"3e-13", "4e-13", "7e-13"}}, {"1", "1"}},
      {"FZQJ6", {{"1e-13", "2e-13", "3e-13"}, {"3e-13", "4e-13", "7e-13"}}, {"1", "1"}},
      {"FZQJ5", {{"1e13", "2e13", "3e13"}, {"3e13", "4e13", "7e13"}}, {"1", "1"}},
      {"FZQJ2", {{"1e-13", "2e-13", "1e-13", "4e-13"}, {"3e-13", "4e-13", "-1e-13", "6e-13"}}, {"-2", "3", "0"}},
      {"FZQJ5", {{"1e-13", "2e-13", "1e-13", "4e-13"}, {"3e-13", "4e-13", "-1e-13", "6e-13"}}, {"-2", "3", "0"}},
      {"FZQJ5", {{"1e13", "2e13", "1e13", "4e13"}, {"3e13", "4e13", "-1e13", "6e13"}}, {"-2", "3", "0"}},
      // An unknown within 1e-12 of the largest from 0 is shown as 0.
      {"FZQJ1", {{"1e-13", "0", "1e-26"}, {"0", "1", "1"}}, {"0", "1"}},
      {"FZQJ1", {{"1", "0", "2e-13"}, {"0", "1", "3e-13"}}, {"2E-13", "3E-13"}},
      {"FZQJ5", {{"1", "0", "2e-13"}, {"0", "1", "3e-13"}}, {"2E-13", "3E-13"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + c.grid[0][0]);
    Enter(c.grid);
    const int rows = static_cast<int>(c.grid.size());
    EXPECT_EQ(ResultRow(RunReport(c.item), rows, static_cast<int>(c.x.size())), c.x);
  }
}

// Hilbert systems of order 8 to 12 (scaled_matrix_inputs.h): the solver for
// ill-conditioned systems solves each to its 64-bit result. The others show
// an answer only where it is right to the digits they show (the 80-bit
// reductions up to order 10, complete pivoting in doubles up to order 8) and
// otherwise send the user to that solver.
TEST_F(LinearEquationCommandsTest, HilbertSystems) {
  // Needed for the comparison below: with few decimals, rounding of the printed text would exceed
  // the tolerances.
  tb_.SetDecimalPlaces(15);
  // Above its limit a command must refuse rather than print wrong digits. FZQJ8 has limit 0, so it
  // refuses all of these orders, and FZQJ6, with limit 12, refuses none.
  const struct {
    const char* item;
    int largest_solved;  // the largest order reported
  } items[] = {{"FZQJ1", 10}, {"FZQJ2", 10}, {"FZQJ5", 10}, {"FZQJ6", 12}, {"FZQJ7", 8}, {"FZQJ8", 0}};
  for (const auto& c : fixtures::scaled::SystemCases()) {
    // The fixture list holds other systems too; only names that begin with "Hilbert" are used.
    if (std::string(c.name).rfind("Hilbert", 0) != 0) continue;
    const int n = static_cast<int>(c.cells.size());
    std::vector<double> want;
    // The largest unknown in size sets the scale of the allowed error. An unknown much smaller
    // than it is thus held to fewer digits of its own.
    double big = 0;
    for (const std::string& t : c.solution) {
      want.push_back(std::strtod(t.c_str(), nullptr));
      big = std::max(big, std::fabs(want.back()));
    }
    for (const auto& item : items) {
      SCOPED_TRACE(std::string(c.name) + " " + item.item);
      Enter(c.cells);
      if (n > item.largest_solved) {
        // The refusal has to be this message, since it directs the user to the solver that does
        // handle the system.
        RunMessage(item.item, kTryIllConditionedMessage);
        continue;
      }
      const std::vector<std::string> x = ResultRow(RunReport(item.item), n, n);
      // 64-bit results to the last digits shown, 32-bit ones to six.
      const double tol = std::string(item.item) == "FZQJ6" ? 1e-13 : 1e-6;
      // The expected values count from 0 and the unknowns from 1, hence j - 1.
      for (int j = 1; j <= n; ++j)
        EXPECT_NEAR(std::strtod(x[j - 1].c_str(), nullptr), want[j - 1], tol * big) << "X" << j;
    }
  }
}

// Complete pivoting solves a system whose columns differ in scale by 1e16.
TEST_F(LinearEquationCommandsTest, ColumnsOfDifferentScales) {
  tb_.SetDecimalPlaces(15);
  for (const auto& c : fixtures::scaled::SystemCases()) {
    // Picks a single system by its exact name, so renaming it in the fixture would leave nothing
    // to test here.
    if (std::string(c.name) != "columns spanning 1e16") continue;
    const int n = static_cast<int>(c.cells.size());
    Enter(c.cells);
    const std::vector<std::string> x = ResultRow(RunReport("FZQJ7"), n, n);
    for (int j = 1; j <= n; ++j) {
      const double want = std::strtod(c.solution[j - 1].c_str(), nullptr);
      // The tolerance follows the unknown itself, not the largest one as for the Hilbert systems.
      // Otherwise an error in a small unknown would be hidden by a large one when the columns
      // differ this much in scale.
      EXPECT_NEAR(std::strtod(x[j - 1].c_str(), nullptr), want, 1e-12 * std::fabs(want)) << "X" << j;
    }
  }
}

TEST_F(LinearEquationCommandsTest, LeastSquaresEchoesTypedTexts) {
  tb_.SetDecimalPlaces(6);
  // The echo must keep "1.0", the leading space of " 1" and the empty cell as typed, while the
  // computation reads them as 1, 1 and 0.
  Enter({{"1.0", "1", "1"}, {" 1", "2", ""}, {"1", "3", "3"}});
  const ResultReport& r = RunReport("FZQJ3");
  EXPECT_EQ(r.RowCount(), 7);
  // This report is one column wider than the equation table, which for three data columns would
  // have five.
  EXPECT_EQ(r.ColCount(), 6);
  ExpectCells(r, {{2, 3, "1.0"}, {2, 4, " 1"}, {4, 4, ""}, {4, 2, "常数项"}, {1, 6, "结果 "}});
  // Line through (1, 1), (2, 0), (3, 3): X1 = -2/3, X2 = 1.
  EXPECT_EQ(ResultRow(r, 3, 2), (std::vector<std::string>{"-0.666667", "1"}));
}

TEST_F(LinearEquationCommandsTest, GeneralisedSolution) {
  // Regular: x is the solution and A x gives back the constants.
  Enter({{"2", "1", "5"}, {"1", "3", "5"}});
  // With n unknowns, the names are in row n + 4, the solution in n + 5 and A x in n + 7. For n = 2
  // these are rows 6, 7 and 9. The inverse of {2, 1}, {1, 3} is {0.6, -0.2}, {-0.2, 0.4}, and
  // applied to 5, 5 it gives 2, 1.
  const ResultReport& r = RunReport("FZQJ4");
  EXPECT_EQ(r.RowCount(), 10);
  EXPECT_EQ(r.ColCount(), 6);
  ExpectCells(r, {{1, 1, "方阵分解"},
                  {1, 2, "逆矩阵A+"},
                  {2, 3, "0.6"},
                  {3, 3, "-0.2"},
                  {2, 4, "-0.2"},
                  {3, 4, "0.4"},
                  {2, 6, "X1"},
                  {3, 6, "X2"},
                  {1, 7, "方程的广义解"},
                  {2, 7, "2"},
                  {3, 7, "1"},
                  {1, 9, "矩阵AX"},
                  {2, 9, "5"},
                  {3, 9, "5"}});

  // Inconsistent: the least-squares x, whose A x differs from the constants.
  Enter({{"1", "1"}, {"1", "2"}, {"1", "3"}});
  // One unknown against the constants 1, 2, 3: the generalised inverse is a row of thirds, x is
  // their mean 2, and A x is 2 in all three equations. With n = 1 the rows are 5, 6 and 8.
  const ResultReport& fit = RunReport("FZQJ4");
  EXPECT_EQ(fit.RowCount(), 9);
  EXPECT_EQ(fit.ColCount(), 6);
  ExpectCells(
      fit,
      {{2, 3, "0.3333"}, {4, 3, "0.3333"}, {2, 5, "X1"}, {2, 6, "2"}, {2, 8, "2"}, {3, 8, "2"}, {4, 8, "2"}});

  // No coefficient column: nothing to solve; the status stays at work.
  Enter({{"1"}, {"2"}});
  RunMessage("FZQJ4", kNoGeneralisedSolutionMessage);
  // This refusal comes after the computing status has been set, and nothing replaces it. The other
  // commands' shape checks leave the status alone.
  EXPECT_EQ(tb_.Status().Text(3), "正在计算中。。。。。。");
}

TEST_F(LinearEquationCommandsTest, TextThatIsNotANumberEndsTheCommand) {
  // One equation in one unknown has a valid shape, so the failure comes from converting "x4" and
  // not from a shape check.
  Enter({{"2", "x4"}});
  ui_.ExpectError(InvalidFloatMessage("x4"));
  EXPECT_FALSE(tb_.Run("FZQJ1"));
  EXPECT_TRUE(ui_.Verify());
  // The conversion error must end the run before a report reaches the main window.
  EXPECT_EQ(main_.ResultReportsShown(), 0);
}

}  // namespace
}  // namespace numora
