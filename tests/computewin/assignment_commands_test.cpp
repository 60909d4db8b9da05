#include "computewin/assignment_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "computewin/assignment_report.h"
#include "computewin/lp_formulation.h"
#include "computewin/task_bench.h"
#include "core/workbench.h"
#include "platform/number_text.h"
#include "tests/support/lp_command_test_fixture.h"

namespace numora {
namespace {

constexpr std::string_view kNotSquareMessage = "行数与列数不相等，请重选数据！";

using Lines = std::vector<std::string>;

// The efficiency matrix of the worked example, typed with a decimal point
// in one cell (echoed as typed).
const Texts kSmall = {{"4", "1", "3.0"}, {"2", "0", "5"}, {"3", "2", "2"}};

class AssignmentCommandsTest : public LpCommandTest {
 protected:
  AssignmentCommandsTest() { BindTaskCommands(AssignmentCommands()); }

  // Allocation row of person i in a report of n persons.
  static Lines Allocation(const ResultReport& r, int n, int i) {
    Lines v;
    for (int j = 1; j <= n; ++j) v.push_back(r.Cell(j + 2, n + 5 + i));
    return v;
  }
  static Texts Square(int n, const std::string& text) { return Texts(n, std::vector<std::string>(n, text)); }
  // An n x n matrix whose last person can only be paired by a linear
  // programme: its elements are beyond the Hungarian method's reach.
  static Texts Unreachable(int n) {
    Texts t(n, std::vector<std::string>(n));
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) t[i][j] = i == n - 1 ? "1e101" : std::to_string((i + 2 * j) % n + 1);
    return t;
  }
};

TEST_F(AssignmentCommandsTest, WorkedExampleMinimumAndMaximum) {
  struct Case {
    bool maximise;
    const char* label;
    const char* total;
    std::vector<Lines> allocation;
  } cases[] = {
      {false, "最小值", "5", {{"0", "1", "0"}, {"1", "0", "0"}, {"0", "0", "1"}}},
      {true, "最大值", "11", {{"1", "0", "0"}, {"0", "0", "1"}, {"0", "1", "0"}}},
  };
  for (bool library : {false, true}) {
    UseLibrary(library);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.label);
      Enter(kSmall);
      const ResultReport& r = RunReport("YCFX7", {Question(kMaximumQuestion, c.maximise)});
      ExpectSize(r, 14, 9);
      ExpectCells(r, {{1, 1, "匈牙利法"},
                      {2, 1, "2026-12-17"},
                      {1, 2, "效能矩阵"},
                      {3, 2, "R0"},
                      {4, 2, "R1"},
                      {5, 2, "R2"},
                      {1, 3, "NO.1"},
                      {1, 5, "NO.3"},
                      {5, 3, "3.0"},
                      {1, 7, "计算结果: "},
                      {2, 7, c.label},
                      {3, 7, c.total},
                      {1, 8, "分配矩阵: "}});
      for (int i = 1; i <= 3; ++i) EXPECT_EQ(Allocation(r, 3, i), c.allocation[i - 1]) << i;
      EXPECT_EQ(tb_.Status().Text(1), "指派问题");
    }
  }
}

TEST_F(AssignmentCommandsTest, TiesPairPersonIWithTaskI) {
  for (const Texts& grid : {Square(2, "5"), Square(3, ""), Square(3, "0")}) {
    Enter(grid);
    const int n = static_cast<int>(grid.size());
    const ResultReport& r = RunReport("YCFX7", {Question(kMaximumQuestion, false)});
    EXPECT_EQ(r.Cell(3, n + 4), n == 2 ? "10" : "0");
    for (int i = 1; i <= n; ++i) {
      Lines expected;
      for (int j = 1; j <= n; ++j) expected.emplace_back(j == i ? "1" : "0");
      EXPECT_EQ(Allocation(r, n, i), expected) << i;
    }
  }
}

TEST_F(AssignmentCommandsTest, ShapeMessages) {
  Enter({{"1", "2", "3", "4"}, {"1", "2", "3", "4"}, {"1", "2", "3", "4"}});
  RunWithoutReport("YCFX7", {Message(kNotSquareMessage)});
  Enter({{"1", "2"}});
  RunWithoutReport("YCFX7", {Message(kNotSquareMessage)});
  Enter({{"7"}});
  RunWithoutReport("YCFX7", {Message(kNoSelectionMessage)});
  Enter({{"1", "x"}, {"2", "3"}});
  ui_.ExpectConfirm(std::string(kMaximumQuestion), "Confirm", MsgResult::No);
  ui_.ExpectError(InvalidFloatMessage("x"));
  RunWithoutReport("YCFX7", {}, false);
}

