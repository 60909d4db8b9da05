#include "computewin/numeric/network_routines.h"

#include <cmath>
#include <vector>

#include "core/numeric/format_result.h"
#include "platform/number_text.h"

namespace numora {

namespace {

constexpr long double kPertArc = 1e-11L;
constexpr double kShortArc = 1e-9;
constexpr double kLongArc = 1e-6;
constexpr double kTreeEdge = 1e-8;
constexpr double kTreeStart = 3e38;

template <class T>
DynMatrix<T> CopyNodes(int n, const DynMatrix<T>& a) {
  DynMatrix<T> w(n + 1, n + 1);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) w[i][j] = a[i][j];
  return w;
}

void ClearMarks(int n, arrayi& onPath, arrayid& T) {
  for (int i = 1; i <= n; ++i) {
    onPath[i] = 0;
    for (int j = 1; j <= n; ++j) T[i][j] = 0;
  }
}

// Walks back from node n through arcs that account exactly (within tol) for
// the best value of their head, looking among smaller node numbers only.
void MarkPath(int n, const arrays& m, const std::vector<double>& best, double tol, arrayi& onPath,
              arrayid& T) {
  int cur = n;
  onPath[n] = 1;
  double value = best[n];
  for (int step = 0; step < n && cur > 1; ++step) {
    int pred = 0;
    for (int i = cur - 1; i >= 1; --i) {
      if (m[i][cur] > tol && std::fabs(m[i][cur] + best[i] - value) < tol) {
        pred = i;
        break;
      }
    }
    if (pred == 0) break;
    T[pred][cur] = 1;
    onPath[pred] = 1;
    value = best[pred];
    cur = pred;
  }
}

}  // namespace

void PertForwardPass(int n, arrayss& A, arraydd& E) {
  const arrayss w = CopyNodes(n, A);
  arrayid u(n + 1, n + 1);
  std::vector<long double> t(n + 1, -kNetworkInfinity);
  t[1] = 0;
  for (int pass = 0; pass < n; ++pass) {
    int changes = 0;
    for (int j = 1; j <= n; ++j) {
      for (int i = 1; i <= n; ++i) {
        if (w[i][j] > kPertArc && t[i] >= 0 && t[j] < t[i] + w[i][j] && u[i][j] < 1) {
          t[j] = t[i] + w[i][j];
          u[i][j] = 1;
          ++changes;
          for (int k = 1; k <= n; ++k)
            if (w[j][k] > kPertArc) u[j][k] = 0;
        }
      }
    }
    if (changes == 0) break;
  }
  A[0][0] = t[n];
  for (int i = 1; i <= n; ++i) E[i] = t[i];
}

void PertBackwardPass(int n, arrayss& A, arraydd& L) {
  const arrayss w = CopyNodes(n, A);
  arrayid u(n + 1, n + 1);
  std::vector<long double> t(n + 1, kNetworkInfinity);
  t[n] = A[0][0];
  for (int pass = 0; pass < 3 * n; ++pass) {
    int changes = 0;
    for (int i = n; i >= 1; --i) {
      for (int j = n; j >= 1; --j) {
        if (w[i][j] > kPertArc && t[j] < kNetworkDetermined && t[j] - w[i][j] < t[i] && u[i][j] < 1) {
          t[i] = t[j] - w[i][j];
          u[i][j] = 1;
          ++changes;
          for (int k = 1; k <= n; ++k)
            if (w[k][i] > kPertArc) u[k][i] = 0;
        }
      }
    }
    if (changes == 0) break;
  }
  A[0][0] = t[n];
  for (int i = 1; i <= n; ++i) L[i] = t[i];
}

long double RoundResult(std::int32_t p, long double x) { return StrToFloat(FormatResult(p, x)); }

void MinSpanningTree(int n, arrays& W, arrayid& T) {
  const arrays m = CopyNodes(n, W);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) W[i][j] = 0;
  std::vector<char> in_tree(n + 1, 0);
  in_tree[1] = 1;
  double total = 0;
  for (int step = 0; step < n; ++step) {
    double best = kTreeStart;
    int from = 0, to = 0;
    for (int i = 1; i <= n; ++i) {
      if (!in_tree[i]) continue;
      for (int j = 1; j <= n; ++j) {
        if (std::fabs(m[i][j]) > kTreeEdge && !in_tree[j] && m[i][j] <= best) {
          best = m[i][j];
          from = i;
          to = j;
        }
      }
    }
    if (to == 0) continue;
    in_tree[to] = 1;
    T[from][to] = 1;
    total += m[from][to];
  }
  W[0][0] = total;
}

void ShortestPathDirected(int n, arrays& W, arrayi& onPath, arrayid& T) {
  const arrays m = CopyNodes(n, W);
  std::vector<double> d(n + 1, static_cast<double>(kNetworkInfinity));
  d[1] = 0;
  for (int pass = 0; pass < n; ++pass) {
    bool changed = false;
    for (int i = 1; i <= n; ++i) {
      if (d[i] >= static_cast<double>(kNetworkDetermined)) continue;
      for (int j = 1; j <= n; ++j) {
        if (m[i][j] > kShortArc && d[i] + m[i][j] < d[j]) {
          d[j] = d[i] + m[i][j];
          changed = true;
        }
      }
    }
    if (!changed) break;
  }
  ClearMarks(n, onPath, T);
  // An unreachable node n has no route: its infinite distance would match
  // unreachable predecessors in the walk back.
  if (d[n] < static_cast<double>(kNetworkDetermined)) MarkPath(n, m, d, kShortArc, onPath, T);
  W[0][0] = d[n];
}

void LongestPathDirected(int n, arrays& W, arrayi& onPath, arrayid& T) {
  const arrays m = CopyNodes(n, W);
  arrayid u(n + 1, n + 1);
  std::vector<double> l(n + 1, -static_cast<double>(kNetworkInfinity));
  l[1] = 0;
  for (int pass = 0; pass < n; ++pass) {
    bool changed = false;
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) {
        if (m[j][i] > kLongArc && l[j] >= 0 && l[j] + m[j][i] > l[i] && u[j][i] < 1) {
          l[i] = l[j] + m[j][i];
          u[j][i] = 1;
          changed = true;
          for (int k = 1; k <= n; ++k)
            if (m[i][k] > kLongArc) u[i][k] = 0;
        }
      }
    }
    if (!changed) break;
  }
  ClearMarks(n, onPath, T);
  if (std::fabs(l[n]) < static_cast<double>(kNetworkDetermined)) MarkPath(n, m, l, kLongArc, onPath, T);
  W[0][0] = l[n];
}

}  // namespace numora
