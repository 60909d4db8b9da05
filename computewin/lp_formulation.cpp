#include "computewin/lp_formulation.h"

#include <filesystem>
#include <string>

#include "computewin/numeric/linear_op_bridge.h"
#include "computewin/numeric/linear_programming.h"
#include "computewin/task_bench.h"
#include "computewin/task_command_steps.h"
#include "platform/grid_document.h"
#include "platform/program_folder.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

// Result code 3 of the solvers.
constexpr std::string_view kNoSolutionMessage = "无解！";

}  // namespace

int ConstraintKind(std::string_view text) {
  if (text == "<" || text == "<=" || text == "-1") return -1;
  if (text == ">" || text == ">=" || text == "1") return 1;
  return 0;
}

bool LpLibraryPresent() {
  std::error_code error;
  return std::filesystem::is_regular_file(ProgramFilePath("LP.dll"), error);
}

int AskDirection(TaskBench& tb, std::string_view question) {
  return Ui().Confirm(question, kDirectionCaption, tb.Window()) == MsgResult::Yes ? 1 : -1;
}

LinearProgramme::LinearProgramme(int direction, int constraints, int variables)
    : dir(direction),
      m(constraints),
      n(variables),
      A(constraints + 1, variables + 2),
      kinds(constraints + 2, 0),
      X(variables + 2, 0.0f) {}

void LinearProgramme::SetKind(int row, int kind) {
  kinds[row] = kind;
  if (kind < 0)
    ++count_le;
  else if (kind == 0)
    ++count_eq;
  else
    ++count_ge;
}

int LinearProgramme::Solve(bool with_library) {
  code = 0;
  const LinearProgramSolver solve = with_library ? LinearOpBridge : SimplexSolve;
  solve(dir, m, n, count_le, count_eq, count_ge, code, A, kinds, X);
  // The simplex method adds the objective's constant A[0][N + 1] itself;
  // LP.dll is never given it, so its optimum gets it here.
  const double constant = A[0][n + 1];
  if (with_library && code == kLpSolved && constant != 0)
    X[0] = static_cast<float>(static_cast<long double>(X[0]) + constant);
  return code;
}

bool ShowLpFailure(int code) {
  switch (code) {
    case kLpSolved:
      return false;
    case kLpArtificialStuck:
      Ui().ShowMessage(kArtificialStuckMessage);
      break;
    case kLpInfeasible:
      Ui().ShowMessage(kInfeasibleMessage);
      break;
    case kLpNoSolution:
      Ui().ShowMessage(kNoSolutionMessage);
      break;
    default:
      Ui().ShowMessage(kTooManyStepsMessage);
      break;
  }
  return true;
}

ResultReport& NewAssignmentReport(TaskBench& tb, int n, int dir, long double total) {
  ResultReport& r = tb.NewResultReport(2 * n + 8, n + 6, "匈牙利法");
  const GridDocument& grid = tb.Document();
  r.Set(1, 2, "效能矩阵");
  for (int j = 1; j <= n; ++j) r.Set(j + 2, 2, Numbered("R", j - 1));
  for (int i = 1; i <= n; ++i) {
    r.Set(1, i + 2, Numbered("NO.", i));
    for (int j = 1; j <= n; ++j) r.Set(j + 2, i + 2, grid.Cell(j, i));
  }
  r.Set(1, n + 4, "计算结果: ");
  r.Set(2, n + 4, dir < 0 ? "最小值" : "最大值");
  r.SetValue(3, n + 4, total);
  r.Set(1, n + 5, "分配矩阵: ");
  return r;
}

// Variable x(i, j), person i on task j, is number (i - 1) x n + j; every
// person takes one task and every task one person.
void SolveAssignmentByLP(TaskBench& tb, int dir, int no_library) {
  const int n = tb.DataRows();
  if (n != tb.DataCols() || n < 1) return;
  LinearProgramme lp(dir, 2 * n, n * n);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      const int x = (i - 1) * n + j;
      lp.A[0][x] = tb.ValueDouble(j, i);
      lp.A[i][x] = 1;
      lp.A[n + j][x] = 1;
    }
  }
  for (int k = 1; k <= 2 * n; ++k) {
    lp.A[k][lp.n + 1] = 1;
    lp.SetKind(k, 0);
  }
  tb.BeginComputing("YCFX7");
  lp.Solve(no_library == 0);
  tb.EndComputing();
  if (ShowLpFailure(lp.code)) return;
  ResultReport& r = NewAssignmentReport(tb, n, dir, lp.X[0]);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) r.SetValue(j + 2, n + 5 + i, lp.X[(i - 1) * n + j]);
  tb.ShowResultReport();
}

}  // namespace numora
