#include "computewin/numeric/hungarian_assignment.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace numora {
namespace {

using Real = long double;

// A magnitude below the zero tolerance becomes 0, a value that close to 1 becomes 1.
Real Snapped(Real v) {
  if (std::fabs(v) < kHungarianZero) return 0;
  if (std::fabs(v - 1) < kHungarianZero) return 1;
  return v;
}

// A magnitude below the zero tolerance becomes 0.
Real ZeroSnapped(Real v) { return std::fabs(v) < kHungarianZero ? 0 : v; }

void ReduceRows(int n, arrayss& W) {
  for (int i = 0; i < n; ++i) {
    Real lowest = kHungarianBig;
    for (int j = 0; j < n; ++j)
      if (W[i][j] < lowest) lowest = W[i][j];
    for (int j = 0; j < n; ++j) W[i][j] = Snapped(W[i][j] - lowest);
  }
}

void ReduceColumns(int n, arrayss& W) {
  for (int j = 0; j < n; ++j) {
    Real lowest = kHungarianBig;
    for (int i = 0; i < n; ++i)
      if (W[i][j] < lowest) lowest = W[i][j];
    for (int i = 0; i < n; ++i) W[i][j] = Snapped(W[i][j] - lowest);
  }
}

// Pairs every row of the reduced matrix with a distinct column so that the
// total is smallest. Rows and columns carry offsets u and v: the element
// (i, j) stands at W[i][j] - u[i] - v[j], never below 0 (up to the zero
// tolerance), and a pair always sits on a zero. Row i is paired along a path
// that alternates unpaired and paired zeros, found by growing the set of
// lines reached from row i; while the path is not complete, the smallest
// element outside the reached lines lowers the reached rows' elements and
// raises the reached columns' ones (the adjustment step of the method). All
// indices are 1-based here; column 0 stands for the row being paired.
// Minima closer than the zero tolerance are ties, won by the lower column.
// Returns false when some row cannot be paired.
bool PairRows(int n, const arrayss& W, std::vector<int>& column_of_row) {
  std::vector<Real> u(n + 1, 0), v(n + 1, 0), lowest(n + 1);
  std::vector<int> row_of(n + 1, 0), came_from(n + 1, 0);
  std::vector<char> reached(n + 1);
  for (int i = 1; i <= n; ++i) {
    row_of[0] = i;
    int col = 0;
    std::fill(lowest.begin(), lowest.end(), kHungarianBig);
    std::fill(reached.begin(), reached.end(), 0);
    do {
      reached[col] = 1;
      const int row = row_of[col];
      const Real* w = W[row - 1];
      Real d = kHungarianBig;
      int next = -1;
      for (int j = 1; j <= n; ++j) {
        if (reached[j]) continue;
        const Real element = ZeroSnapped(w[j - 1] - u[row] - v[j]);
        if (element < lowest[j]) {
          lowest[j] = element;
          came_from[j] = col;
        }
        if (next < 0 ? lowest[j] < d : lowest[j] < d - kHungarianZero) {
          d = lowest[j];
          next = j;
        }
      }
      if (next < 0) return false;  // nothing below kHungarianBig left
      for (int j = 0; j <= n; ++j) {
        if (reached[j]) {
          u[row_of[j]] += d;
          v[j] -= d;
        } else {
          lowest[j] = ZeroSnapped(lowest[j] - d);
        }
      }
      col = next;
    } while (row_of[col] != 0);
    // Shift the pairs along the path back to row i.
    do {
      const int from = came_from[col];
      row_of[col] = row_of[from];
      col = from;
    } while (col != 0);
  }
  column_of_row.assign(n + 1, 0);
  for (int j = 1; j <= n; ++j) column_of_row[row_of[j]] = j;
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

  // The matrix as entered, for the total.
  arrayss entered(order + 1, order + 1);
  for (int i = 0; i < order; ++i)
    for (int j = 0; j < order; ++j) entered[i + 1][j + 1] = W[i][j];
  if (dir == 1)
    for (int i = 0; i < order; ++i)
      for (int j = 0; j < order; ++j) W[i][j] = -W[i][j];

  ReduceRows(order, W);
  ReduceColumns(order, W);
  std::vector<int> column_of_row;
  if (!PairRows(order, W, column_of_row)) {
    flag = 1;
    return;
  }
  Real total = 0;
  for (int i = 1; i <= order; ++i) {
    S[i] = column_of_row[i];
    total += entered[i][column_of_row[i]];
  }
  S[0] = total;
}

}  // namespace numora
