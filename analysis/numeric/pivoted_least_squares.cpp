#include "analysis/numeric/pivoted_least_squares.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <utility>

#include "analysis/numeric/relative_snap.h"

namespace numora {

namespace {

// A value within this fraction of the terms that made it is rounding noise,
// as in the polynomial fits.
constexpr long double kSnapTolerance = 1e-15L;

// Refinement passes at most; a pass that changes the solution by less than
// this fraction of it ends the refinement (what is left is smaller still,
// far below the digits a report shows).
constexpr int kMostPasses = 4;
constexpr long double kSettled = 0x1p-56L;

// The unit roundoff of an 80-bit real, and the error the correction of the
// solution alone may leave (relative to the solution) before the residuals
// are refined with it.
constexpr long double kRoundingUnit = 0x1p-64L;
constexpr long double kSquaredTermBound = 1e-17L;

// Dekker's splitting constant for 64-bit significands: 2^32 + 1.
constexpr long double kSplitter = 4294967297.0L;

// s + e == a + b exactly.
inline void TwoSum(long double a, long double b, long double& s, long double& e) {
  s = a + b;
  const long double z = s - a;
  e = (a - (s - z)) + (b - z);
}

// hi + lo == a exactly, each with at most 32 significant bits.
inline void Split(long double a, long double& hi, long double& lo) {
  const long double t = kSplitter * a;
  hi = t - (t - a);
  lo = a - hi;
}

// A factor of the residual sums: its value and its two halves.
struct Factor {
  long double value = 0, hi = 0, lo = 0;
  void Set(long double v) {
    value = v;
    Split(v, hi, lo);
  }
};

// p + e == a * b exactly.
inline void TwoProduct(const Factor& a, long double b, long double& p, long double& e) {
  p = a.value * b;
  long double bh, bl;
  Split(b, bh, bl);
  e = ((a.hi * bh - p) + a.hi * bl + a.lo * bh) + a.lo * bl;
}

// A power of two that brings a length into [0.5, 1); 1 for 0.
long double UnitScale(long double length) {
  if (!(length > 0) || !std::isfinite(length)) return 1.0L;
  return std::ldexp(1.0L, -(std::ilogb(length) + 1));
}

// Sum of a[i] * b[i], i < n, in four interleaved chains.
long double Dot(const long double* a, const long double* b, std::size_t n) {
  long double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    s0 += a[i] * b[i];
    s1 += a[i + 1] * b[i + 1];
    s2 += a[i + 2] * b[i + 2];
    s3 += a[i + 3] * b[i + 3];
  }
  for (; i < n; ++i) s0 += a[i] * b[i];
  return (s0 + s1) + (s2 + s3);
}

// w[i] -= s * v[i], i < n, returning the sum of the new w[i] squared over
// i >= 1 (the part below the reflector's row).
long double UpdateThenLength(long double* w, const long double* v, long double s, std::size_t n) {
  if (n == 0) return 0;
  w[0] -= s * v[0];
  long double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  std::size_t i = 1;
  for (; i + 4 <= n; i += 4) {
    const long double a = w[i] - s * v[i], b = w[i + 1] - s * v[i + 1];
    const long double c = w[i + 2] - s * v[i + 2], d = w[i + 3] - s * v[i + 3];
    w[i] = a;
    w[i + 1] = b;
    w[i + 2] = c;
    w[i + 3] = d;
    s0 += a * a;
    s1 += b * b;
    s2 += c * c;
    s3 += d * d;
  }
  for (; i < n; ++i) {
    const long double a = w[i] - s * v[i];
    w[i] = a;
    s0 += a * a;
  }
  return (s0 + s1) + (s2 + s3);
}

class Solver {
 public:
  Solver(std::int32_t n, std::int32_t m, const arrayss& A) : n_(n), m_(m), A_(A) {}

  LinearFit Run(arraydd* fitted);

