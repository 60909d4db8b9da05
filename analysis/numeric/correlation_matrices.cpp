/*
 * Builds p x p matrices from a data block by handing each ordered pair of columns to the
 * two-column measures, then derives the partial matrix from such a result through determinants of
 * its minors. The column limit kMaxPartialColumns is not checked here, and the partial step takes
 * p * p determinants of order p - 1.
 */
#include "analysis/numeric/correlation_matrices.h"

#include <cmath>
#include <vector>

#include "analysis/numeric/correlation.h"
#include "analysis/numeric/elimination_determinant.h"

namespace numora {

namespace {

// M without row `row` and column `col`, the others kept in order, 1-based.
template <class Matrix>
Matrix Minor(int p, const Matrix& m, int row, int col) {
  // Only 1..p-1 get filled: for p = 3 and row = 2, source rows 1 and 3 land in rows 1 and 2.
  Matrix out(p + 1, p + 1);
  int oi = 0;
  for (int i = 1; i <= p; ++i) {
    if (i == row) continue;
    ++oi;
    int oj = 0;
    for (int j = 1; j <= p; ++j) {
      if (j == col) continue;
      out[oi][++oj] = m[i][j];
    }
  }
  return out;
}

long double Determinant(int n, const arrayss& m) { return DeterminantByElimination(n, m); }
long double Determinant(int n, const arrays& m) { return DeterminantDouble(n, m); }

template <class Matrix>
Matrix Partial(int p, const Matrix& m) {
  Matrix out(p + 1, p + 1);
  // The principal minors are the same for every pair: computed once.
  std::vector<long double> principal(p + 1);
  for (int a = 1; a <= p; ++a) principal[a] = Determinant(p - 1, Minor(p, m, a, a));
  for (int a = 1; a <= p; ++a) {
    for (int b = 1; b <= p; ++b) {
      const long double mab = a == b ? principal[a] : Determinant(p - 1, Minor(p, m, a, b));
      const long double maa = principal[a];
      const long double mbb = principal[b];
      const long double s = (a + b) % 2 == 0 ? -1 : 1;
      const long double product = maa * mbb;
      // With p = 2, unit diagonal and 0.5 elsewhere, M_12 = 0.5 and s = +1, giving 0.5. The test
      // also turns a NaN product into 0.
      out[a][b] = product > 0 ? s * mab / std::sqrt(product) : 0;
    }
  }
  return out;
}

}  // namespace

arrayss CorrelationMatrix(int n, int p, const arrayss& D) {
  arrayss R(p + 1, p + 1);
  arrayss work(n + 1, 3);
  for (int a = 1; a <= p; ++a) {
    for (int b = 1; b <= p; ++b) {
      for (int i = 1; i <= n; ++i) {
        work[i][1] = D[i][a];
        work[i][2] = D[i][b];
      }
      // The diagonal is computed too, not preset to 1, so a constant column yields 0 there.
      R[a][b] = CorrelationCoefficient(n, 2, work);
    }
  }
  return R;
}

arrays CovarianceMatrix(int n, int p, const arrays& D) {
  arrays C(p + 1, p + 1);
  arrays work(n + 1, 3);
  for (int a = 1; a <= p; ++a) {
    for (int b = 1; b <= p; ++b) {
      for (int i = 1; i <= n; ++i) {
        work[i][1] = D[i][a];
        work[i][2] = D[i][b];
      }
      // For a == b this is the column's own population variance.
      C[a][b] = Covariance(n, 2, work);
    }
  }
  return C;
}

arrayss PartialMatrix(int p, const arrayss& R) { return Partial(p, R); }
arrays PartialMatrix(int p, const arrays& C) { return Partial(p, C); }

}  // namespace numora
