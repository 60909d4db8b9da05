/*
 * Copies the programme into a scaled row-major matrix with the objective in row 0, hands it to the
 * library and converts the answer back to the caller's units. Every failure returns before X is
 * touched, and on success code keeps the value the caller gave it.
 */
#include "computewin/numeric/linear_op_bridge.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "computewin/numeric/linear_programming.h"
#include "outside/lp/linear_op.h"
#include "platform/library_loader.h"
#include "platform/program_folder.h"

namespace numora {
namespace {

using Real = long double;

// 2 x (largest |value| + 1); negative when the range is empty.
Real ScaleFactor(const double* first, const double* last) {
  // An empty range leaves this start value, which makes the result negative, so callers test the
  // sign before dividing. A largest magnitude of 3 gives 8, so scaled entries stay below one half.
  Real largest = -3e38L;
  for (const double* p = first; p != last; ++p) largest = std::max(largest, static_cast<Real>(std::fabs(*p)));
  return 2 * (largest + 1);
}

}  // namespace

void LinearOpBridge(int dir, int m, int n, int /*count_le*/, int /*count_eq*/, int /*count_ge*/, int& code,
                    const arrays& A, const arrayi& kinds, arraysd& X) {
  if (m < 0 || n < 0 || A.rows() < static_cast<std::size_t>(m) + 1 ||
      A.cols() < static_cast<std::size_t>(n) + 2 || kinds.size() < static_cast<std::size_t>(m) + 1) {
    code = kLpNoSolution;
    return;
  }
  // A maximisation is passed as the minimisation of the negated objective.
  int direction = dir;
  const Real sign = dir > 0 ? -1 : 1;
  if (dir > 0) direction = -dir;

  // Columns of the passed matrix are 0-based: coefficient j sits at j - 1 and the right-hand side
  // at n, which stays 0 in the objective row.
  const std::size_t width = n + 1;
  std::vector<Real> matrix((m + 1) * width, 0);
  Real objective_scale = ScaleFactor(A[0] + 1, A[0] + n + 1);
  for (int j = 1; j <= n; ++j) {
    Real cost = sign * A[0][j];
    if (objective_scale > 0) cost /= objective_scale;
    matrix[j - 1] = cost;
  }
  // Each constraint is scaled on its own; that leaves the solution alone.
  for (int i = 1; i <= m; ++i) {
    const Real scale = ScaleFactor(A[i] + 1, A[i] + n + 2);
    for (int j = 1; j <= n + 1; ++j) {
      Real value = A[i][j];
      if (scale > 0) value /= scale;
      matrix[i * width + j - 1] = value;
    }
  }
  std::vector<char> kind_chars(std::max(m, 1));
  for (int i = 1; i <= m; ++i) kind_chars[i - 1] = kinds[i] > 0 ? '>' : kinds[i] == 0 ? '=' : '<';
  std::vector<double> values(std::max(n, 1), 0.0);
  double objective = 0;

  SharedLibrary library;
  if (!library.LoadFromFolder(ProgramFolder(), "LP.dll")) {
    code = kLpNoSolution;
    return;
  }
  const auto linear_op = library.Function<LinearOpFunction>("LinearOP");
  if (linear_op == nullptr) {
    code = kLpNoSolution;
    return;
  }
  const int result =
      linear_op(matrix.data(), n, m, kind_chars.data(), direction < 0 ? 1 : -1, values.data(), &objective);
  if (result != 1) {
    code = kLpNoSolution;
    return;
  }
  if (X.size() < static_cast<std::size_t>(n) + 2) X.resize(n + 2, 0.0f);
  for (int j = 1; j <= n; ++j) X[j] = static_cast<float>(values[j - 1]);
  if (!(objective_scale > 0)) objective_scale = 1;
  // Undoes the sign and the scale: maximising 3x with x = 2 passes the cost -3 / 8, so an
  // objective of -0.75 comes back as 6.
  X[0] = static_cast<float>(sign * objective * objective_scale);
}

}  // namespace numora