 private:
  // The observations about their means, scaled, into work_, with the
  // lengths the pivoting compares.
  void Prepare();
  // Householder QR of columns 0..m of work_, applied to column m + 1 (y)
  // too: with column pivoting, or taking the variables in their order and
  // setting aside each that is a combination of the columns before it.
  void Factorise(bool pivoting);
  // The solution of the triangle for the right-hand side z (its first rank_
  // elements), in place.
  void BackSubstitute(std::vector<long double>& z) const;
  // Q' r in place.
  void ApplyReflectors(std::vector<long double>& r) const;
  // The coefficients in the units of the data from the solution.
  void SetFactors();
  // The variables' components of the solution below rounding noise next to
  // the largest (in the scaled units every column contributes alike) become
  // 0. The constant's is left alone: the means the variables are taken about
  // are rounded, and it carries what that leaves.
  void SnapSolution();
  // The residual of observation i (0-based) in the units of y, less `less`,
  // summed exactly enough: y - cy - a - sum of b_j (x_j - c_j) - less, each
  // x_j - c_j exact.
  long double Residual(std::size_t i, long double less = 0) const;
  // Q [z] in place (the reflectors in reverse).
  void ApplyReflectorsBack(std::vector<long double>& z) const;
  // g_k := minus the sum over the observations of column k of the scaled
  // design times rho, summed exactly enough, k < rank_.
  void Gradient(const std::vector<long double>& rho, std::vector<long double>& g) const;
  // Refines the solution and the scaled residuals rho together, on the
  // augmented system [I A; A' 0] [rho; x] = [y; 0] (Bjorck): the
  // correction of the solution alone stops where the rounding of Q' r
  // meets the square of the condition, this one below it.
  void RefineWithResiduals(std::vector<long double>& residuals);

  long double* Column(std::int32_t c) { return work_.get() + static_cast<std::size_t>(c) * n_; }
  const long double* Column(std::int32_t c) const { return work_.get() + static_cast<std::size_t>(c) * n_; }
  long double R(std::int32_t i, std::int32_t j) const { return i == j ? diagonal_[i] : Column(j)[i]; }

  const std::int32_t n_, m_;
  const arrayss& A_;
  std::vector<long double> centre_;  // c_j, j = 1..m + 1 (the last y's)
  std::vector<long double> scale_;   // s_j, j = 0..m + 1 (0 the constant, m + 1 y)
  // Columns 0..m + 1 of n_ rows, in pivoted order (every element is written
  // before it is read: no clearing of a large block).
  std::unique_ptr<long double[]> work_;
  std::vector<std::int32_t> order_;  // order_[k]: the variable in column k (0 the constant)
  // Each column's own length in its scaled units, and the length of what is
  // left of it below the rows already reduced.
  std::vector<long double> reference_, remaining_;
  std::vector<long double> diagonal_, beta_reflector_;
  std::int32_t rank_ = 0;
  std::vector<long double> solution_;  // in scaled units, columns 0..rank_-1
  // The solution in the data's units: the constant a and b_j by column.
  long double a_ = 0;
  std::vector<Factor> factor_;
};

void Solver::Prepare() {
  const std::size_t n = static_cast<std::size_t>(n_);
  const std::int32_t cols = m_ + 2;
  centre_.assign(cols, 0.0L);
  scale_.assign(cols, 1.0L);
  std::vector<long double> length2(cols, 0.0L), centred2(cols, 0.0L);
  // The observations column by column, then each column's sums in one
  // stretch of memory.
  work_.reset(new long double[static_cast<std::size_t>(cols) * n]);
  for (std::size_t i = 0; i < n; ++i) {
    const long double* row = A_[i + 1];
    for (std::int32_t j = 1; j <= m_ + 1; ++j) Column(j)[i] = row[j];
  }
  for (std::int32_t j = 1; j <= m_ + 1; ++j) {
    long double* c = Column(j);
    long double sum = 0, squares = 0;
    for (std::size_t i = 0; i < n; ++i) {
      sum += c[i];
      squares += c[i] * c[i];
    }
    const long double centre = sum / static_cast<long double>(n_);
    long double centred = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const long double d = c[i] - centre;
      c[i] = d;
      centred += d * d;
    }
    centre_[j] = centre;
    length2[j] = squares;
    centred2[j] = centred;
  }
  scale_[0] = UnitScale(std::sqrt(static_cast<long double>(n_)));
  std::fill_n(Column(0), n, scale_[0]);
  for (std::int32_t j = 1; j <= m_ + 1; ++j) {
    scale_[j] = UnitScale(std::sqrt(centred2[j]));
    long double* c = Column(j);
    for (std::size_t i = 0; i < n; ++i) c[i] *= scale_[j];
  }
  // The lengths the pivoting compares: each variable's own, in its scaled
  // units, against what is left of it.
  reference_.assign(cols, 0.0L);
  remaining_.assign(cols, 0.0L);
  reference_[0] = scale_[0] * std::sqrt(static_cast<long double>(n_));
  for (std::int32_t j = 1; j <= m_; ++j) reference_[j] = scale_[j] * std::sqrt(length2[j]);
  order_.resize(cols);
  for (std::int32_t j = 0; j < cols; ++j) order_[j] = j;
}

