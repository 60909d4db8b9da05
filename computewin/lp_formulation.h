// What the linear-programming commands of the computation window share: the
// constraint kinds typed into the grid, the direction question, the choice
// between LP.dll and the program's own simplex method, and the solvers'
// result messages.
#pragma once

#include <string_view>

#include "core/numeric/arrays.h"

namespace numora {

class TaskBench;

// The direction questions (six trailing blanks each): Yes maximises.
inline constexpr std::string_view kMaximumQuestion = "你要求最大值吗？否则求最小值！      ";
inline constexpr std::string_view kTargetMaximumQuestion = "你要求目标最大吗？否则求最小值！      ";
inline constexpr std::string_view kDirectionCaption = "Confirm";

// The solvers' result codes as the user reads them.
inline constexpr std::string_view kArtificialStuckMessage = "人工变量不为零！";
inline constexpr std::string_view kInfeasibleMessage = "没有可行解！";
inline constexpr std::string_view kTooManyStepsMessage = "规划求解在规定的次数内找不到有用的解！";

// The constraint kind a cell text names: "<", "<=", "-1" less-or-equal (-1),
// ">", ">=", "1" greater-or-equal (1), anything else equal (0). The text is
// compared as it is; callers that trim do so first.
int ConstraintKind(std::string_view text);

// Whether LP.dll lies in the program folder.
bool LpLibraryPresent();

// Asks whether to maximise: 1 for Yes, -1 otherwise (No or the box closed).
int AskDirection(TaskBench& tb, std::string_view question);

// A linear programme in the solvers' calling form, zero-filled for m
// constraints over n variables (see computewin/numeric/linear_programming.h).
struct LinearProgramme {
  LinearProgramme(int direction, int constraints, int variables);

  // Constraint `row` takes this kind (counted for the solver).
  void SetKind(int row, int kind);
  // Runs LinearOpBridge when with_library, SimplexSolve otherwise; returns
  // the code. Either way X[0] includes the objective's constant A[0][n + 1].
  int Solve(bool with_library);

  int dir, m, n;
  int count_le = 0, count_eq = 0, count_ge = 0;
  int code = 0;
  arrays A;
  arrayi kinds;
  arraysd X;
};

// Shows the message of a solver's result code; false for code 0 (solved).
bool ShowLpFailure(int code);

}  // namespace numora
