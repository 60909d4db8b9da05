#include "computewin/numeric/network_distances.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace numora {

void BaseNodeDistances(int n, int base, arrays& W, arraysd& dist) {
  // The arcs into each node, tails ascending: the relaxation visits exactly
  // the pairs (j, i) with W[j][i] > 0, in the order of a full scan.
  std::vector<std::vector<std::pair<int, double>>> into(n + 1);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i)
      if (W[j][i] > 0) into[i].emplace_back(j, W[j][i]);

  std::vector<double> D(n + 1, kUnreachableDistance);
  D[base] = 0;
  for (int pass = 0; pass < n; ++pass) {
    bool changed = false;
    for (int i = 1; i <= n; ++i) {
      for (const auto& [j, w] : into[i]) {
        if (D[j] + w < D[i]) {
          D[i] = D[j] + w;
          changed = true;
        }
      }
    }
    if (!changed) break;
  }
  for (int i = 1; i <= n; ++i) dist[i] = static_cast<float>(D[i]);
}

long double TravelRoute(int n, arrays& W, arrayi& route) {
  constexpr long double kNone = 1e38L;
  arrayss D(n + 1, n + 1);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) D[i][j] = W[i][j] > 1e-9 ? W[i][j] : kNone;
  // F[i][s]: cost of the best path of s nodes from node 1 ending at i; P[i] that path.
  arrayss F(n + 1, n + 1);
  for (int i = 1; i <= n; ++i)
    for (int s = 1; s <= n; ++s) F[i][s] = kNone;
  F[1][1] = 0;
  std::vector<std::vector<int>> P(n + 1), next(n + 1);
  // on[i][k]: node k lies on P[i].
  std::vector<std::vector<char>> on(n + 1, std::vector<char>(n + 1)), next_on = on;
  P[1] = {1};
  on[1][1] = 1;

  for (int s = 1; s <= n - 1; ++s) {
    for (int i = 1; i <= n; ++i) {
      long double best = kNone;
      int from = 0;
      for (int j = 1; j <= n; ++j) {
        const long double g = F[j][s] + D[j][i];
        if (g <= best && !on[j][i]) {
          best = g;
          from = j;
        }
      }
      F[i][s + 1] = best;
      if (from != 0) {
        next[i] = P[from];
        next_on[i] = on[from];
      } else {
        next[i].clear();
        std::fill(next_on[i].begin(), next_on[i].end(), 0);
      }
      next[i].push_back(i);
      next_on[i][i] = 1;
    }
    P.swap(next);
    on.swap(next_on);
  }

  long double best = kNone;
  int last = 0;
  for (int i = 1; i <= n; ++i) {
    if (!(W[i][1] > 1e-9)) continue;
    const long double g = F[i][n] + W[i][1];
    if (g < best) {
      best = g;
      last = i;
    }
  }
  for (int k = 1; k <= n; ++k) route[k] = 0;
  if (last != 0) {
    const std::vector<int>& path = P[last];
    for (int k = 1; k <= n && k <= static_cast<int>(path.size()); ++k) route[k] = path[k - 1];
  }
  route[n + 1] = 1;
  return best;
}

}  // namespace numora