void Solver::Factorise(bool pivoting) {
  const std::size_t n = static_cast<std::size_t>(n_);
  diagonal_.assign(m_ + 1, 0.0L);
  beta_reflector_.assign(m_ + 1, 0.0L);
  rank_ = 0;
  remaining_[0] = std::sqrt(Dot(Column(0), Column(0), n));
  const auto ratio = [this](std::int32_t j) {
    return reference_[j] > 0 ? remaining_[j] / reference_[j] : 0.0L;
  };
  const auto swap = [this, n](std::int32_t i, std::int32_t j) {
    std::swap_ranges(Column(i), Column(i) + n, Column(j));
    std::swap(order_[i], order_[j]);
    std::swap(reference_[i], reference_[j]);
    std::swap(remaining_[i], remaining_[j]);
  };
  std::int32_t end = m_ + 1;  // columns end..m are combinations of those before them
  for (std::int32_t k = 0; k < end && static_cast<std::size_t>(k) < n; ++k) {
    if (k > 0 && pivoting) {
      // The variable that keeps the largest part of its own length.
      std::int32_t best = k;
      for (std::int32_t j = k + 1; j < end; ++j)
        if (ratio(j) > ratio(best)) best = j;
      if (!(ratio(best) > kDependence)) break;
      if (best != k) swap(k, best);
    } else if (k > 0) {
      // In order: a variable that is a combination of the constant and the
      // variables taken before it goes last, the rest keeping their order.
      while (k < end && !(ratio(k) > kDependence)) {
        for (std::int32_t j = k; j + 1 < end; ++j) swap(j, j + 1);
        --end;
      }
      if (k == end) break;
    }
    long double* v = Column(k) + k;
    const std::size_t rows = n - static_cast<std::size_t>(k);
    const long double head = v[0];
    const long double norm = remaining_[k];  // of rows k..n-1
    if (!(norm > 0)) break;
    const long double alpha = head > 0 ? -norm : norm;
    v[0] = head - alpha;
    const long double beta = 1 / (norm * (norm + std::fabs(head)));
    diagonal_[k] = alpha;
    beta_reflector_[k] = beta;
    rank_ = k + 1;
    for (std::int32_t j = k + 1; j <= m_ + 1; ++j) {
      long double* w = Column(j) + k;
      const long double s = beta * Dot(v, w, rows);
      remaining_[j] = std::sqrt(UpdateThenLength(w, v, s, rows));
    }
  }
}

void Solver::BackSubstitute(std::vector<long double>& z) const {
  for (std::int32_t i = rank_ - 1; i >= 0; --i) {
    long double s = z[i];
    for (std::int32_t j = i + 1; j < rank_; ++j) s -= R(i, j) * z[j];
    z[i] = s / diagonal_[i];
  }
}

