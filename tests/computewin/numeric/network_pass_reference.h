#pragma once

// The network routines as first written, step by step over the adjacency
// matrix: relaxation passes until nothing changes (quadratic in the nodes
// per pass), Prim's tree by scanning every tree node against every node.
// The tests hold the routines to these results; the benchmarks time them
// beside the routines.

#include <cmath>
#include <vector>

#include "computewin/numeric/network_routines.h"
#include "core/numeric/arrays.h"

namespace numora::reference {

template <class T>
DynMatrix<T> CopyNodes(int n, const DynMatrix<T>& a) {
  DynMatrix<T> w(n + 1, n + 1);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) w[i][j] = a[i][j];
  return w;
}

// Earliest event times: at most n passes, heads outer, tails inner; an arc
// relaxes again only after its tail improved.
inline void PertForwardPass(int n, const arrayss& A, arraydd& E) {
  const arrayss w = CopyNodes(n, A);
  arrayid u(n + 1, n + 1);
  std::vector<long double> t(n + 1, -kNetworkInfinity);
  t[1] = 0;
  for (int pass = 0; pass < n; ++pass) {
    int changes = 0;
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i)
        if (w[i][j] > 1e-11L && t[i] >= 0 && t[j] < t[i] + w[i][j] && u[i][j] < 1) {
          t[j] = t[i] + w[i][j];
          u[i][j] = 1;
          ++changes;
          for (int k = 1; k <= n; ++k)
            if (w[j][k] > 1e-11L) u[j][k] = 0;
        }
    if (changes == 0) break;
  }
  for (int i = 1; i <= n; ++i) E[i] = t[i];
}

// Latest event times back from `length` at node n: at most 3n passes.
inline void PertBackwardPass(int n, const arrayss& A, long double length, arraydd& L) {
  const arrayss w = CopyNodes(n, A);
  arrayid u(n + 1, n + 1);
  std::vector<long double> t(n + 1, kNetworkInfinity);
  t[n] = length;
  for (int pass = 0; pass < 3 * n; ++pass) {
    int changes = 0;
    for (int i = n; i >= 1; --i)
      for (int j = n; j >= 1; --j)
        if (w[i][j] > 1e-11L && t[j] < 1e100L && t[j] - w[i][j] < t[i] && u[i][j] < 1) {
          t[i] = t[j] - w[i][j];
          u[i][j] = 1;
          ++changes;
          for (int k = 1; k <= n; ++k)
            if (w[k][i] > 1e-11L) u[k][i] = 0;
        }
    if (changes == 0) break;
  }
  for (int i = 1; i <= n; ++i) L[i] = t[i];
}

// Walks back from node n through arcs that account for the best value of
// their head within tol, among smaller node numbers only.
inline void MarkPath(int n, const arrays& m, const std::vector<double>& best, double tol, arrayi& onPath,
                     arrayid& T) {
  int cur = n;
  onPath[n] = 1;
  double value = best[n];
  for (int step = 0; step < n && cur > 1; ++step) {
    int pred = 0;
    for (int i = cur - 1; i >= 1; --i)
      if (m[i][cur] > tol && std::fabs(m[i][cur] + best[i] - value) < tol) {
        pred = i;
        break;
      }
    if (pred == 0) break;
    T[pred][cur] = 1;
    onPath[pred] = 1;
    value = best[pred];
    cur = pred;
  }
}

inline double ShortestPathDirected(int n, const arrays& W, arrayi& onPath, arrayid& T) {
  const arrays m = CopyNodes(n, W);
  std::vector<double> d(n + 1, static_cast<double>(kNetworkInfinity));
  d[1] = 0;
  for (int pass = 0; pass < n; ++pass) {
    bool changed = false;
    for (int i = 1; i <= n; ++i) {
      if (d[i] >= 1e100) continue;
      for (int j = 1; j <= n; ++j)
        if (m[i][j] > 1e-9 && d[i] + m[i][j] < d[j]) {
          d[j] = d[i] + m[i][j];
          changed = true;
        }
    }
    if (!changed) break;
  }
  if (d[n] < 1e100) MarkPath(n, m, d, 1e-9, onPath, T);
  return d[n];
}

inline double LongestPathDirected(int n, const arrays& W, arrayi& onPath, arrayid& T) {
  const arrays m = CopyNodes(n, W);
  arrayid u(n + 1, n + 1);
  std::vector<double> l(n + 1, -static_cast<double>(kNetworkInfinity));
  l[1] = 0;
  for (int pass = 0; pass < n; ++pass) {
    bool changed = false;
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j)
        if (m[j][i] > 1e-6 && l[j] >= 0 && l[j] + m[j][i] > l[i] && u[j][i] < 1) {
          l[i] = l[j] + m[j][i];
          u[j][i] = 1;
          changed = true;
          for (int k = 1; k <= n; ++k)
            if (m[i][k] > 1e-6) u[i][k] = 0;
        }
    if (!changed) break;
  }
  if (std::fabs(l[n]) < 1e100) MarkPath(n, m, l, 1e-6, onPath, T);
  return l[n];
}

// Prim: n rounds, each scanning every tree node against every node; the
// last of equal candidates wins. Returns the total.
inline double MinSpanningTree(int n, const arrays& W, arrayid& T) {
  const arrays m = CopyNodes(n, W);
  std::vector<char> in_tree(n + 1, 0);
  in_tree[1] = 1;
  double total = 0;
  for (int step = 0; step < n; ++step) {
    double best = 3e38;
    int from = 0, to = 0;
    for (int i = 1; i <= n; ++i) {
      if (!in_tree[i]) continue;
      for (int j = 1; j <= n; ++j)
        if (std::fabs(m[i][j]) > 1e-8 && !in_tree[j] && m[i][j] <= best) {
          best = m[i][j];
          from = i;
          to = j;
        }
    }
    if (to == 0) continue;
    in_tree[to] = 1;
    T[from][to] = 1;
    total += m[from][to];
  }
  return total;
}

// Distances from `base`: at most n passes over every pair (j, i) with
// W[j][i] > 0.
inline void BaseNodeDistances(int n, int base, const arrays& W, arraysd& dist) {
  std::vector<double> d(n + 1, 1e38);
  d[base] = 0;
  for (int pass = 0; pass < n; ++pass) {
    bool changed = false;
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j)
        if (W[j][i] > 0 && d[j] + W[j][i] < d[i]) {
          d[i] = d[j] + W[j][i];
          changed = true;
        }
    if (!changed) break;
  }
  for (int i = 1; i <= n; ++i) dist[i] = static_cast<float>(d[i]);
}

}  // namespace numora::reference
