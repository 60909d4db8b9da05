#include "computewin/numeric/network_routines.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

#include "core/numeric/format_result.h"
#include "platform/number_text.h"

namespace numora {

namespace {

// Arcs of any positive length (any nonzero one in the spanning tree) count,
// however short next to the others; 0 is no arc. (A duration typed as 0 is
// a dummy activity of 1e-9 before it gets here.)
constexpr long double kPertArc = 0;
constexpr double kShortArc = 0;
constexpr double kLongArc = 0;
constexpr double kTreeEdge = 0;
constexpr double kTreeLongest = 3e38;
constexpr double kInfinity = static_cast<double>(kNetworkInfinity);
constexpr double kDetermined = static_cast<double>(kNetworkDetermined);

// The nodes that `lists` lead to from `source` (the source included), each
// after every reached node with a list entry to it, so that a pass in this
// order sees every node's value final before it passes it on. `looped`
// receives the reached nodes left out because they lie on a loop or after
// one.
template <class Value>
std::vector<int> ReachedInOrder(int n, int source, const ArcLists<Value>& lists, std::vector<int>& looped) {
  std::vector<char> reached(n + 1, 0);
  std::vector<int> stack{source};
  reached[source] = 1;
  std::vector<int> seen{source};
  while (!stack.empty()) {
    const int u = stack.back();
    stack.pop_back();
    for (int k = lists.begin(u); k < lists.end(u); ++k) {
      const int v = lists.node(k);
      if (!reached[v]) {
        reached[v] = 1;
        seen.push_back(v);
        stack.push_back(v);
      }
    }
  }
  std::vector<int> waiting(n + 1, 0);
  for (int u : seen)
    for (int k = lists.begin(u); k < lists.end(u); ++k) ++waiting[lists.node(k)];
  std::vector<int> order;
  order.reserve(seen.size());
  if (waiting[source] == 0) order.push_back(source);
  for (std::size_t next = 0; next < order.size(); ++next) {
    const int u = order[next];
    for (int k = lists.begin(u); k < lists.end(u); ++k)
      if (--waiting[lists.node(k)] == 0) order.push_back(lists.node(k));
  }
  looped.clear();
  if (order.size() < seen.size()) {
    std::vector<char> placed(n + 1, 0);
    for (int u : order) placed[u] = 1;
    for (int u : seen)
      if (!placed[u]) looped.push_back(u);
  }
  return order;
}

// The route back from node n to node 1 through arcs that account exactly for
// the value of their head: best[tail] + value == best[head], the tail ranked
// before the head (so the walk cannot turn back). At each node the highest
// lower-numbered tail is tried first, then the highest higher-numbered one.
// `into` lists each node's tails in ascending order.
std::vector<int> WalkBack(int n, const ArcLists<double>& into, const std::vector<double>& best,
                          const std::vector<int>& rank) {
  std::vector<int> route{n};
  int cur = n;
  while (cur != 1) {
    int pick = 0;
    auto accounts = [&](int k) {
      const int t = into.node(k);
      return rank[t] < rank[cur] && best[t] + into.value(k) == best[cur];
    };
    for (int k = into.end(cur) - 1; k >= into.begin(cur) && pick == 0; --k)
      if (into.node(k) < cur && accounts(k)) pick = into.node(k);
    for (int k = into.end(cur) - 1; k >= into.begin(cur) && pick == 0; --k)
      if (into.node(k) > cur && accounts(k)) pick = into.node(k);
    if (pick == 0) return {};  // cannot happen: the arc that set best[cur] accounts for it
    route.push_back(pick);
    cur = pick;
  }
  std::reverse(route.begin(), route.end());
  return route;
}

// onPath and T for a route; everything cleared first.
void MarkRoute(int n, const std::vector<int>& route, arrayi& onPath, arrayid& T) {
  for (int i = 1; i <= n; ++i) {
    onPath[i] = 0;
    for (int j = 1; j <= n; ++j) T[i][j] = 0;
  }
  for (std::size_t k = 0; k < route.size(); ++k) {
    onPath[route[k]] = 1;
    if (k > 0) T[route[k - 1]][route[k]] = 1;
  }
}

}  // namespace

bool PertEarliest(int n, const std::vector<NetworkArc<long double>>& arcs, arraydd& E) {
  const ArcLists<long double> out(n, arcs, ArcLists<long double>::Side::kOut,
                                  [](const NetworkArc<long double>& a) { return a.value > kPertArc; });
  for (int i = 1; i <= n; ++i) E[i] = -kNetworkInfinity;
  E[1] = 0;
  std::vector<int> looped;
  for (int u : ReachedInOrder(n, 1, out, looped)) {
    for (int k = out.begin(u); k < out.end(u); ++k) {
      const int v = out.node(k);
      if (E[v] < E[u] + out.value(k)) E[v] = E[u] + out.value(k);
    }
  }
  for (int u : looped) E[u] = kNetworkInfinity;
  return looped.empty();
}

bool PertLatest(int n, const std::vector<NetworkArc<long double>>& arcs, long double length, arraydd& L) {
  for (int i = 1; i <= n; ++i) L[i] = kNetworkInfinity;
  L[n] = length;
  if (!(length < kNetworkDetermined)) return true;
  const ArcLists<long double> into(n, arcs, ArcLists<long double>::Side::kIn,
                                   [](const NetworkArc<long double>& a) { return a.value > kPertArc; });
  std::vector<int> looped;
  for (int v : ReachedInOrder(n, n, into, looped)) {
    for (int k = into.begin(v); k < into.end(v); ++k) {
      const int u = into.node(k);
      if (L[v] - into.value(k) < L[u]) L[u] = L[v] - into.value(k);
    }
  }
  for (int u : looped) L[u] = -kNetworkInfinity;
  return looped.empty();
}

void PertForwardPass(int n, arrayss& A, arraydd& E) {
  PertEarliest(n, MatrixArcs(n, A), E);
  A[0][0] = E[n];
}

void PertBackwardPass(int n, arrayss& A, arraydd& L) {
  PertLatest(n, MatrixArcs(n, A), A[0][0], L);
  A[0][0] = L[n];
}

long double RoundResult(std::int32_t p, long double x) { return StrToFloat(FormatResult(p, x)); }

SpanningTree MinimumSpanningTree(int n, const std::vector<NetworkArc<double>>& links) {
  const ArcLists<double> adjacent(n, links, ArcLists<double>::Side::kOut, [](const NetworkArc<double>& a) {
    return std::fabs(a.value) > kTreeEdge && a.value <= kTreeLongest;
  });
  SpanningTree tree;
  tree.parent.assign(n + 1, 0);
  // For each node outside the tree, its cheapest link into the tree and the
  // highest tree node offering it (0: none yet).
  std::vector<double> key(n + 1, 0);
  std::vector<int> from(n + 1, 0);
  std::vector<char> in_tree(n + 1, 0);
  auto join = [&](int t) {
    in_tree[t] = 1;
    for (int k = adjacent.begin(t); k < adjacent.end(t); ++k) {
      const int j = adjacent.node(k);
      const double v = adjacent.value(k);
      if (in_tree[j]) continue;
      if (from[j] == 0 || v < key[j] || (v == key[j] && t > from[j])) {
        key[j] = v;
        from[j] = t;
      }
    }
  };
  join(1);
  for (int step = 1; step < n; ++step) {
    int best = 0;
    for (int j = 1; j <= n; ++j) {
      if (in_tree[j] || from[j] == 0) continue;
      if (best == 0 || key[j] < key[best] || (key[j] == key[best] && from[j] >= from[best])) best = j;
    }
    if (best == 0) break;
    tree.parent[best] = from[best];
    tree.total += key[best];
    join(best);
  }
  return tree;
}

void MinSpanningTree(int n, arrays& W, arrayid& T) {
  const SpanningTree tree = MinimumSpanningTree(n, MatrixArcs(n, W));
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) W[i][j] = 0;
  for (int j = 1; j <= n; ++j)
    if (tree.parent[j] != 0) T[tree.parent[j]][j] = 1;
  W[0][0] = tree.total;
}

