#include "computewin/numeric/linear_programming.h"

#include <cmath>
#include <stdexcept>

#include "analysis/numeric/relative_snap.h"

namespace numora {
namespace {

using Real = long double;

constexpr Real kEps = 1e-9L;
constexpr Real kRatioBound = 1e38L;
// Numerator of the ratio of a row whose right-hand side is exactly 0, so such
// a row with a positive coefficient wins over every true ratio.
constexpr Real kDegenerateNumerator = 1e-100L;

class Tableau {
 public:
  Tableau(int dir, int m, int n, const arrays& A, const arrayi& kinds);

  // Runs the whole method; returns the result code.
  int Solve();
  int scans() const { return scans_; }
  // Reads the solution out (after Solve returned kLpSolved).
  void ReadSolution(arraysd& X);

 private:
  void Pivot(int r, int c, int first_row);
  bool IsUnitColumn(int j, int first_row, int* row) const;
  bool HasNegativeRhs() const;
  int RemoveArtificials();
  void Reduce();
  int FeasibilityScans();
  int Optimise(bool* back_to_scans);

  void Equilibrate(const arrays& A);

  int dir_, m_, n_;
  int s_ = 0, nt_ = 0;  // real columns, all columns
  int rhs_ = 0;         // column of the right-hand sides (nt_ + 1)
  int count_eq_ = 0, count_ge_ = 0;
  arrayss t_;
  std::vector<Real> w_, f_;
  // The scales of the rows 0..m (0 the objective) and of the columns 1..n + 1
  // (n + 1 the right-hand sides) the tableau was built with.
  std::vector<Real> row_scale_, col_scale_;
  Real z0_ = 0;
  int scans_ = 0, pivots_ = 0;
};

Tableau::Tableau(int dir, int m, int n, const arrays& A, const arrayi& kinds) : dir_(dir), m_(m), n_(n) {
  int count_le = 0;
  for (int i = 1; i <= m; ++i) {
    if (kinds[i] < 0)
      ++count_le;
    else if (kinds[i] == 0)
      ++count_eq_;
    else
      ++count_ge_;
  }
  nt_ = n + count_le + count_eq_ + 2 * count_ge_;
  s_ = n + count_le + count_ge_;
  rhs_ = nt_ + 1;
  t_.SetLength(m + 2, nt_ + 3);
  w_.assign(nt_ + 2, 0);
  f_.assign(m + 1, 0);

  Equilibrate(A);
  for (int i = 0; i <= m; ++i) {
    for (int j = 1; j <= n; ++j) t_[i][j] = static_cast<Real>(A[i][j]) * row_scale_[i] * col_scale_[j];
    t_[i][rhs_] = static_cast<Real>(A[i][n + 1]) * row_scale_[i] * col_scale_[n + 1];
  }
  z0_ = A[0][n + 1];
  t_[0][rhs_] = 0;
  for (int j = 1; j <= rhs_; ++j) w_[j] = t_[0][j];

  int slack = n, artificial = s_;
  for (int i = 1; i <= m; ++i) {
    if (kinds[i] < 0) t_[i][++slack] = 1;
    if (kinds[i] > 0) t_[i][++slack] = -1;
  }
  for (int i = 1; i <= m; ++i)
    if (kinds[i] >= 0) t_[i][++artificial] = 1;
}

// Scales the programme so that its numbers are near 1 whatever units the
// user wrote it in. The constraint coefficients are equilibrated (Ruiz: each
// pass divides every row, then every column, by the square root of its
// largest magnitude); then the right-hand sides as one column and the costs
// as one row are scaled so that their largest magnitude is near 1. Every
// scale is a power of 2, so scaling loses no digit, and the objective
// constant is left out. The method's tolerances, eps in the ratio test and in
// the feasibility count, are absolute in the scaled tableau and so relative
// to the scales of the rows and columns of the data; the snaps are relative
// to the terms that cancelled (Pivot). A programme at 1e-12 or at 1e12 so
// pivots as it would at unit scale.
void Tableau::Equilibrate(const arrays& A) {
  row_scale_.assign(m_ + 1, 1);
  col_scale_.assign(n_ + 2, 1);
  const auto entry = [&](int i, int j) -> Real {
    return std::fabs(static_cast<Real>(A[i][j])) * row_scale_[i] * col_scale_[j];
  };
  const auto usable = [](Real largest) { return largest > 0 && std::isfinite(largest); };
  constexpr int kPasses = 40;
  for (int pass = 0; pass < kPasses; ++pass) {
    Real worst = 1;  // the largest ratio of a row's or column's largest magnitude to 1, either way
    for (int i = 1; i <= m_; ++i) {
      Real largest = 0;
      for (int j = 1; j <= n_; ++j) largest = std::max(largest, entry(i, j));
      if (!usable(largest)) continue;
      row_scale_[i] /= std::sqrt(largest);
      worst = std::max(worst, std::max(largest, 1 / largest));
    }
    for (int j = 1; j <= n_; ++j) {
      Real largest = 0;
      for (int i = 1; i <= m_; ++i) largest = std::max(largest, entry(i, j));
      if (!usable(largest)) continue;
      col_scale_[j] /= std::sqrt(largest);
      worst = std::max(worst, std::max(largest, 1 / largest));
    }
    if (worst < 4) break;
  }
  Real largest = 0;
  for (int i = 1; i <= m_; ++i) largest = std::max(largest, entry(i, n_ + 1));
  if (usable(largest)) col_scale_[n_ + 1] = 1 / largest;
  largest = 0;
  for (int j = 1; j <= n_; ++j) largest = std::max(largest, entry(0, j));
  if (usable(largest)) row_scale_[0] = 1 / largest;

  const auto power_of_two = [](Real v) {
    int e = 0;
    std::frexp(v, &e);
    return std::ldexp(Real{1}, e - 1);
  };
  for (Real& r : row_scale_) r = power_of_two(r);
  for (Real& c : col_scale_) c = power_of_two(c);
}

void Tableau::Pivot(int r, int c, int first_row) {
  const Real factor = 1 / t_[r][c];
  Real* pivot_row = t_[r];
  for (int j = 1; j <= rhs_; ++j) {
    pivot_row[j] = SnapZeroOne(pivot_row[j] * factor, 0.0L, kEps);
  }
  for (int i = first_row; i <= m_; ++i) {
    if (i == r) continue;
    Real* row = t_[i];
    const Real g = row[c];
    for (int j = 1; j <= rhs_; ++j) {
      const Real term = g * pivot_row[j];
      row[j] = SnapZeroOne(row[j] - term, kEps * (std::fabs(row[j]) + std::fabs(term)), kEps);
    }
  }
}

// True when column j holds exactly one non-zero entry among rows first_row..m
// and that entry is exactly 1; *row receives its row.
bool Tableau::IsUnitColumn(int j, int first_row, int* row) const {
  int found = -1;
  for (int i = first_row; i <= m_; ++i) {
    if (t_[i][j] == 0) continue;
    if (found >= 0) return false;
    found = i;
  }
  if (found < 0 || t_[found][j] != 1) return false;
  *row = found;
  return true;
}

bool Tableau::HasNegativeRhs() const {
  for (int i = 1; i <= m_; ++i)
    if (t_[i][rhs_] < 0) return true;
  return false;
}

// Brings a real column into the row of every artificial column.
int Tableau::RemoveArtificials() {
  if (count_eq_ + count_ge_ == 0) return kLpSolved;
  for (int k = s_ + 1; k <= nt_; ++k) {
    int r = 0;
    if (!IsUnitColumn(k, 1, &r)) continue;
    int p = 1;
    while (p <= s_ && t_[r][p] == 0) ++p;
    if (p <= s_)
      Pivot(r, p, 1);
    else if (t_[r][rhs_] != 0)
      return kLpArtificialStuck;
  }
  return kLpSolved;
}

// Gauss-Jordan reduction of the constraint rows, from the diagonal onwards.
void Tableau::Reduce() {
  for (int r = 1; r <= m_; ++r) {
    int c = r;
    while (true) {
      if (t_[r][c] != 0) {
        Pivot(r, c, 1);
        break;
      }
      int k = r + 1;
      while (k <= m_ && t_[k][c] == 0) ++k;
      if (k <= m_) {
        std::swap_ranges(t_[r] + 1, t_[r] + rhs_ + 1, t_[k] + 1);
        Pivot(r, c, 1);
        break;
      }
      if (++c >= nt_) break;
    }
  }
}

// Pivots until no right-hand side is negative.
int Tableau::FeasibilityScans() {
  while (true) {
    int best_row = 0, best_col = 0, best_count = 0;
    for (int r = 1; r <= m_ && best_count < m_; ++r) {
      if (!(t_[r][rhs_] < 0)) continue;
      bool has_negative = false;
      for (int j = 1; j <= s_; ++j) {
        if (!(t_[r][j] < 0)) continue;
        has_negative = true;
        const Real step = t_[r][rhs_] / t_[r][j];
        int count = 0;
        for (int i = 1; i <= m_; ++i)
          if (t_[i][rhs_] - step * t_[i][j] >= -kEps) ++count;
        if (count >= best_count) {
          best_row = r;
          best_col = j;
          best_count = count;
        }
        if (best_count == m_) break;
      }
      if (!has_negative && best_row == 0) return kLpInfeasible;
    }
    if (++scans_ > kLpMaxSteps) return kLpTooManyScans;
    if (best_row == 0) return kLpSolved;
    Pivot(best_row, best_col, 1);
  }
}

// Optimisation phase from a feasible basis. *back_to_scans is set when a
// right-hand side turned negative and the scans must run again.
int Tableau::Optimise(bool* back_to_scans) {
  *back_to_scans = false;
  std::fill(f_.begin(), f_.end(), 0);
  for (int j = 1; j <= s_; ++j) {
    int row = 0;
    if (IsUnitColumn(j, 1, &row)) f_[row] = w_[j];
  }
  for (int j = 1; j <= rhs_; ++j) {
    Real sum = 0, magnitude = std::fabs(w_[j]);
    for (int i = 1; i <= m_; ++i) {
      sum += f_[i] * t_[i][j];
      magnitude += std::fabs(f_[i] * t_[i][j]);
    }
    t_[0][j] = SnapZeroOne(w_[j] - sum, kEps * magnitude, 0.0L);
  }

  while (true) {
    int c = 0;
    Real best = 0;
    for (int j = 1; j <= s_; ++j) {
      const bool better = dir_ < 0 ? t_[0][j] < best : t_[0][j] > best;
      if (better) {
        best = t_[0][j];
        c = j;
      }
    }
    if (c == 0) {
      *back_to_scans = HasNegativeRhs();
      return kLpSolved;
    }
    if (++pivots_ > kLpMaxSteps) return kLpTooManyPivots;

    int leave = 0;
    Real smallest = kRatioBound;
    for (int i = 1; i <= m_; ++i) {
      if (!(std::fabs(t_[i][c]) > kEps)) continue;
      const Real rhs = t_[i][rhs_];
      const Real ratio = (rhs == 0 ? kDegenerateNumerator : rhs) / t_[i][c];
      if (ratio > 0 && ratio <= smallest) {
        smallest = ratio;
        leave = i;
      }
    }
    if (leave == 0) {
      if (HasNegativeRhs()) {
        *back_to_scans = true;
        return kLpSolved;
      }
      return kLpNoSolution;
    }
    // Rows 0..m: the reduced costs follow the pivot.
    Pivot(leave, c, 0);
  }
}

int Tableau::Solve() {
  if (const int code = RemoveArtificials(); code != kLpSolved) return code;
  Reduce();
  while (true) {
    if (const int code = FeasibilityScans(); code != kLpSolved) return code;
    bool back_to_scans = false;
    if (const int code = Optimise(&back_to_scans); code != kLpSolved) return code;
    if (!back_to_scans) return kLpSolved;
  }
}

void Tableau::ReadSolution(arraysd& X) {
  for (int i = 1; i <= m_; ++i) t_[i][0] = 0;
  for (int j = 1; j <= n_; ++j) {
    int row = 0;
    if (IsUnitColumn(j, 0, &row) && row >= 1 && t_[row][0] == 0) {
      X[j] = static_cast<float>(t_[row][rhs_] * col_scale_[j] / col_scale_[n_ + 1]);
      t_[row][0] = 1;
    } else {
      X[j] = 0;
    }
  }
  X[0] = static_cast<float>(z0_ - t_[0][rhs_] / (row_scale_[0] * col_scale_[n_ + 1]));
}

}  // namespace

void SimplexSolve(int dir, int m, int n, int /*count_le*/, int /*count_eq*/, int /*count_ge*/, int& code,
                  const arrays& A, const arrayi& kinds, arraysd& X) {
  if (m < 0 || n < 0 || A.rows() < static_cast<std::size_t>(m) + 1 ||
      A.cols() < static_cast<std::size_t>(n) + 2 || kinds.size() < static_cast<std::size_t>(m) + 1)
    throw std::invalid_argument("linear programme: arrays too small for its size");
  if (X.size() < static_cast<std::size_t>(n) + 2) X.resize(n + 2, 0.0f);

  Tableau tableau(dir, m, n, A, kinds);
  code = tableau.Solve();
  if (code == kLpSolved)
    tableau.ReadSolution(X);
  else if (code == kLpArtificialStuck || code == kLpInfeasible || code == kLpNoSolution)
    X[0] = kLpNoValue;
  X[n + 1] = static_cast<float>(tableau.scans());
}

}  // namespace numora
