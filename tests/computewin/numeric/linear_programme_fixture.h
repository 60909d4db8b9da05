// Small linear programmes written as rows of numbers, for the solver tests.
#pragma once

#include <string>
#include <vector>

#include "core/numeric/arrays.h"

namespace numora::lp_fixture {

struct Programme {
  int dir = 1;
  // Row 0: the n costs and the objective constant; then one row per
  // constraint: the n coefficients and the right-hand side.
  std::vector<std::vector<double>> rows;
  std::vector<int> kinds;  // one per constraint: -1 <=, 0 =, 1 >=

  int m() const { return static_cast<int>(kinds.size()); }
  int n() const { return static_cast<int>(rows[0].size()) - 1; }
  int Count(int kind) const {
    int count = 0;
    for (int k : kinds) count += k == kind ? 1 : 0;
    return count;
  }
  arrays Matrix() const {
    arrays a(m() + 1, n() + 2);
    for (int i = 0; i <= m(); ++i)
      for (int j = 1; j <= n() + 1; ++j) a[i][j] = rows[i][j - 1];
    return a;
  }
  arrayi Kinds() const {
    arrayi k(m() + 1, 0);
    for (int i = 1; i <= m(); ++i) k[i] = kinds[i - 1];
    return k;
  }
};

struct Outcome {
  int code = 0;
  arraysd x;  // X as the solver left it
};

// Runs a solver with the calling form of SimplexSolve the way the callers do.
template <typename Solver>
Outcome RunSolver(Solver solver, const Programme& p) {
  Outcome out;
  out.x.assign(p.n() + 2, 0.0f);
  const arrays a = p.Matrix();
  solver(p.dir, p.m(), p.n(), p.Count(-1), p.Count(0), p.Count(1), out.code, a, p.Kinds(), out.x);
  return out;
}

}  // namespace numora::lp_fixture