void Solver::ApplyReflectors(std::vector<long double>& r) const {
  const std::size_t n = static_cast<std::size_t>(n_);
  for (std::int32_t k = 0; k < rank_; ++k) {
    const long double* v = Column(k) + k;
    long double* w = r.data() + k;
    const std::size_t rows = n - static_cast<std::size_t>(k);
    const long double s = beta_reflector_[k] * Dot(v, w, rows);
    for (std::size_t i = 0; i < rows; ++i) w[i] -= s * v[i];
  }
}

void Solver::SnapSolution() {
  long double largest = 0;
  for (const long double v : solution_) largest = std::max(largest, std::fabs(v));
  for (std::size_t k = 1; k < solution_.size(); ++k)
    if (std::fabs(solution_[k]) < kSnapTolerance * largest) solution_[k] = 0;
}

void Solver::SetFactors() {
  const long double y_scale = scale_[m_ + 1];
  a_ = solution_[0] * scale_[0] / y_scale;
  factor_.assign(rank_, Factor{});
  for (std::int32_t k = 1; k < rank_; ++k) factor_[k].Set(solution_[k] * scale_[order_[k]] / y_scale);
}

long double Solver::Residual(std::size_t i, long double less) const {
  const long double* row = A_[i + 1];
  long double s, c, t, e;
  TwoSum(row[m_ + 1], -centre_[m_ + 1], s, c);
  TwoSum(s, -a_, t, e);
  s = t;
  c += e;
  TwoSum(s, -less, t, e);
  s = t;
  c += e;
  for (std::int32_t k = 1; k < rank_; ++k) {
    const std::int32_t j = order_[k];
    long double dh, dl, p, pe;
    TwoSum(row[j], -centre_[j], dh, dl);
    TwoProduct(factor_[k], dh, p, pe);
    TwoSum(s, -p, t, e);
    s = t;
    c += e - pe - factor_[k].value * dl;
  }
  return s + c;
}

void Solver::ApplyReflectorsBack(std::vector<long double>& z) const {
  const std::size_t n = static_cast<std::size_t>(n_);
  for (std::int32_t k = rank_ - 1; k >= 0; --k) {
    const long double* v = Column(k) + k;
    long double* w = z.data() + k;
    const std::size_t rows = n - static_cast<std::size_t>(k);
    const long double s = beta_reflector_[k] * Dot(v, w, rows);
    for (std::size_t i = 0; i < rows; ++i) w[i] -= s * v[i];
  }
}

void Solver::Gradient(const std::vector<long double>& rho, std::vector<long double>& g) const {
  std::vector<long double> sum(rank_, 0.0L), error(rank_, 0.0L);
  for (std::size_t i = 0; i < static_cast<std::size_t>(n_); ++i) {
    const long double* row = A_[i + 1];
    Factor r;
    r.Set(rho[i]);
    long double t, e;
    TwoSum(sum[0], rho[i], t, e);
    sum[0] = t;
    error[0] += e;
    for (std::int32_t k = 1; k < rank_; ++k) {
      const std::int32_t j = order_[k];
      long double dh, dl, p, pe;
      TwoSum(row[j], -centre_[j], dh, dl);
      TwoProduct(r, dh, p, pe);
      TwoSum(sum[k], p, t, e);
      sum[k] = t;
      error[k] += e + pe + r.value * dl;
    }
  }
  g.assign(rank_, 0.0L);
  for (std::int32_t k = 0; k < rank_; ++k) g[k] = -(sum[k] + error[k]) * scale_[order_[k]];
}