// When the Hungarian method finds no pairing, the assignment is solved as a
// linear programme (its variables reported as formatted values), by LP.dll
// below 70 persons and by the simplex method below 40.
TEST_F(AssignmentCommandsTest, FallsBackOnTheLinearProgramme) {
  struct Case {
    int n;
    bool library;
    bool solved;
  } cases[] = {
      {3, false, true},   {3, true, true},  {39, false, true},
      {40, false, false}, {40, true, true}, {70, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + (c.library ? " LP.dll" : " simplex"));
    UseLibrary(c.library);
    Enter(Unreachable(c.n));
    if (!c.solved) {
      RunWithoutReport("YCFX7", {Question(kMaximumQuestion, false), Message(kAssignmentTooLargeMessage)});
      continue;
    }
    // The total is beyond single precision, so the command ends with the
    // overflow error and shows no report. The pairing is still checked in
    // the report it filled.
    RunWithoutReport("YCFX7", {Question(kMaximumQuestion, false), Message("Floating point overflow.")}, false);
    const ResultReport& r = tb_.CurrentResultReport();
    ExpectSize(r, 2 * c.n + 8, c.n + 6);
    EXPECT_EQ(r.Cell(1, 1), "匈牙利法");
    EXPECT_EQ(r.Cell(2, c.n + 4), "最小值");
    // Every person on one task and every task taken once.
    std::vector<int> taken(c.n, 0);
    for (int i = 1; i <= c.n; ++i) {
      const Lines row = Allocation(r, c.n, i);
      EXPECT_EQ(std::count(row.begin(), row.end(), "1"), 1) << i;
      EXPECT_EQ(std::count(row.begin(), row.end(), "0"), c.n - 1) << i;
      for (int j = 0; j < c.n; ++j) taken[j] += row[j] == "1";
    }
    EXPECT_EQ(taken, std::vector<int>(c.n, 1));
  }
}

// A matrix whose every element is beyond the Hungarian method's starting
// value is paired like its scaled copy, with its own total.
TEST_F(AssignmentCommandsTest, HugeCostsArePairedAsTheirScaledCopy) {
  for (const char* scale : {"e100", "e200", "e300"}) {
    SCOPED_TRACE(scale);
    Texts huge = kSmall;
    for (auto& row : huge)
      for (auto& cell : row) cell = std::to_string(static_cast<int>(StrToFloat(cell)) + 4) + scale;
    for (bool maximise : {false, true}) {
      Enter(huge);
      const ResultReport& r = RunReport("YCFX7", {Question(kMaximumQuestion, maximise)});
      // kSmall + 4 pairs as kSmall does: totals 5 + 12 and 11 + 12.
      EXPECT_EQ(r.Cell(3, 7), GeneralText(StrToFloat(std::string(maximise ? "23" : "17") + scale))) << maximise;
      EXPECT_EQ(Allocation(r, 3, 1), maximise ? (Lines{"1", "0", "0"}) : (Lines{"0", "1", "0"}));
      EXPECT_EQ(Allocation(r, 3, 2), maximise ? (Lines{"0", "0", "1"}) : (Lines{"1", "0", "0"}));
    }
  }
}

// The linear programme on its own, as the fallback calls it.
TEST_F(AssignmentCommandsTest, AssignmentAsALinearProgramme) {
  for (int no_library : {1, 0}) {
    UseLibrary(no_library == 0);
    for (int dir : {-1, 1}) {
      SCOPED_TRACE(std::to_string(no_library) + " " + std::to_string(dir));
      Enter(kSmall);
      SolveAssignmentByLP(tb_, dir, no_library);
      EXPECT_TRUE(ui_.Verify());
      const ResultReport& r = tb_.CurrentResultReport();
      EXPECT_FALSE(r.WroteOutside());
      ExpectCells(r, {{1, 1, "匈牙利法"},
                      {1, 2, "效能矩阵"},
                      {3, 2, "R0"},
                      {1, 4, "NO.2"},
                      {1, 7, "计算结果: "},
                      {2, 7, dir < 0 ? "最小值" : "最大值"},
                      {3, 7, dir < 0 ? "5" : "11"},
                      {1, 8, "分配矩阵: "}});
      EXPECT_EQ(Allocation(r, 3, 1), dir < 0 ? (Lines{"0", "1", "0"}) : (Lines{"1", "0", "0"}));
      EXPECT_EQ(Allocation(r, 3, 2), dir < 0 ? (Lines{"1", "0", "0"}) : (Lines{"0", "0", "1"}));
      EXPECT_EQ(tb_.Status().Text(1), "指派问题");
    }
  }
  EXPECT_EQ(main_.ResultReportsShown(), 4);
  // A grid that is not square is left alone.
  Enter({{"1", "2", "3"}, {"4", "5", "6"}});
  SolveAssignmentByLP(tb_, -1, 1);
  EXPECT_TRUE(ui_.Verify());
  EXPECT_EQ(main_.ResultReportsShown(), 4);
}

}  // namespace
}  // namespace numora
