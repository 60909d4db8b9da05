#include "computewin/numeric/hungarian_assignment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "analysis/numeric/relative_snap.h"

namespace numora {
namespace {

// The search works in doubles: the grid's values are doubles, and its ties
// are decided at a relative 1e-8, far above the rounding of either type.
using Real = double;

constexpr Real kBig = static_cast<Real>(kHungarianBig);
constexpr Real kZero = static_cast<Real>(kHungarianZero);

// The tolerance of a value whose terms had this total magnitude.
inline Real Tolerance(Real magnitude) { return kZero * magnitude; }

// The reduced element v - lowest, snapped: 0 (or 1) when it lies within the
// zero tolerance of it, relative to the magnitude of the two terms. A 0 stays
// 0 even where that tolerance exceeds 1.
inline Real Reduced(Real v, Real lowest) {
  const Real tol = Tolerance(std::max(std::fabs(v), std::fabs(lowest)));
  return SnapZeroOne<ZeroSnap::kZeroStays>(v - lowest, tol, tol);
}

// n x n row-major costs, left unset until written.
class Costs {
 public:
  explicit Costs(int n) : n_(n), data_(new Real[static_cast<std::size_t>(n) * n]) {}
  Real* operator[](int i) { return data_.get() + static_cast<std::size_t>(i) * n_; }
  const Real* operator[](int i) const { return data_.get() + static_cast<std::size_t>(i) * n_; }

