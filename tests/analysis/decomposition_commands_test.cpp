#include "analysis/decomposition_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "core/workbench.h"
#include "platform/clock.h"
#include "platform/grid_document.h"
#include "platform/number_text.h"
#include "platform/scripted_ui.h"
#include "tests/analysis/decomposition_reference.h"
#include "tests/analysis/numeric/eigen_hard_inputs.h"
#include "tests/support/command_test_fixture.h"

namespace numora {
namespace {

class DecompositionCommandsTest : public CommandTest {
 protected:
  DecompositionCommandsTest() { BindCommands(DecompositionCommands()); }

  // Clears the grid, then writes the rows of texts with their top-left cell at
  // (col, row) and selects exactly that block.
  void Select(int col, int row, const Texts& block) {
    doc_.Clear();
    PutSelected(col, row, block);
  }

  static double Number(const ResultReport& r, int col, int row) { return std::stod(r.Cell(col, row)); }

  // How far a value shown with 15 decimal places may be from the value: 15
  // significant digits, and in fixed notation (from 1e-5 up) 15 decimals.
  static double ShownRounding(double value) {
    return 5e-15 * std::fabs(value) + (std::fabs(value) >= 1e-5 ? 5e-16 : 0);
  }

  void ExpectMessageOnly(const char* item, std::string_view message) {
    ui_.ExpectMessage(std::string(message), "Numora");
    RunWithoutReport(item);
  }

  // Selects a reference case's block at (1, 1).
  void Select(const decomposition_reference::Case& c) {
    Texts block(static_cast<std::size_t>(c.m));
    for (int i = 0; i < c.m; ++i)
      for (int j = 0; j < c.n; ++j) block[static_cast<std::size_t>(i)].push_back(c.cells[i * c.n + j]);
    Select(1, 1, block);
  }

  // The rows x cols block of numbers at (col, row) of the report.
  static std::vector<std::vector<double>> Block(const ResultReport& r, int col, int row, int rows, int cols) {
    std::vector<std::vector<double>> out(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < cols; ++j) out[static_cast<std::size_t>(i)].push_back(Number(r, col + j, row + i));
    return out;
  }
};

// Largest magnitude among n values.
long double Largest(const long double* v, int n) {
  long double big = 0;
  for (int i = 0; i < n; ++i) big = std::max(big, std::fabs(v[i]));
  return big;
}

// Expects the block to hold the rows x cols values (row by row) to within tol.
void ExpectBlockNear(const std::vector<std::vector<double>>& block, const long double* values, int rows, int cols,
                     long double tol, const char* what) {
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j)
      EXPECT_NEAR(block[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)], values[i * cols + j], tol)
          << what << " (" << i + 1 << ", " << j + 1 << ")";
}

// Largest deviation of the columns of the square block from orthonormal
// (rows = false), or of its rows (rows = true).
double OrthogonalityError(const std::vector<std::vector<double>>& q, bool rows) {
  const std::size_t n = q.size();
  double worst = 0;
  for (std::size_t a = 0; a < n; ++a)
    for (std::size_t b = 0; b < n; ++b) {
      double dot = 0;
      for (std::size_t i = 0; i < n; ++i) dot += rows ? q[a][i] * q[b][i] : q[i][a] * q[i][b];
      worst = std::max(worst, std::fabs(dot - (a == b ? 1 : 0)));
    }
  return worst;
}

// The process's resident memory now and at its peak, in bytes (0 when
// /proc/self/status cannot be read).
struct Resident {
  long long now = 0, peak = 0;
};
Resident ReadResident() {
  Resident r;
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    long long kb = 0;
    if (key == "VmRSS:" && status >> kb) r.now = kb * 1024;
    if (key == "VmHWM:" && status >> kb) r.peak = kb * 1024;
  }
  return r;
}