OneWayPath ShortestOneWayPath(int n, const std::vector<NetworkArc<double>>& arcs) {
  using Kind = ArcLists<double>::Side;
  auto is_arc = [](const NetworkArc<double>& a) { return a.value > kShortArc; };
  const ArcLists<double> out(n, arcs, Kind::kOut, is_arc);
  // Dijkstra from node 1; rank is the order in which distances became final.
  std::vector<double> d(n + 1, kInfinity);
  std::vector<int> rank(n + 1, INT_MAX);
  using Entry = std::pair<double, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
  d[1] = 0;
  queue.push({0, 1});
  int finished = 0;
  while (!queue.empty()) {
    const auto [du, u] = queue.top();
    queue.pop();
    if (rank[u] != INT_MAX || du != d[u]) continue;
    rank[u] = finished++;
    for (int k = out.begin(u); k < out.end(u); ++k) {
      const int v = out.node(k);
      if (d[u] + out.value(k) < d[v]) {
        d[v] = d[u] + out.value(k);
        queue.push({d[v], v});
      }
    }
  }
  OneWayPath path;
  path.length = d[n];
  if (d[n] < kDetermined) path.nodes = WalkBack(n, ArcLists<double>(n, arcs, Kind::kIn, is_arc), d, rank);
  return path;
}

OneWayPath LongestOneWayPath(int n, const std::vector<NetworkArc<double>>& arcs) {
  using Kind = ArcLists<double>::Side;
  auto is_arc = [](const NetworkArc<double>& a) { return a.value > kLongArc; };
  const ArcLists<double> out(n, arcs, Kind::kOut, is_arc);
  std::vector<double> l(n + 1, -kInfinity);
  std::vector<int> rank(n + 1, INT_MAX), looped;
  l[1] = 0;
  const std::vector<int> order = ReachedInOrder(n, 1, out, looped);
  for (std::size_t r = 0; r < order.size(); ++r) {
    const int u = order[r];
    rank[u] = static_cast<int>(r);
    for (int k = out.begin(u); k < out.end(u); ++k) {
      const int v = out.node(k);
      if (l[u] + out.value(k) > l[v]) l[v] = l[u] + out.value(k);
    }
  }
  for (int u : looped) l[u] = kInfinity;  // no longest way through a loop
  OneWayPath path;
  path.length = l[n];
  if (std::fabs(l[n]) < kDetermined)
    path.nodes = WalkBack(n, ArcLists<double>(n, arcs, Kind::kIn, is_arc), l, rank);
  return path;
}

void ShortestPathDirected(int n, arrays& W, arrayi& onPath, arrayid& T) {
  const OneWayPath path = ShortestOneWayPath(n, MatrixArcs(n, W));
  MarkRoute(n, path.nodes, onPath, T);
  W[0][0] = path.length;
}

void LongestPathDirected(int n, arrays& W, arrayi& onPath, arrayid& T) {
  const OneWayPath path = LongestOneWayPath(n, MatrixArcs(n, W));
  MarkRoute(n, path.nodes, onPath, T);
  W[0][0] = path.length;
}

}  // namespace numora
