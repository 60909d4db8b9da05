// Building and comparing 1-based test matrices.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <type_traits>

#include "core/numeric/arrays.h"

namespace numora::testing {

// A 1-based matrix with the given rows and `spare` extra rows and columns
// beyond the block (row 0 and column 0 always spare).
template <class M>
M FromRows(std::initializer_list<std::initializer_list<long double>> rows, int spare = 2) {
  const int m = static_cast<int>(rows.size());
  const int n = m == 0 ? 0 : static_cast<int>(rows.begin()->size());
  M a(m + 1 + spare, n + 1 + spare);
  int i = 1;
  for (const auto& row : rows) {
    int j = 1;
    for (long double v : row) a[i][j++] = static_cast<typename std::remove_reference_t<decltype(a[0][0])>>(v);
    ++i;
  }
  return a;
}

// A 1-based m x n matrix from row-major values.
template <class M>
M FromFlat(int m, int n, const double* values, int spare = 2) {
  M a(m + 1 + spare, n + 1 + spare);
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) a[i][j] = values[(i - 1) * n + (j - 1)];
  return a;
}

// Largest magnitude of the m x n block of row-major reference values.
inline long double MaxAbs(int m, int n, const double* ref) {
  long double big = 0;
  for (int i = 0; i < m * n; ++i) big = std::max(big, std::fabs(static_cast<long double>(ref[i])));
  return big;
}

// Every element of the m x n block of a within tol * (largest reference
// magnitude) of the row-major reference.
template <class M>
::testing::AssertionResult BlockNear(const M& a, int m, int n, const double* ref, long double tol) {
  const long double scale = std::max<long double>(1e-300L, MaxAbs(m, n, ref));
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) {
      const long double want = ref[(i - 1) * n + (j - 1)];
      const long double got = a[i][j];
      if (!(std::fabs(got - want) <= tol * scale))
        return ::testing::AssertionFailure()
               << "element [" << i << "][" << j << "] is " << static_cast<double>(got) << ", expected "
               << static_cast<double>(want);
    }
  return ::testing::AssertionSuccess();
}

// The m x n block of a equals the given rows exactly.
template <class M>
::testing::AssertionResult BlockEquals(const M& a,
                                       std::initializer_list<std::initializer_list<long double>> rows) {
  int i = 1;
  for (const auto& row : rows) {
    int j = 1;
    for (long double want : row) {
      const long double got = a[i][j];
      if (got != want)
        return ::testing::AssertionFailure()
               << "element [" << i << "][" << j << "] is " << static_cast<double>(got) << ", expected "
               << static_cast<double>(want);
      ++j;
    }
    ++i;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace numora::testing