TEST_F(DecompositionCommandsTest, ShapeRulesRefuseBeforeComputing) {
  struct Case {
    const char* item;
    std::vector<std::vector<std::string>> block;
    std::string_view message;
  };
  const std::vector<std::vector<std::string>> one = {{"7"}};
  const std::vector<std::vector<std::string>> wide = {{"1", "2", "3"}, {"4", "5", "6"}};
  const std::vector<std::vector<std::string>> unsymmetric = {{"1", "2"}, {"3", "4"}};
  const std::vector<Case> cases = {
      {"JZFJ1", one, kNoSelectionMessage},
      {"JZFJ2", one, kNoSelectionMessage},
      {"JZFJ3", one, kNoSelectionMessage},
      {"JZFJ4", one, kNoSelectionMessage},
      {"JZFJ5", one, kNoSelectionMessage},
      {"JZFJ6", one, kNoSelectionMessage},
      {"JZFJ7", one, kNoSelectionMessage},
      {"JZFJ8", one, kNoSelectionMessage},
      {"JZFJ9", one, kNoSelectionMessage},
      {"JZFJ10", one, kNoSelectionMessage},
      {"JZFJ11", one, kNoSelectionMessage},
      {"JZFJ5", wide, kDecompositionNotSquareMessage},
      {"JZFJ6", wide, kDecompositionNotSquareMessage},
      {"JZFJ8", wide, kDecompositionNotSquareMessage},
      {"JZFJ9", wide, kDecompositionNotSquareMessage},
      {"JZFJ10", wide, kDecompositionNotSquareMessage},
      {"JZFJ11", wide, kDecompositionNotSquareMessage},
      {"JZFJ8", unsymmetric, kNotSymmetricMessage},
      {"JZFJ10", unsymmetric, kNotSymmetricMessage},
  };
  for (const Case& c : cases) {
    Select(2, 2, c.block);
    wb_.Status().Set(1, "earlier");
    ExpectMessageOnly(c.item, c.message);
    EXPECT_EQ("earlier", wb_.Status().Text(1)) << c.item;
  }
}

TEST_F(DecompositionCommandsTest, CellThatIsNotANumberEndsTheCommand) {
  for (const char* item : {"JZFJ1", "JZFJ2", "JZFJ3", "JZFJ4", "JZFJ5", "JZFJ6", "JZFJ7", "JZFJ8", "JZFJ9",
                           "JZFJ10", "JZFJ11"}) {
    Select(1, 1, {{"1", "abc"}, {"abc", "4"}});
    ui_.ExpectError(InvalidFloatMessage("abc"));
    RunWithoutReport(item, false);
  }
}

TEST_F(DecompositionCommandsTest, QrReportAndWideBlock) {
  Select(3, 2, {{"3"}, {"4"}});
  const ResultReport& r = RunReport("JZFJ1");
  ExpectSize(r, 9, 5);
  ExpectCells(r, {{1, 1, "方阵分解"},
                  {2, 1, "2026-12-17"},
                  {1, 2, "原矩阵"},
                  {2, 2, "X1"},
                  {3, 2, "X2"},
                  {4, 2, ""},
                  {1, 5, "分解矩阵"}});
  EXPECT_EQ("矩阵QR分解", wb_.Status().Text(1));
  // Q is orthogonal and its first column times R reproduces the input.
  const double r11 = Number(r, 2, 6);
  EXPECT_DOUBLE_EQ(5, std::fabs(r11));
  EXPECT_NEAR(3, Number(r, 2, 3) * r11, 1e-9);
  EXPECT_NEAR(4, Number(r, 2, 4) * r11, 1e-9);
  EXPECT_NEAR(0, Number(r, 2, 3) * Number(r, 3, 3) + Number(r, 2, 4) * Number(r, 3, 4), 1e-4);

  Select(1, 1, {{"1", "2", "3"}, {"4", "5", "6"}});
  ExpectMessageOnly("JZFJ1", kDecompositionNoSolution);
}

TEST_F(DecompositionCommandsTest, SingularValuesSortedAndProductReproducesInput) {
  Select(1, 1, {{"1", "0"}, {"0", "3"}});
  const ResultReport& r = RunReport("JZFJ2");
  ExpectSize(r, 16, 5);
  ExpectCells(r, {{1, 1, "矩阵的奇异值分解"},
                  {1, 2, "左奇异向量矩阵"},
                  {2, 2, "X1"},
                  {3, 2, "X2"},
                  {1, 5, "右奇异向量矩阵"},
                  {1, 8, "奇异值矩阵"},
                  {2, 9, "3"},
                  {3, 9, "0"},
                  {2, 10, "0"},
                  {3, 10, "1"},
                  {1, 11, "原矩阵"},
                  {2, 12, ""},
                  {2, 13, "1"},
                  {3, 13, "0"},
                  {2, 14, "0"},
                  {3, 14, "3"}});

  // A rectangular block: the last block still reproduces it.
  Select(1, 1, {{"1", "2", "3"}, {"4", "5", "6"}});
  const ResultReport& w = RunReport("JZFJ2");
  ExpectSize(w, 17, 6);
  ExpectCells(w, {{1, 12, "原矩阵"},
                  {2, 14, "1"},
                  {3, 14, "2"},
                  {4, 14, "3"},
                  {2, 15, "4"},
                  {3, 15, "5"},
                  {4, 15, "6"}});
}

