// Solutions of square systems to the accuracy their condition allows in
// 80-bit arithmetic, and the judgement of answers other routines found.
//
// The system is factored once (rows exchanged, each pivot judged against the
// equilibrated matrix), and the solution corrected by iterative refinement:
// each residual b - A x is computed exactly enough that the corrections settle
// at the 80-bit solution of the system as entered (the products of the 64-bit
// coefficients with the 80-bit unknowns are formed exactly and summed with
// compensation). Refinement converges whenever the condition number is well
// below 1 / (80-bit precision), about 1e19, so systems such as the Hilbert
// matrix of order 12, hopeless in double precision, are solved.
#pragma once

#include <vector>

#include "core/numeric/arrays.h"

namespace numora {

// Solves the n x n system A[1..n][1..n] x = b[1..n] (1-based; A and b left
// unchanged). x[1..n] receives the solution. Returns true when the largest
// correction, relative to the largest unknown, fell below tol; false for a
// matrix singular to working precision or corrections that do not settle
// (at most 100).
bool SolveRefined(int n, const arrays& A, const std::vector<long double>& b, std::vector<long double>& x,
                  long double tol);

// Whether x[1..n - 1] (1-based), an answer found for the m x n augmented
// system A (constants in column n), can be shown as its solution: every
// equation holds to within 1e-5 of the magnitude of its constant and of its
// coefficients times the largest unknown, and for a
// square system (m = n - 1) x lies within 1e-6 of the largest unknown of the
// solution SolveRefined finds (which must exist).
bool SolutionTrusted(int m, int n, const arrays& A, const std::vector<long double>& x);

// The same for an answer of any precision.
template <class Vector>
bool SolutionTrusted(int m, int n, const arrays& A, const Vector& x) {
  std::vector<long double> v(static_cast<std::size_t>(n) + 1);
  for (int j = 1; j < n && j < static_cast<int>(x.size()); ++j) v[j] = x[j];
  return SolutionTrusted(m, n, A, v);
}

}  // namespace numora
