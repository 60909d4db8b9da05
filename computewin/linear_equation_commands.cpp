#include "computewin/linear_equation_commands.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/numeric/matrix_decompositions.h"
#include "analysis/numeric/matrix_kernels.h"
#include "computewin/numeric/least_squares.h"
#include "computewin/numeric/linear_solvers.h"
#include "computewin/numeric/refined_solve.h"
#include "computewin/task_bench.h"
#include "computewin/task_command_steps.h"
#include "platform/grid_document.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

constexpr std::string_view kEquationsTitle = "解线性方程组";

// The frame's empty-grid check.
bool HasData(const TaskBench& tb) {
  if (tb.DataRows() >= 0 || tb.DataCols() >= 0) return true;
  Ui().ShowMessage(kNoDataMessage);
  return false;
}

// As many unknowns as equations: the constants column follows R coefficients.
bool IsSquareSystem(int rows, int cols) {
  if (cols == rows + 1) return true;
  Ui().ShowMessage(kUnknownsNotEquationsMessage);
  return false;
}

// Title, the row of variable names and the constants heading, and the
// equation labels; the caller fills the equations' cells.
ResultReport& NewEquationTable(TaskBench& tb, int rows, int cols, int col_count) {
  ResultReport& r = tb.NewResultReport(rows + 4, col_count, kEquationsTitle);
  r.Set(1, 2, "变量");
  for (int j = 1; j < cols; ++j) r.Set(j + 1, 2, Numbered("X", j));
  r.Set(cols + 1, 2, "常数项");
  for (int i = 1; i <= rows; ++i) r.Set(1, i + 2, Numbered("方程", i));
  r.Set(1, rows + 3, "结果 ");
  return r;
}

// False, after its message, when the answer x[1..C-1] found for the system
// cannot be shown as its solution: an equation fails, or a square system is
// so ill-conditioned that x is not its solution to the digits shown
// (SolutionTrusted). The message sends the user to the solver for
// ill-conditioned systems.
template <class Vector>
bool Trusted(int rows, int cols, const arrays& system, const Vector& x) {
  if (SolutionTrusted(rows, cols, system, x)) return true;
  Ui().ShowMessage(kTryIllConditionedMessage);
  return false;
}

// The message for a square system a reduction found singular to its
// tolerance: the system has no solution unless it is regular to working
// precision, and then it is only ill-conditioned.
std::string_view SingularSystemMessage(int rows, int cols, const arrays& system) {
  if (cols != rows + 1) return kEquationsNoSolutionMessage;
  std::vector<long double> b(static_cast<std::size_t>(rows) + 1), x;
  for (int i = 1; i <= rows; ++i) b[i] = system[i][cols];
  return SolveRefined(rows, system, b, x, 1e-12L) ? kTryIllConditionedMessage : kEquationsNoSolutionMessage;
}

// The equation table with the system as entered and the solution x[1..C-1].
template <class Matrix, class Vector>
void ReportEquations(TaskBench& tb, int rows, int cols, const Matrix& system, const Vector& x) {
  ResultReport& r = NewEquationTable(tb, rows, cols, cols + 2);
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) r.SetValue(j + 1, i + 2, static_cast<long double>(system[i][j]));
  for (int j = 1; j < cols; ++j) r.SetValue(j + 1, rows + 3, static_cast<long double>(x[j]));
  tb.ShowResultReport();
}

}  // namespace

void FZQJ1Click(TaskBench& tb) {
  const int rows = tb.DataRows(), cols = tb.DataCols();
  if (!HasData(tb) || !IsSquareSystem(rows, cols)) return;
  const arrays a = tb.ReadMatrix();
  arraysd x(rows + 2);
  tb.BeginComputing("FZQJ1");
  GaussJordanSolve(rows, a, x);
  tb.EndComputing();
  if (x[0] > 1e10f) {
    Ui().ShowMessage(kTryIncompleteMessage);
    return;
  }
  if (!Trusted(rows, cols, a, x)) return;
  ReportEquations(tb, rows, cols, a, x);
}

void FZQJ2Click(TaskBench& tb) {
  const int rows = tb.DataRows(), cols = tb.DataCols();
  if (!HasData(tb)) return;
  if (rows >= cols) {
    Ui().ShowMessage(kMoreEquationsMessage);
    return;
  }
  const arrays a = tb.ReadMatrix();
  arraysd x(cols + 2);
  tb.BeginComputing("FZQJ2");
  EchelonSolve(rows, cols, a, x);
  tb.EndComputing();
  if (x[0] > 1) {
    Ui().ShowMessage(kEquationsNoSolutionMessage);
    return;
  }
  if (!Trusted(rows, cols, a, x)) return;
  ReportEquations(tb, rows, cols, a, x);
}

// The matrices hold just the system: a tall system needs no square work
// space, the solver applies its reflections to the constants directly.
void FZQJ3Click(TaskBench& tb) {
  const int rows = tb.DataRows(), cols = tb.DataCols();
  if (!HasData(tb)) return;
  const int n = cols - 1;
  arrayss a = tb.ReadMatrixExt();
  arraydd b(std::max(rows, n) + 2);
  for (int i = 1; i <= rows; ++i) b[i] = a[i][cols];
  arrayss q;
  tb.BeginComputing("FZQJ3");
  const int result = LeastSquaresSolve(rows, n, a, q, b);
  tb.EndComputing();
  if (result <= 0) {
    Ui().ShowMessage(kEquationsNoSolutionMessage);
    return;
  }
  ResultReport& r = NewEquationTable(tb, rows, cols, n + 4);
  const GridDocument& grid = tb.Document();
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) r.Set(j + 1, i + 2, grid.Cell(j, i));
  for (int j = 1; j <= n; ++j) r.SetValue(j + 1, rows + 3, b[j]);
  tb.ShowResultReport();
}