TEST_F(DecompositionCommandsTest, PseudoInverseAndItsInverse) {
  Select(1, 1, {{"1", "2", "3"}, {"4", "5", "6"}});
  const ResultReport& r = RunReport("JZFJ3");
  ExpectSize(r, 10, 6);
  ExpectCells(r, {{1, 1, "矩阵的广义逆A+"},
                  {1, 2, "广义逆A+"},
                  {1, 6, "原矩阵"},
                  {2, 7, "1"},
                  {3, 7, "2"},
                  {4, 7, "3"},
                  {2, 8, "4"},
                  {3, 8, "5"},
                  {4, 8, "6"}});
  // A+ is 3 x 2: its first row is (-17, 8) / 18.
  EXPECT_NEAR(-17.0 / 18, Number(r, 2, 3), 1e-4);
  EXPECT_NEAR(8.0 / 18, Number(r, 3, 3), 1e-4);
  EXPECT_NE("", r.Cell(3, 5));
  EXPECT_EQ("", r.Cell(4, 3));
}

TEST_F(DecompositionCommandsTest, GeneralizedInverseRightLeftOrNone) {
  Select(1, 1, {{"1", "0", "0"}, {"0", "1", "0"}});
  const ResultReport& right = RunReport("JZFJ4");
  ExpectSize(right, 7, 5);
  ExpectCells(right, {{1, 1, "矩阵的广义逆A-"},
                      {1, 2, "逆矩阵"},
                      {2, 2, "X1"},
                      {3, 2, "X2"},
                      {4, 2, ""},
                      {1, 3, "1"},
                      {2, 3, "1"},
                      {3, 3, "0"},
                      {2, 4, "0"},
                      {3, 4, "1"},
                      {2, 5, "0"},
                      {3, 5, "0"}});

  Select(1, 1, {{"1", "0"}, {"0", "1"}, {"0", "0"}});
  const ResultReport& left = RunReport("JZFJ4");
  ExpectSize(left, 6, 6);
  ExpectCells(left,
              {{1, 3, "1"}, {2, 3, "1"}, {3, 3, "0"}, {4, 3, "0"}, {2, 4, "0"}, {3, 4, "1"}, {4, 4, "0"}});

  // Neither product can be inverted: only the headings, no message.
  Select(1, 1, {{"1", "1"}, {"1", "1"}});
  const ResultReport& none = RunReport("JZFJ4");
  ExpectCells(none, {{1, 2, "逆矩阵"}, {2, 2, "X1"}, {1, 3, ""}, {2, 3, ""}});
}

TEST_F(DecompositionCommandsTest, EigenvaluesComplexSymmetricOrFailed) {
  Select(1, 1, {{"0", "-1"}, {"1", "0"}});
  const ResultReport& c = RunReport("JZFJ5");
  ExpectSize(c, 10, 7);
  ExpectCells(c, {{1, 1, "矩阵的特征值"},
                  {1, 2, "特征值"},
                  {2, 2, "实数部"},
                  {3, 2, "虚数部"},
                  {1, 3, ""},
                  {2, 3, "0"},
                  {2, 4, "0"},
                  {1, 5, "赫申伯格矩阵"}});
  EXPECT_EQ(0, Number(c, 3, 3) + Number(c, 3, 4));
  EXPECT_EQ(1, std::fabs(Number(c, 3, 3)));
  // A 2 x 2 matrix is already in Hessenberg form.
  ExpectCells(c, {{2, 6, "0"}, {3, 6, "-1"}, {2, 7, "1"}, {3, 7, "0"}});

  Select(1, 1, {{"2", "1"}, {"1", "2"}});
  const ResultReport& s = RunReport("JZFJ5");
  ExpectSize(s, 10, 7);
  ExpectCells(s, {{1, 3, "X1"},
                  {2, 3, "3"},
                  {1, 4, "X2"},
                  {2, 4, "1"},
                  {3, 3, ""},
                  {1, 5, "特征向量矩阵"},
                  {2, 5, "X1"},
                  {3, 5, "X2"}});
  EXPECT_NEAR(0.7071, std::fabs(Number(s, 2, 6)), 1e-9);
  EXPECT_NEAR(Number(s, 2, 6), Number(s, 2, 7), 1e-9);  // (1, 1) belongs to 3

  Select(1, 1, {{"1", "1"}, {"0", "2"}});
  ExpectMessageOnly("JZFJ5", kEigenFailedMessage);
}

