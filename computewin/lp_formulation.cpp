/*
 * Holds a linear programme, solves it by LP.dll or the simplex method, and turns result codes into
 * messages. A caller fills A with the objective in row 0 and constants in column n + 1, sets every
 * constraint's kind, calls Solve, and checks ShowLpFailure before reading X.
 */
#include "computewin/lp_formulation.h"

#include <filesystem>
#include <string>

#include "computewin/numeric/linear_op_bridge.h"
#include "computewin/numeric/linear_programming.h"
#include "computewin/task_bench.h"
#include "platform/program_folder.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

// Result code 3 of the solvers.
constexpr std::string_view kNoSolutionMessage = "无解！";

}  // namespace

// Text not listed here, "=" and an empty cell included, makes an equality.
int ConstraintKind(std::string_view text) {
  if (text == "<" || text == "<=" || text == "-1") return -1;
  if (text == ">" || text == ">=" || text == "1") return 1;
  return 0;
}

bool LpLibraryPresent() {
  std::error_code error;
  // The error_code overload gives false instead of throwing when the file cannot be examined.
  return std::filesystem::is_regular_file(ProgramFilePath("LP.dll"), error);
}

int AskDirection(TaskBench& tb, std::string_view question) {
  // Any answer but Yes means minimise.
  return Ui().Confirm(question, kDirectionCaption, tb.Window()) == MsgResult::Yes ? 1 : -1;
}

LinearProgramme::LinearProgramme(int direction, int constraints, int variables)
    : dir(direction),
      m(constraints),
      n(variables),
      A(constraints + 1, variables + 2),
      kinds(constraints + 2, 0),
      X(variables + 2, 0.0f) {}

// Call once per constraint, equalities too: the counts passed to the solver only grow here, and
// the initial zeros in kinds are not counted.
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
  // An optimum of 40 with a constant of 5 becomes 45; a failed solve leaves X[0] alone.
  if (with_library && code == kLpSolved && constant != 0)
    X[0] = static_cast<float>(static_cast<long double>(X[0]) + constant);
  return code;
}

// True means the message has been shown and the caller should stop.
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

}  // namespace numora
