#include "computewin/numeric/markov_chain.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/numeric/matrix_kernels.h"

namespace numora {

namespace {

constexpr long double kSteadyTolerance = 1e-9L;

}  // namespace

void MarkovSteps(std::int32_t n, std::int32_t& k, arrays& P, arraysd& x, const arraysd& x0) {
  if (k > 1) {
    k = k - 1;
    MatrixPower(n, k, P);  // P^(k + 1): the power asked for
  }
  for (std::int32_t i = 1; i <= n; ++i) {
    float s = 0;
    for (std::int32_t j = 1; j <= n; ++j) s = static_cast<float>(s + x0[j] * P[j][i]);
    x[i] = s;
  }
}

void MarkovSteadyState(std::int32_t m, std::int32_t n, const arrays& A, arraysd& x) {
  const std::int32_t rows = std::max<std::int32_t>(m, 0), cols = std::max<std::int32_t>(n, 0);
  const std::size_t need = static_cast<std::size_t>(std::max(rows, cols)) + 1;
  if (x.size() < need) x.resize(need);
  std::fill_n(x.begin(), cols + 1, 0.0f);
  if (rows == 0 || cols == 0) return;

  arrayss W(rows + 1, cols + 1);
  for (std::int32_t i = 1; i <= rows; ++i)
    for (std::int32_t j = 1; j <= cols; ++j) W[i][j] = A[i][j];

  const std::int32_t last = rows < cols ? rows : cols - 1;  // columns reduced
  std::int32_t r = 1;
  for (std::int32_t c = 1; c <= last; ++c) {
    if (W[r][c] == 0) {
      std::int32_t found = 0;
      for (std::int32_t j = r + 1; j <= rows && found == 0; ++j)
        if (W[j][c] != 0) found = j;
      if (found == 0) continue;  // next column, same row
      for (std::int32_t j = 1; j <= cols; ++j) std::swap(W[r][j], W[found][j]);
    }
    const long double inverse = 1 / W[r][c];
    for (std::int32_t j = 1; j <= cols; ++j) {
      W[r][j] = W[r][j] * inverse;
      if (std::fabs(W[r][j] - 1) < kSteadyTolerance) W[r][j] = 1;
    }
    for (std::int32_t i = 1; i <= rows; ++i) {
      if (i == r) continue;
      const long double f = W[i][c];
      for (std::int32_t j = 1; j <= cols; ++j) {
        W[i][j] = W[i][j] - f * W[r][j];
        if (std::fabs(W[i][j]) < kSteadyTolerance) W[i][j] = 0;
      }
    }
    ++r;
    if (r > rows || c >= last) break;
  }
  for (std::int32_t i = 1; i <= rows; ++i) x[i] = static_cast<float>(W[i][cols]);
}

}  // namespace numora