TEST_F(DecompositionCommandsTest, EigenvaluesOfSmallDataAndCyclicMatrices) {
  // Small symmetric data is rotated like any other: 1e-10 and 3e-10.
  Select(1, 1, {{"2e-10", "1e-10"}, {"1e-10", "2e-10"}});
  const ResultReport& s = RunReport("JZFJ8");
  EXPECT_NEAR(4e-10, Number(s, 2, 3) + Number(s, 2, 4), 1e-24);
  EXPECT_NEAR(3e-20, Number(s, 2, 3) * Number(s, 2, 4), 1e-34);
  EXPECT_NEAR(0.7071, std::fabs(Number(s, 2, 6)), 1e-9);  // not the identity

  // Cyclic permutations: their eigenvalues are the roots of unity.
  Select(1, 1, {{"0", "0", "1"}, {"1", "0", "0"}, {"0", "1", "0"}});
  const ResultReport& c3 = RunReport("JZFJ5");
  ExpectCells(c3, {{1, 1, "矩阵的特征值"}, {2, 2, "实数部"}});
  double re = 0, im = 0;
  for (int i = 3; i <= 5; ++i) {
    re += Number(c3, 2, i);
    im += std::fabs(Number(c3, 3, i));
  }
  EXPECT_NEAR(0, re, 1e-12);
  EXPECT_NEAR(std::sqrt(3.0), im, 1e-4);

  Select(1, 1,
         {{"0", "0", "0", "0", "1"},
          {"1", "0", "0", "0", "0"},
          {"0", "1", "0", "0", "0"},
          {"0", "0", "1", "0", "0"},
          {"0", "0", "0", "1", "0"}});
  const ResultReport& c5 = RunReport("JZFJ5");
  ExpectCells(c5, {{1, 1, "矩阵的特征值"}, {2, 2, "实数部"}});
  int ones = 0;
  for (int i = 3; i <= 7; ++i) ones += c5.Cell(2, i) == "1" && c5.Cell(3, i) == "0";
  EXPECT_EQ(1, ones);
}

TEST_F(DecompositionCommandsTest, SymmetricEigenvectorsSatisfyTheirEquation) {
  const double a[3][3] = {{4, 1, 2}, {1, 3, 0}, {2, 0, 5}};
  Select(1, 1, {{"4", "1", "2"}, {"1", "3", "0"}, {"2", "0", "5"}});
  wb_.DecimalPlaces = 12;
  const ResultReport& r = RunReport("JZFJ8");
  ExpectSize(r, 12, 8);
  EXPECT_EQ("对称矩阵特征值", wb_.Status().Text(1));
  double sum = 0;
  for (int j = 0; j < 3; ++j) {
    const double lambda = Number(r, 2, j + 3);
    sum += lambda;
    for (int i = 0; i < 3; ++i) {
      double av = 0;
      for (int k = 0; k < 3; ++k) av += a[i][k] * Number(r, j + 2, k + 7);
      EXPECT_NEAR(lambda * Number(r, j + 2, i + 7), av, 1e-8) << "eigenvector " << j + 1;
    }
  }
  EXPECT_NEAR(12, sum, 1e-9);
}

// Symmetric matrices whose eigenvalues span many orders of magnitude: both
// eigenvalue commands show each one to the accuracy the entries determine
// (eigen_hard_inputs.h), with its eigenvector beside it.
TEST_F(DecompositionCommandsTest, SymmetricEigenvaluesSpanningManyOrders) {
  for (const char* item : {"JZFJ8", "JZFJ5"})
    for (const auto& c : fixtures::eigen_hard::SymmetricCases()) {
      SCOPED_TRACE(item);
      SCOPED_TRACE(c.name);
      const int n = static_cast<int>(c.cells.size());
      Select(1, 1, c.cells);
      wb_.DecimalPlaces = 15;  // 15 significant digits, at most 15 decimals
      const ResultReport& r = RunReport(item);
      ASSERT_EQ("特征向量矩阵", r.Cell(1, n + 3));
      // Report rows in ascending order of their eigenvalue.
      std::vector<int> order(n);
      std::iota(order.begin(), order.end(), 0);
      std::sort(order.begin(), order.end(), [&](int x, int y) { return Number(r, 2, x + 3) < Number(r, 2, y + 3); });
      for (int i = 0; i < n; ++i) {
        const int j = order[i];
        const double want = std::strtod(c.values[i].c_str(), nullptr);
        EXPECT_NEAR(want, Number(r, 2, j + 3), c.tols[i] * std::fabs(want) + ShownRounding(want)) << i;
        double big = 0;
        for (int k = 0; k < n; ++k)
          if (std::fabs(Number(r, j + 2, n + 4 + k)) > std::fabs(big)) big = Number(r, j + 2, n + 4 + k);
        for (int k = 0; k < n; ++k) {
          const double component = std::strtod(c.vectors[i][k].c_str(), nullptr);
          EXPECT_NEAR(component, std::copysign(1.0, big) * Number(r, j + 2, n + 4 + k),
                      c.tols[i] + ShownRounding(component))
              << i << "," << k;
        }
      }
    }
}