void Solver::RefineWithResiduals(std::vector<long double>& residuals) {
  const std::size_t n = static_cast<std::size_t>(n_);
  const long double y_scale = scale_[m_ + 1];
  std::vector<long double> rho(n), f(n), g;
  for (std::size_t i = 0; i < n; ++i) rho[i] = residuals[i] * y_scale;
  for (int pass = 0; pass < kMostPasses; ++pass) {
    SetFactors();
    for (std::size_t i = 0; i < n; ++i) f[i] = Residual(i, rho[i] / y_scale) * y_scale;
    Gradient(rho, g);
    // [I A; A' 0] [dr; dx] = [f; g] by A = Q [R; 0]: h = R'^-1 g,
    // d = Q' f, dx = R^-1 (d1 - h), dr = Q [h; d2].
    std::vector<long double> h = g;
    for (std::int32_t i = 0; i < rank_; ++i) {
      long double s = h[i];
      for (std::int32_t j = 0; j < i; ++j) s -= R(j, i) * h[j];
      h[i] = s / diagonal_[i];
    }
    ApplyReflectors(f);
    std::vector<long double> dx(rank_);
    for (std::int32_t k = 0; k < rank_; ++k) {
      dx[k] = f[k] - h[k];
      f[k] = h[k];
    }
    BackSubstitute(dx);
    ApplyReflectorsBack(f);
    long double size = 0, magnitude = 0;
    for (std::int32_t k = 0; k < rank_; ++k) {
      size = std::max(size, std::fabs(dx[k]));
      magnitude = std::max(magnitude, std::fabs(solution_[k]));
    }
    if (!std::isfinite(size)) break;
    for (std::int32_t k = 0; k < rank_; ++k) solution_[k] += dx[k];
    for (std::size_t i = 0; i < n; ++i) rho[i] += f[i];
    if (size <= kSettled * magnitude) break;
  }
  SnapSolution();
  SetFactors();
  for (std::size_t i = 0; i < n; ++i) residuals[i] = Residual(i);
}