 private:
  int n_;
  std::unique_ptr<Real[]> data_;
};

// c := the elements of W (negated when maximising), each row reduced by its
// smallest element and then each column by its smallest, snapped: two
// passes over the matrix.
void ReducedCosts(int n, const arrayss& W, bool negate, Costs& c) {
  std::vector<Real> column_lowest(n, kBig);
  for (int i = 0; i < n; ++i) {
    const long double* w = W[i];
    Real* row = c[i];
    Real lowest = kBig;
    for (int j = 0; j < n; ++j) {
      row[j] = static_cast<Real>(negate ? -w[j] : w[j]);
      if (row[j] < lowest) lowest = row[j];
    }
    for (int j = 0; j < n; ++j) {
      row[j] = Reduced(row[j], lowest);
      if (row[j] < column_lowest[j]) column_lowest[j] = row[j];
    }
  }
  for (int i = 0; i < n; ++i) {
    Real* row = c[i];
    for (int j = 0; j < n; ++j) row[j] = Reduced(row[j], column_lowest[j]);
  }
}

// From this many columns left on, a search step looks at them in passes.
constexpr int kManyColumns = 128;

// Pairs every row of the reduced costs with a distinct column so that the
// total is smallest: the shortest augmenting path method. Rows and columns
// carry offsets u and v, and the element (i, j) stands at c[i][j] - u[i] -
// v[j], never below 0 up to rounding; a pair always sits on a zero. Row i is
// paired along the cheapest path that alternates unpaired and paired
// elements, found by reaching one column after the other, the nearest
// first; then the offsets of the lines reached move by the path's cost (the
// adjustment step of the method).
//
// Two costs closer than the zero tolerance, relative to the magnitude of the
// terms they were summed from, are ties: the lower column is reached first,
// and a column keeps the first way found to it. Returns false when some row
// cannot be paired through elements below kHungarianBig.
bool PairRows(int n, const Costs& c, std::vector<int>& column_of_row) {
  std::vector<Real> u(n, 0), v(n, 0), cost(n), magnitude(n);
  std::vector<int> row_of(n, -1), came_from(n), remaining(n), offered(n), reached_rows, reached_cols;
  column_of_row.assign(n, -1);
  reached_rows.reserve(n);
  reached_cols.reserve(n);
  for (int start = 0; start < n; ++start) {
    for (int j = 0; j < n; ++j) remaining[j] = j;  // ascending: ties go to the lower column
    int left = n;
    reached_rows.clear();
    reached_cols.clear();
    Real so_far = 0, so_far_magnitude = 0;
    int row = start, sink = -1;
    while (sink < 0) {
      reached_rows.push_back(row);
      const Real* w = c[row];
      const Real ur = u[row];
      const Real base_magnitude = so_far_magnitude + std::fabs(ur);
      Real best = kBig, best_magnitude = 0;
      int best_at = -1;
      if (row == start) {
        // The first row reached offers every column its first cost.
        for (int j = 0; j < n; ++j) {
          const Real r = w[j] - ur - v[j];
          const Real m = base_magnitude + std::fabs(w[j]) + std::fabs(v[j]);
          const bool below = r < kBig - Tolerance(m);
          cost[j] = below ? r : kBig;
          magnitude[j] = below ? m : 0;
          came_from[j] = row;
          if (cost[j] < best &&
              (best_at < 0 || cost[j] < best - Tolerance(std::max(magnitude[j], best_magnitude)))) {
            best = cost[j];
            best_magnitude = magnitude[j];
            best_at = j;
          }
        }
      }
      // The new costs this row offers, then the nearest column. Many columns
      // left: first, without jumps, those offered less than before (which
      // is hard to foresee), then the few of them lower beyond the tolerance
      // take the new cost. Few left: all in one loop.
      auto offer = [&](int j) {
        const Real r = so_far + (w[j] - ur - v[j]);
        const Real m = base_magnitude + std::fabs(w[j]) + std::fabs(v[j]);
        if (r < cost[j] - Tolerance(std::max(m, magnitude[j]))) {
          cost[j] = r;
          magnitude[j] = m;
          came_from[j] = row;
        }
      };
      auto nearest = [&](int k) {
        const int j = remaining[k];
        if (cost[j] < best &&
            (best_at < 0 || cost[j] < best - Tolerance(std::max(magnitude[j], best_magnitude)))) {
          best = cost[j];
          best_magnitude = magnitude[j];
          best_at = k;
        }
      };
      if (row != start && left >= kManyColumns) {
        int offers = 0;
        for (int k = 0; k < left; ++k) {
          const int j = remaining[k];
          offered[offers] = j;
          offers += so_far + (w[j] - ur - v[j]) < cost[j];
        }
        for (int o = 0; o < offers; ++o) offer(offered[o]);
        for (int k = 0; k < left; ++k) nearest(k);
      } else if (row != start) {
        for (int k = 0; k < left; ++k) {
          const int j = remaining[k];
          if (so_far + (w[j] - ur - v[j]) < cost[j]) offer(j);
          nearest(k);
        }
      }
      if (best_at < 0) return false;  // nothing below kHungarianBig left
      const int col = remaining[best_at];
      std::memmove(&remaining[best_at], &remaining[best_at + 1], sizeof(int) * (left - best_at - 1));
      --left;
      so_far = best;
      so_far_magnitude = best_magnitude;
      reached_cols.push_back(col);
      if (row_of[col] < 0)
        sink = col;
      else
        row = row_of[col];
    }
    // The offsets: the path's cost on the row being paired, what the path
    // saved on every other row and column reached.
    u[start] += so_far;
    for (std::size_t k = 1; k < reached_rows.size(); ++k) {
      const int r = reached_rows[k];
      u[r] += so_far - cost[column_of_row[r]];
    }
    for (int j : reached_cols) v[j] -= so_far - cost[j];
    // Shift the pairs along the path back to the row being paired.
    for (int col = sink;;) {
      const int r = came_from[col];
      row_of[col] = r;
      const int previous = column_of_row[r];
      column_of_row[r] = col;
      if (r == start) break;
      col = previous;
    }
  }
  return true;
}

}  // namespace

void HungarianAssign(int& flag, int& n, int& dir, arrayss& W, arraydd& S) {
  const int order = n;
  flag = 0;
  if (order < 0) throw std::invalid_argument("HungarianAssign: negative order");
  if (S.size() < static_cast<std::size_t>(order) + 3) S.resize(order + 3);
  std::fill(S.begin(), S.begin() + order + 3, 0.0L);
  dir = dir < 0 ? -1 : 1;
  n = order - 1;
  if (order == 0) return;
  if (W.rows() < static_cast<std::size_t>(order) || W.cols() < static_cast<std::size_t>(order))
    throw std::invalid_argument("HungarianAssign: matrix smaller than its order");

  // Maximising is minimising the negated elements.
  Costs c(order);
  ReducedCosts(order, W, dir == 1, c);
  std::vector<int> column_of_row;
  if (!PairRows(order, c, column_of_row)) {
    flag = 1;
    return;
  }
  // The total of the matrix as entered.
  long double total = 0;
  for (int i = 0; i < order; ++i) {
    S[i + 1] = column_of_row[i] + 1;
    total += W[i][column_of_row[i]];
  }
  S[0] = total;
}

}  // namespace numora