TEST_F(DecompositionCommandsTest, SmallEigenvaluesAsShownByDefault) {
  // diag(1e6, [[2e-4, 1e-4], [1e-4, 2e-4]]): 1e-4 and 3e-4 with their own
  // vectors, not the diagonal 2e-4 twice with those of the identity.
  Select(1, 1, {{"1e6", "0", "0"}, {"0", "2e-4", "1e-4"}, {"0", "1e-4", "2e-4"}});
  const ResultReport& r = RunReport("JZFJ8");
  ExpectCells(r, {{2, 3, "1000000"},
                  {2, 4, "0.0003"},
                  {2, 5, "0.0001"},
                  {2, 7, "1"},
                  {3, 7, "0"},
                  {4, 7, "0"},
                  {2, 8, "0"},
                  {3, 8, "0.7071"},
                  {4, 8, "-0.7071"},
                  {2, 9, "0"},
                  {3, 9, "0.7071"},
                  {4, 9, "0.7071"}});

  // The Hilbert matrix of order 12 as its shortest texts: its four smallest
  // eigenvalues at the default decimals.
  const auto& hilbert = fixtures::eigen_hard::SymmetricCases()[1];
  ASSERT_EQ(std::string("Hilbert 12"), hilbert.name);
  Select(1, 1, hilbert.cells);
  const ResultReport& h = RunReport("JZFJ8");
  std::vector<std::string> shown;
  for (int i = 3; i <= 14; ++i) shown.push_back(h.Cell(2, i));
  std::sort(shown.begin(), shown.end(),
            [](const std::string& x, const std::string& y) { return std::stod(x) < std::stod(y); });
  EXPECT_EQ((std::vector<std::string>{"1.158E-16", "2.6494E-14", "3.1113E-12", "2.252E-10"}),
            std::vector<std::string>(shown.begin(), shown.begin() + 4));
}

// Companion matrices: the roots at 15 decimals are the integers themselves,
// not 3.99999992130813 and 5.00000007869187; with only real roots the
// matrix, not symmetric, still gets "求解失败！".
TEST_F(DecompositionCommandsTest, CompanionMatrixEigenvaluesAtFifteenDecimals) {
  const auto& cases = fixtures::eigen_hard::CompanionCases();
  Select(1, 1, cases[1].cells);  // (x-1)...(x-5)(x^2+1)
  wb_.DecimalPlaces = 15;
  const ResultReport& r = RunReport("JZFJ5");
  ExpectCells(r, {{1, 10, "赫申伯格矩阵"}});
  std::vector<std::string> real;
  for (int i = 3; i <= 9; ++i)
    if (r.Cell(3, i) == "0") {
      real.push_back(r.Cell(2, i));
    } else {  // the pair of +-i, real part rounding noise
      EXPECT_EQ("1", r.Cell(3, i).substr(r.Cell(3, i)[0] == '-'));
      EXPECT_LT(std::fabs(Number(r, 2, i)), 1e-18);
    }
  std::sort(real.begin(), real.end());
  EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "4", "5"}), real);

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.cells.size());
    Select(1, 1, c.cells);
    if (std::all_of(c.im.begin(), c.im.end(), [](const std::string& t) { return t == "0"; })) {
      ExpectMessageOnly("JZFJ5", kEigenFailedMessage);
      continue;
    }
    const ResultReport& g = RunReport("JZFJ5");
    std::vector<std::pair<double, double>> got;
    for (int i = 3; i <= n + 2; ++i) got.push_back({Number(g, 2, i), Number(g, 3, i)});
    std::sort(got.begin(), got.end(), [](auto x, auto y) {
      if (std::fabs(x.first - y.first) > 1e-9) return x.first < y.first;
      return x.second < y.second;
    });
    for (int i = 0; i < n; ++i) {
      const double re = std::strtod(c.re[i].c_str(), nullptr), im = std::strtod(c.im[i].c_str(), nullptr);
      const double tol = c.tol * std::hypot(re, im);
      EXPECT_NEAR(re, got[i].first, tol + ShownRounding(re)) << i;
      EXPECT_NEAR(im, got[i].second, tol + ShownRounding(im)) << i;
    }
  }
}

TEST_F(DecompositionCommandsTest, LuFactorsAndZeroPivot) {
  Select(1, 1, {{"4", "3"}, {"6", "3"}});
  const ResultReport& r = RunReport("JZFJ6");
  ExpectSize(r, 10, 5);
  ExpectCells(r, {{1, 1, "方阵三角分解"},
                  {1, 2, "下三角矩阵"},
                  {2, 2, "X1"},
                  {3, 2, "X2"},
                  {2, 3, "1"},
                  {3, 3, "0"},
                  {2, 4, "1.5"},
                  {3, 4, "1"},
                  {1, 5, "上三角矩阵"},
                  {2, 6, "4"},
                  {3, 6, "3"},
                  {2, 7, "0"},
                  {3, 7, "-1.5"}});

  Select(1, 1, {{"0", "1"}, {"1", "0"}});
  ExpectMessageOnly("JZFJ6", kDecompositionNoSolution);
}

