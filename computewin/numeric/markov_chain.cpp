#include "computewin/numeric/markov_chain.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/numeric/matrix_kernels.h"
#include "analysis/numeric/relative_snap.h"

namespace numora {

namespace {

constexpr long double kSteadyTolerance = 1e-9L;

// Powers up to this one are taken one factor at a time, as the matrix power
// command takes them; higher ones by repeated squaring, in about 2 log2(k)
// products instead of k - 1.
constexpr std::int32_t kStepwisePower = 16;

// out := a b over rows and columns 1..n, each sum taken in the order of l.
void Product(std::int32_t n, const arrays& a, const arrays& b, arrays& out) {
  for (std::int32_t i = 1; i <= n; ++i) {
    double* row = out[i];
    for (std::int32_t j = 1; j <= n; ++j) row[j] = 0;
    for (std::int32_t l = 1; l <= n; ++l) {
      const double x = a[i][l];
      const double* b_row = b[l];
      for (std::int32_t j = 1; j <= n; ++j) row[j] = row[j] + x * b_row[j];
    }
  }
}

// P := P to the power `power` (at least 1) by squaring.
void PowerBySquaring(std::int32_t n, std::int64_t power, arrays& P) {
  arrays square = P, result, scratch(n + 2, n + 2);
  bool have_result = false;
  while (true) {
    if (power & 1) {
      if (have_result) {
        Product(n, result, square, scratch);
        std::swap(result, scratch);
      } else {
        result = square;
        have_result = true;
      }
    }
    power >>= 1;
    if (power == 0) break;
    Product(n, square, square, scratch);
    std::swap(square, scratch);
  }
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) P[i][j] = result[i][j];
}

}  // namespace

void MarkovSteps(std::int32_t n, std::int32_t& k, arrays& P, arraysd& x, const arraysd& x0) {
  if (k > 1) {
    k = k - 1;
    // P^(k + 1): the power asked for.
    if (k + 1 <= kStepwisePower)
      MatrixPower(n, k, P);
    else
      PowerBySquaring(n, static_cast<std::int64_t>(k) + 1, P);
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
      W[r][j] = SnapZeroOne(W[r][j] * inverse, 0.0L, kSteadyTolerance);
    }
    for (std::int32_t i = 1; i <= rows; ++i) {
      if (i == r) continue;
      const long double f = W[i][c];
      for (std::int32_t j = 1; j <= cols; ++j) {
        W[i][j] = SnapZeroOne(W[i][j] - f * W[r][j], kSteadyTolerance, 0.0L);
      }
    }
    ++r;
    if (r > rows || c >= last) break;
  }
  for (std::int32_t i = 1; i <= rows; ++i) x[i] = static_cast<float>(W[i][cols]);
}

}  // namespace numora