// x = A+ b through the Moore-Penrose inverse, and A x to compare with b.
void FZQJ4Click(TaskBench& tb) {
  const int rows = tb.DataRows(), cols = tb.DataCols();
  if (rows < 0 && cols < 0) return;
  const int side = std::max(rows, cols);
  const int n = cols - 1;
  tb.BeginComputing("FZQJ4");
  arrayss a = tb.ReadMatrixExt();
  arrayss b(rows + 2, 3);
  for (int i = 1; i <= rows; ++i) b[i][1] = a[i][cols];
  // The decomposition overwrites a; A x needs the coefficients as entered.
  const arrayss coefficients = a;
  arrayss inverse(n + 2, rows + 2), u(rows + 2, std::min(rows, n) + 2), v(n + 2, n + 2);
  if (rows < 1 || n < 1 || PseudoInverseSvd(rows, n, a, inverse, u, v, 1e-9L) <= 0) {
    Ui().ShowMessage(kNoGeneralisedSolutionMessage);
    return;
  }
  arrayss x(n + 2, 3), ax(rows + 2, 3);
  MultiplyExt(n, rows, 1, inverse, b, x);
  MultiplyExt(rows, n, 1, coefficients, x, ax);
  tb.EndComputing();

  ResultReport& r = tb.NewResultReport(n + 8, side + 3, "方阵分解");
  r.Set(1, 2, "逆矩阵A+");
  r.SetMatrix(2, 3, inverse, n, rows);
  for (int j = 1; j <= n; ++j) r.Set(j + 1, n + 4, Numbered("X", j));
  r.Set(1, n + 5, "方程的广义解");
  for (int j = 1; j <= n; ++j) r.SetValue(j + 1, n + 5, x[j][1]);
  r.Set(1, n + 7, "矩阵AX");
  for (int i = 1; i <= rows; ++i) r.SetValue(i + 1, n + 7, ax[i][1]);
  tb.ShowResultReport();
}

void FZQJ5Click(TaskBench& tb) {
  const int rows = tb.DataRows(), cols = tb.DataCols();
  if (!HasData(tb)) return;
  // Any number of equations and unknowns, but a grid without a data column
  // holds neither unknowns nor constants.
  if (cols < 1) {
    Ui().ShowMessage(kUnknownsNotEquationsMessage);
    return;
  }
  tb.BeginComputing("FZQJ5");
  const arrays a = tb.ReadMatrix();
  arraysd x(rows + cols + 2);
  if (cols == rows + 1) {
    SolveAugmentedExtended(rows, a, x);
  } else {
    SolveRectangularExtended(rows, cols, a, x);
  }
  tb.EndComputing();
  if (x[0] > 1) {
    Ui().ShowMessage(SingularSystemMessage(rows, cols, a));
    return;
  }
  if (!Trusted(rows, cols, a, x)) return;
  ReportEquations(tb, rows, cols, a, x);
}

void FZQJ6Click(TaskBench& tb) {
  const int rows = tb.DataRows(), cols = tb.DataCols();
  if (!HasData(tb) || !IsSquareSystem(rows, cols)) return;
  const arrays a = tb.ReadMatrix();
  const arrayd b = tb.ReadColumn(cols);
  arrayd x(rows + 2);
  tb.BeginComputing("FZQJ6");
  const int result = RefineIllConditioned(rows, a, b, x, 1e-9);
  tb.EndComputing();
  if (result < 0) {
    Ui().ShowMessage(kEquationsNoSolutionMessage);
    return;
  }
  ReportEquations(tb, rows, cols, a, x);
}

void FZQJ7Click(TaskBench& tb) {
  const int rows = tb.DataRows(), cols = tb.DataCols();
  if (!HasData(tb) || !IsSquareSystem(rows, cols)) return;
  arrays a = tb.ReadMatrix();
  const arrays system = a;  // the solver leaves a eliminated
  arrayd b = tb.ReadColumn(cols);
  tb.BeginComputing("FZQJ7");
  const int result = FullPivotGaussSolve(rows, a, b);
  tb.EndComputing();
  if (result < 0) {
    Ui().ShowMessage(kTryIllConditionedMessage);
    return;
  }
  if (!Trusted(rows, cols, system, b)) return;
  ReportEquations(tb, rows, cols, system, b);
}

void FZQJ8Click(TaskBench& tb) {
  const int rows = tb.DataRows(), cols = tb.DataCols();
  if (!HasData(tb) || !IsSquareSystem(rows, cols)) return;
  arrayss a = tb.ReadMatrixExt();
  const arrayss system = a;  // the solver overwrites a
  arraydd b = tb.ReadColumnExt(cols);
  tb.BeginComputing("FZQJ8");
  const int result = SparseSystemSolve(rows, a, b);
  tb.EndComputing();
  if (result < 0) {
    Ui().ShowMessage(kTryIllConditionedMessage);
    return;
  }
  if (!Trusted(rows, cols, tb.ReadMatrix(), b)) return;
  ReportEquations(tb, rows, cols, system, b);
}

TaskCommandTable LinearEquationCommands() {
  return {
      {"FZQJ1", FZQJ1Click}, {"FZQJ2", FZQJ2Click}, {"FZQJ3", FZQJ3Click}, {"FZQJ4", FZQJ4Click},
      {"FZQJ5", FZQJ5Click}, {"FZQJ6", FZQJ6Click}, {"FZQJ7", FZQJ7Click}, {"FZQJ8", FZQJ8Click},
  };
}

}  // namespace numora