TEST_F(DecompositionCommandsTest, TraceAndNorms) {
  Select(1, 1, {{"1", "2"}, {"3", "4"}, {"0", "0"}});
  const ResultReport& r = RunReport("JZFJ7");
  ExpectSize(r, 7, 4);
  ExpectCells(r, {{1, 1, "矩阵迹和范数"},
                  {1, 2, "矩阵迹"},
                  {2, 2, "5"},
                  {1, 3, "矩阵迹AtA"},
                  {2, 3, "30"},
                  {1, 4, "范数norm"},
                  {2, 4, "5.4772"},
                  {1, 5, "欧氏范数"},
                  {2, 5, "5.465"}});
}

TEST_F(DecompositionCommandsTest, HessenbergAndTridiagonalForms) {
  Select(1, 1, {{"1.5", "2", "3"}, {"4", "5", "6"}, {"7", "8", "10"}});
  const ResultReport& h = RunReport("JZFJ9");
  ExpectSize(h, 12, 8);
  ExpectCells(h, {{1, 1, "化一般矩阵为赫申伯格矩阵"},
                  {1, 2, "原矩阵"},
                  {4, 2, "X3"},
                  {2, 3, "1.5"},
                  {4, 5, "10"},
                  {1, 6, "赫申伯格矩阵"},
                  {2, 9, "0"}});
  // Similar matrices share the trace.
  EXPECT_NEAR(16.5, Number(h, 2, 7) + Number(h, 3, 8) + Number(h, 4, 9), 1e-3);

  Select(1, 1, {{"4", "1", "2"}, {"1", "3", "0"}, {"2", "0", "5"}});
  const ResultReport& t = RunReport("JZFJ10");
  ExpectSize(t, 11, 6);
  ExpectCells(t, {{1, 1, "化对称矩阵为对称三对角矩阵"},
                  {1, 2, "原矩阵"},
                  {2, 3, "4"},
                  {1, 6, "对称三对角矩阵"},
                  {4, 7, "0"},
                  {2, 9, "0"}});
  EXPECT_EQ(t.Cell(3, 7), t.Cell(2, 8));
  EXPECT_NEAR(12, Number(t, 2, 7) + Number(t, 3, 8) + Number(t, 4, 9), 1e-3);
}

TEST_F(DecompositionCommandsTest, SimilarMatrixKeepsIdentityAndTrace) {
  Select(1, 1, {{"1", "0"}, {"0", "1"}});
  const ResultReport& r = RunReport("JZFJ11");
  ExpectSize(r, 10, 6);
  ExpectCells(r, {{1, 1, "相似矩阵"},
                  {1, 2, "原矩阵"},
                  {2, 2, ""},
                  {3, 2, "X1"},
                  {4, 2, "X2"},
                  {3, 3, "1"},
                  {4, 3, "0"},
                  {1, 6, "相似矩阵"},
                  {3, 6, "X1"},
                  {3, 7, "1"},
                  {4, 7, "0"},
                  {3, 8, "0"},
                  {4, 8, "1"}});

  Select(1, 1, {{"2", "1", "0"}, {"0", "3", "1"}, {"1", "0", "4"}});
  wb_.DecimalPlaces = 12;
  const ResultReport& g = RunReport("JZFJ11");
  EXPECT_NEAR(9, Number(g, 3, 8) + Number(g, 4, 9) + Number(g, 5, 10), 1e-6);
}