LinearFit Solver::Run(arraydd* fitted) {
  LinearFit fit;
  fit.coefficients.assign(m_ + 1, 0.0L);
  if (fitted && fitted->size() < static_cast<std::size_t>(n_) + 1) fitted->resize(static_cast<std::size_t>(n_) + 1, 0.0L);
  if (n_ == 0) {  // nothing is determined
    for (std::int32_t j = 1; j <= m_; ++j) fit.dependent.push_back(j);
    return fit;
  }
  const std::size_t n = static_cast<std::size_t>(n_);
  // The rank as the pivoting reveals it; when some variables are
  // combinations of others, the ones named are those that are combinations
  // of the constant and the variables before them, as a reader of the
  // columns in order would find them (if the two ways of looking disagree
  // on the rank, the pivoting's stands).
  Prepare();
  Factorise(true);
  if (rank_ <= m_) {
    const std::int32_t revealed = rank_;
    Prepare();
    Factorise(false);
    if (rank_ != revealed) {
      Prepare();
      Factorise(true);
    }
  }

  // The solution from the rotated y, then refined: each pass sums the
  // residuals of the solution, solves the triangle for their rotation and
  // adds that correction, until it is too small to matter; the residuals of
  // the solution kept are those the statistics are summed from.
  solution_.assign(Column(m_ + 1), Column(m_ + 1) + rank_);
  BackSubstitute(solution_);
  const long double y_scale = scale_[m_ + 1];
  std::vector<long double> residuals(n), rotated(n);
  long double last = 0;
  for (int pass = 0;; ++pass) {
    SnapSolution();
    SetFactors();
    for (std::size_t i = 0; i < n; ++i) residuals[i] = Residual(i);
    if (pass + 1 == kMostPasses) break;
    for (std::size_t i = 0; i < n; ++i) rotated[i] = residuals[i] * y_scale;
    ApplyReflectors(rotated);
    std::vector<long double> delta(rotated.begin(), rotated.begin() + rank_);
    BackSubstitute(delta);
    long double size = 0, magnitude = 0;
    for (std::int32_t k = 0; k < rank_; ++k) {
      size = std::max(size, std::fabs(delta[k]));
      magnitude = std::max(magnitude, std::fabs(solution_[k]));
    }
    // Settled, or no longer converging: the solution stays as it is.
    if (size <= kSettled * magnitude || !std::isfinite(size) || (pass > 0 && size >= last)) break;
    for (std::int32_t k = 0; k < rank_; ++k) solution_[k] += delta[k];
    last = size;
  }
  // Where the square of the triangle's condition (estimated from its
  // diagonal) times the residuals' share could reach the digits reported,
  // the residuals are refined with the solution.
  long double largest = 0, smallest = 0, residual2 = 0, solution2 = 0;
  for (std::int32_t k = 0; k < rank_; ++k) {
    largest = std::max(largest, std::fabs(diagonal_[k]));
    smallest = k == 0 ? std::fabs(diagonal_[k]) : std::min(smallest, std::fabs(diagonal_[k]));
    solution2 += solution_[k] * solution_[k];
  }
  for (std::size_t i = 0; i < n; ++i) residual2 += residuals[i] * residuals[i];
  const long double condition = smallest > 0 ? largest / smallest : 0.0L;
  const long double share = std::sqrt(residual2) * y_scale / (largest * std::sqrt(solution2));
  if (rank_ > 0 && solution2 > 0 && condition * condition * share * kRoundingUnit > kSquaredTermBound)
    RefineWithResiduals(residuals);

  // The coefficients in the data's units; the intercept b0 = cy + a - sum of
  // b_j c_j, summed exactly enough.
  long double s, c, t, e;
  TwoSum(centre_[m_ + 1], a_, s, c);
  long double terms = std::max(std::fabs(centre_[m_ + 1]), std::fabs(a_));
  for (std::int32_t k = 1; k < rank_; ++k) {
    const std::int32_t j = order_[k];
    fit.coefficients[j] = factor_[k].value;
    long double p, pe;
    TwoProduct(factor_[k], centre_[j], p, pe);
    TwoSum(s, -p, t, e);
    s = t;
    c += e - pe;
    terms = std::max(terms, std::fabs(p));
  }
  fit.coefficients[0] = SnapRelative(s + c, terms, kSnapTolerance);
  for (std::int32_t k = rank_; k <= m_; ++k) fit.dependent.push_back(order_[k]);
  std::sort(fit.dependent.begin(), fit.dependent.end());

  // The statistics from the residuals of that solution. The mean of y is
  // cy + the mean of the exact y - cy.
  long double offset = 0;
  for (std::size_t i = 0; i < n; ++i) {
    long double dh, dl;
    TwoSum(A_[i + 1][m_ + 1], -centre_[m_ + 1], dh, dl);
    offset += dh + dl;
  }
  offset /= static_cast<long double>(n_);
  const long double ymean = centre_[m_ + 1] + offset;
  for (std::size_t i = 0; i < n; ++i) {
    const long double y = A_[i + 1][m_ + 1];
    long double dh, dl;
    TwoSum(y, -centre_[m_ + 1], dh, dl);
    const long double residual = residuals[i];
    const long double f = y - residual;
    const long double e_ = SnapRelative(residual, std::max(std::fabs(y), std::fabs(f)), kSnapTolerance);
    const long double g = SnapRelative((dh - offset) + dl, std::max(std::fabs(y), std::fabs(ymean)), kSnapTolerance);
    const long double h = SnapRelative(((dh - offset) + dl) - residual, std::max(std::fabs(f), std::fabs(ymean)),
                                       kSnapTolerance);
    if (fitted) (*fitted)[i + 1] = e_ == 0 ? y : f;
    fit.sse += e_ * e_;
    fit.ssr += h * h;
    fit.sst += g * g;
    fit.syf += g * h;
  }
  return fit;
}

}  // namespace

LinearFit PivotedLeastSquares(std::int32_t n, std::int32_t m, const arrayss& A, arraydd* fitted) {
  return Solver(std::max<std::int32_t>(n, 0), std::max<std::int32_t>(m, 0), A).Run(fitted);
}

}  // namespace numora
