#include "computewin/numeric/network_flow.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace numora {

namespace {

constexpr double kUsable = 1e-6;  // a link with more capacity carries flow

enum class NextNode { First, Largest, Smallest };

// Among the unmarked neighbours with capacity from `end` (ascending), the one
// the rule picks; 0 when there is none.
int ChooseNext(const arrays& C, const std::vector<int>& neighbours, const std::vector<char>& marked, int end,
               NextNode rule) {
  int chosen = 0;
  double best = rule == NextNode::Smallest ? 1e138 : 0;
  for (const int i : neighbours) {
    if (marked[i] || !(C[end][i] > kUsable)) continue;
    const double c = C[end][i];
    switch (rule) {
      case NextNode::First:
        return i;
      case NextNode::Largest:
        if (chosen == 0 || c > best) {
          chosen = i;
          best = c;
        }
        break;
      case NextNode::Smallest:
        if (c < best) {
          chosen = i;
          best = c;
        }
        break;
    }
  }
  return chosen;
}

void AugmentingPaths(int n, arrays& C, arraysd& result, NextNode rule, int max_paths) {
  // Capacity only ever moves between the two directions of a link, so the
  // nodes a node can reach are those linked to it in either direction.
  std::vector<std::vector<int>> neighbours(n + 1);
  for (int a = 1; a <= n; ++a)
    for (int b = 1; b <= n; ++b)
      if (C[a][b] > 0 || C[b][a] > 0) neighbours[a].push_back(b);

  double total = 0;
  std::vector<char> marked(n + 1);
  std::vector<int> path;
  for (int paths = 0; paths < max_paths; ++paths) {
    std::fill(marked.begin(), marked.end(), 0);
    path.assign(1, 1);
    marked[1] = 1;
    bool complete = false;
    while (!complete) {
      const int end = path.back();
      const int next = ChooseNext(C, neighbours[end], marked, end, rule);
      if (next != 0) {
        marked[next] = 1;
        path.push_back(next);
        complete = next == n;
      } else if (end == 1) {
        result[0] = static_cast<float>(total);
        return;
      } else {
        path.pop_back();  // a dead end: stays marked for this search
      }
    }
    double bottleneck = 1e38;
    for (std::size_t k = 1; k < path.size(); ++k) bottleneck = std::fmin(bottleneck, C[path[k - 1]][path[k]]);
    total += bottleneck;
    // Residual capacities: what the path carries from a to b is used up in
    // that direction and may be sent back from b to a.
    for (std::size_t k = 1; k < path.size(); ++k) {
      const int a = path[k - 1], b = path[k];
      double rest = std::fabs(C[a][b] - bottleneck);
      if (rest < kUsable) rest = 0;
      C[a][b] = rest;
      C[b][a] += bottleneck;
    }
  }
  result[0] = static_cast<float>(total);
}

}  // namespace

void MaxFlowFirst(int n, arrays& C, arraysd& result, int max_paths) {
  AugmentingPaths(n, C, result, NextNode::First, max_paths);
}

void MaxFlowLargest(int n, arrays& C, arraysd& result, int max_paths) {
  AugmentingPaths(n, C, result, NextNode::Largest, max_paths);
}

void MaxFlowSmallest(int n, arrays& C, arraysd& result, int max_paths) {
  AugmentingPaths(n, C, result, NextNode::Smallest, max_paths);
}

}  // namespace numora