TEST_F(DecompositionCommandsTest, MagicSquareOrders) {
  ui_.ExpectInput(std::string(kMagicCaption), std::string(kMagicPrompt), "3", "3");
  const ResultReport& r = RunReport("JZFJ12");
  ExpectSize(r, 6, 4);
  ExpectCells(r, {{0, 0, "0"},
                  {1, 0, "1"},
                  {3, 0, "3"},
                  {0, 3, "3"},
                  {1, 1, "8"},
                  {2, 1, "1"},
                  {3, 1, "6"},
                  {1, 2, "3"},
                  {2, 2, "5"},
                  {3, 2, "7"},
                  {1, 3, "4"},
                  {2, 3, "9"},
                  {3, 3, "2"},
                  {1, 4, "单项和"},
                  {2, 4, "15"},
                  {1, 5, "总数"},
                  {2, 5, "45"}});
  EXPECT_EQ("生成魔方矩阵", wb_.Status().Text(1));

  // Cancel takes the default; an empty text and orders below 2 give the 1 x 1 square.
  ui_.ExpectInput(std::string(kMagicCaption), std::string(kMagicPrompt), "3", std::nullopt);
  ExpectCells(RunReport("JZFJ12"), {{2, 4, "15"}});
  for (const char* answer : {"", "-5", "1"}) {
    ui_.ExpectInput(std::string(kMagicCaption), std::string(kMagicPrompt), "3", answer);
    const ResultReport& one = RunReport("JZFJ12");
    ExpectCells(one, {{1, 1, "1"}, {1, 2, "单项和"}, {2, 2, "1"}, {1, 3, "总数"}, {2, 3, "1"}});
  }

  // Even orders would leave cells of the square empty; huge ones cannot be held.
  for (const char* answer : {"4", "1001"}) {
    ui_.ExpectInput(std::string(kMagicCaption), std::string(kMagicPrompt), "3", answer);
    ExpectMessageOnly("JZFJ12", kMagicOrderMessage);
  }
  ui_.ExpectInput(std::string(kMagicCaption), std::string(kMagicPrompt), "3", "2.5");
  ui_.ExpectError(InvalidIntegerMessage("2.5"));
  RunWithoutReport("JZFJ12", false);
}


// Tall and wide blocks, graded and column-scaled ones: the factors against
// mpmath. U is the whole orthogonal m x m factor, its columns beyond n
// completing the basis.
TEST_F(DecompositionCommandsTest, SingularValueDecompositionOfTallAndWideBlocks) {
  wb_.DecimalPlaces = 15;
  for (const decomposition_reference::Case& c : decomposition_reference::kCases) {
    SCOPED_TRACE(c.name);
    Select(c);
    const int m = c.m, n = c.n, q = std::min(m, n);
    const ResultReport& r = RunReport("JZFJ2");
    ExpectSize(r, 3 * m + n + 8, std::max(m, n) + 3);
    const long double s1 = c.singular[0];
    const auto u = Block(r, 2, 3, m, m);
    const auto v = Block(r, 2, m + 4, n, n);
    const auto s = Block(r, 2, m + n + 5, m, n);
    const auto b = Block(r, 2, 2 * m + n + 7, m, n);
    EXPECT_LT(OrthogonalityError(u, false), 1e-13);
    EXPECT_LT(OrthogonalityError(v, true), 1e-13);
    for (int i = 0; i < m; ++i)
      for (int j = 0; j < n; ++j) {
        const long double expected = i == j && i < q ? c.singular[i] : 0;
        EXPECT_NEAR(s[i][j], expected, 1e-14L * s1) << "S (" << i + 1 << ", " << j + 1 << ")";
        EXPECT_NEAR(b[i][j], std::stold(c.cells[i * n + j]), 1e-14L * s1) << "B (" << i + 1 << ", " << j + 1 << ")";
      }
    // The columns that are determined up to sign.
    for (int j = 0; j < c.unique_cols; ++j) {
      int big = 0;  // the reference's largest element of the column decides the sign
      for (int i = 1; i < m; ++i)
        if (std::fabs(c.u[i * m + j]) > std::fabs(c.u[big * m + j])) big = i;
      const double sign = u[big][j] < 0 ? -1 : 1;
      for (int i = 0; i < m; ++i) EXPECT_NEAR(sign * u[i][j], c.u[i * m + j], 1e-12L) << "U (" << i + 1 << ", " << j + 1 << ")";
    }
  }
}

TEST_F(DecompositionCommandsTest, PseudoInverseOfTallAndWideBlocks) {
  wb_.DecimalPlaces = 15;
  for (const decomposition_reference::Case& c : decomposition_reference::kCases) {
    SCOPED_TRACE(c.name);
    Select(c);
    const int m = c.m, n = c.n;
    const ResultReport& r = RunReport("JZFJ3");
    ExpectSize(r, m + n + 5, std::max(m, n) + 3);
    ExpectBlockNear(Block(r, 2, 3, n, m), c.pinv, n, m, 1e-12L * Largest(c.pinv, m * n), "A+");
    // The inverse of the inverse is the block again, to within the condition
    // of the inverted singular values times the working precision.
    const long double condition = c.singular[0] / c.singular[c.rank - 1];
    const long double tol = std::max(1e-14L, 100 * condition * LDBL_EPSILON) * c.singular[0];
    const auto back = Block(r, 2, n + 4, m, n);
    for (int i = 0; i < m; ++i)
      for (int j = 0; j < n; ++j)
        EXPECT_NEAR(back[i][j], std::stold(c.cells[i * n + j]), tol) << i + 1 << ", " << j + 1;
  }
}

// The right inverse where the rank is m, else the left inverse where it is n
// (both the Moore-Penrose inverse then), else the headings alone: decided on
// the rank the pseudo-inverse counts and computed in extended precision, so
// a condition of 1e7 neither costs digits nor refuses the inverse.
TEST_F(DecompositionCommandsTest, GeneralizedInverseOfTallAndWideBlocks) {
  wb_.DecimalPlaces = 15;
  for (const decomposition_reference::Case& c : decomposition_reference::kCases) {
    SCOPED_TRACE(c.name);
    Select(c);
    const int m = c.m, n = c.n;
    const ResultReport& r = RunReport("JZFJ4");
    ExpectSize(r, n + 4, m + 3);
    if (c.rank != m && c.rank != n) {
      ExpectCells(r, {{1, 2, "逆矩阵"}, {2, 2, "X1"}, {1, 3, ""}, {2, 3, ""}, {2, 4, ""}});
      continue;
    }
    EXPECT_EQ("1", r.Cell(1, 3));
    ExpectBlockNear(Block(r, 2, 3, n, m), c.pinv, n, m, 1e-12L * Largest(c.pinv, m * n), "A-");
  }
}

TEST_F(DecompositionCommandsTest, TraceAndNormsOfTallAndWideBlocks) {
  wb_.DecimalPlaces = 15;
  for (const decomposition_reference::Case& c : decomposition_reference::kCases) {
    SCOPED_TRACE(c.name);
    Select(c);
    const ResultReport& r = RunReport("JZFJ7");
    ExpectSize(r, 7, 4);
    EXPECT_NEAR(Number(r, 2, 2), c.trace, 1e-14L * c.norm_f);
    EXPECT_NEAR(Number(r, 2, 3), c.trace_ata, 1e-14L * c.trace_ata);
    EXPECT_NEAR(Number(r, 2, 4), c.norm_f, 1e-14L * c.norm_f);
    EXPECT_NEAR(Number(r, 2, 5), c.norm_2, 1e-14L * c.norm_2);
  }
}

// A tall or wide block costs memory in proportion to the block and to what
// the report shows, never max(m, n) squared; a report too large for the
// result grid (the m x m factors of QR and of the singular value
// decomposition) is refused with a message before anything is computed.
TEST_F(DecompositionCommandsTest, TallAndWideBlocksTakeMemoryInProportionToTheBlock) {
  for (const int m : {6000, 20000})
    for (const bool tall : {true, false}) {
      SCOPED_TRACE(::testing::Message() << m << (tall ? " x 2" : " x 2, transposed"));
      doc_.Clear();
      doc_.Resize(tall ? 4 : m + 2, tall ? m + 2 : 4);
      for (int i = 1; i <= m; ++i) {
        const std::string first = std::to_string(i % 97 + 1), second = std::to_string((i * 7) % 89 - 44);
        doc_.SetCell(tall ? 1 : i, tall ? i : 1, first);
        doc_.SetCell(tall ? 2 : i, tall ? i : 2, second);
      }
      readings_.rect = tall ? GridRect{1, 1, 3, m + 1} : GridRect{1, 1, m + 1, 3};
      for (const char* item : {"JZFJ3", "JZFJ4", "JZFJ7"}) {
        SCOPED_TRACE(item);
        // Start the peak afresh (where the system lets a process do so, an
        // earlier peak would count against the command).
        std::ofstream("/proc/self/clear_refs") << "5";
        const Resident before = ReadResident();
        const ResultReport& r = RunReport(item);
        const Resident after = ReadResident();
        ASSERT_GT(before.now, 0);
        // A few MB at 6000 and about 15 MB at 20000 (more under a sanitizer,
        // which holds freed memory a while); max(m, n)^2 doubles would be
        // 288 MB and 3.2 GB.
        const long long squared = 8LL * m * m;
        EXPECT_LT(after.peak - before.now, squared / 8) << "peak growth " << after.peak - before.now;
        EXPECT_NE("", r.Cell(2, 3));
      }
      wb_.Status().Set(1, "earlier");
      ExpectMessageOnly("JZFJ2", kDecompositionTooLargeMessage);
      EXPECT_EQ("earlier", wb_.Status().Text(1));
      if (tall) {
        ExpectMessageOnly("JZFJ1", kDecompositionTooLargeMessage);
        EXPECT_EQ("earlier", wb_.Status().Text(1));
      } else {
        ExpectMessageOnly("JZFJ1", kDecompositionNoSolution);  // more columns than rows
      }
    }
}

}  // namespace
}  // namespace numora
