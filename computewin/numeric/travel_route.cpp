#include "computewin/numeric/travel_route.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace numora {

namespace {

// A link of any positive length counts, however short next to the others: a
// length of 0 (or below) is no link.
constexpr double kLinkLength = 0;
constexpr long double kNoTour = 1e38L;
// Rotations and exchanges stop after this much work (elements moved or
// looked at), growing with the square of the nodes up to about a second on
// a current machine.
std::int64_t SearchBudget(int n) {
  return std::min<std::int64_t>(300'000'000, 1'000'000 + 50 * static_cast<std::int64_t>(n) * n);
}
// Candidates for a new link of a node in the exchanges: its nearest links.
constexpr int kCandidates = 12;

// The links of nodes 1 .. n, self-loops left out: each node's neighbours in
// ascending order, and again nearest first.
class LinkGraph {
 public:
  LinkGraph(int n, const std::vector<NetworkArc<double>>& links) : n_(n), start_(n + 2, 0) {
    std::vector<const NetworkArc<double>*> kept;
    for (const NetworkArc<double>& a : links)
      if (a.tail != a.head && a.value > kLinkLength && a.tail <= n && a.head <= n) kept.push_back(&a);
    for (const NetworkArc<double>* a : kept) ++start_[a->tail + 1];
    for (int i = 1; i <= n + 1; ++i) start_[i] += start_[i - 1];
    node_.resize(kept.size());
    length_.resize(kept.size());
    std::vector<int> fill(start_.begin(), start_.end() - 1);
    for (const NetworkArc<double>* a : kept) {
      node_[fill[a->tail]] = a->head;
      length_[fill[a->tail]++] = a->value;
    }
    nearest_.resize(kept.size());
    for (int i = 1; i <= n; ++i) {
      for (int k = start_[i]; k < start_[i + 1]; ++k) nearest_[k] = k;
      std::sort(nearest_.begin() + start_[i], nearest_.begin() + start_[i + 1], [this](int x, int y) {
        return length_[x] != length_[y] ? length_[x] < length_[y] : node_[x] < node_[y];
      });
      for (int k = start_[i]; k < start_[i + 1]; ++k) nearest_[k] = node_[nearest_[k]];
    }
  }

  int nodes() const { return n_; }
  int degree(int i) const { return start_[i + 1] - start_[i]; }
  // The k-th neighbour of i in ascending order, and the k-th nearest.
  int neighbour(int i, int k) const { return node_[start_[i] + k]; }
  int nearest(int i, int k) const { return nearest_[start_[i] + k]; }
  // The length of the link between a and b; negative when there is none.
  double Length(int a, int b) const {
    const int k = Entry(a, b);
    return k >= 0 ? length_[k] : -1;
  }
  // The links of node i as entries begin(i) .. end(i) - 1, in the order of
  // their other node; Entry(a, b) is the entry of a's link to b, or -1.
  int begin(int i) const { return start_[i]; }
  int end(int i) const { return start_[i + 1]; }
  int entries() const { return static_cast<int>(node_.size()); }
  int node(int k) const { return node_[k]; }
  double length(int k) const { return length_[k]; }
  int Entry(int a, int b) const {
    const auto first = node_.begin() + start_[a], last = node_.begin() + start_[a + 1];
    const auto it = std::lower_bound(first, last, b);
    return it != last && *it == b ? static_cast<int>(it - node_.begin()) : -1;
  }

 private:
  int n_;
  std::vector<int> start_;
  std::vector<int> node_;
  std::vector<double> length_;
  std::vector<int> nearest_;
};

// Whether the network provably has no tour through its n >= 3 nodes: it
// falls apart, a node has fewer than two links, or one node holds two parts
// together (a tour would have to pass it twice).
bool ProvablyNoTour(const LinkGraph& g) {
  const int n = g.nodes();
  for (int i = 1; i <= n; ++i)
    if (g.degree(i) < 2) return true;
  // Depth-first from node 1 with the lowest depth each subtree reaches back to.
  std::vector<int> depth(n + 1, -1), low(n + 1, 0), parent(n + 1, 0), next(n + 1, 0);
  std::vector<int> stack{1};
  depth[1] = 0;
  int root_children = 0, visited = 1;
  while (!stack.empty()) {
    const int u = stack.back();
    if (next[u] < g.degree(u)) {
      const int v = g.neighbour(u, next[u]++);
      if (depth[v] < 0) {
        depth[v] = low[v] = depth[u] + 1;
        parent[v] = u;
        if (u == 1) ++root_children;
        ++visited;
        stack.push_back(v);
      } else if (v != parent[u]) {
        low[u] = std::min(low[u], depth[v]);
      }
      continue;
    }
    stack.pop_back();
    const int p = parent[u];
    if (p != 0) {
      low[p] = std::min(low[p], low[u]);
      if (p != 1 && low[u] >= depth[p]) return true;  // p holds u's part to the rest
    }
  }
  return visited < n || root_children > 1;
}

// What the links that every tour must take tell: a node with two links
// takes both, a node that takes two gives up its others, and a link that
// would close a round of taken links before every node is in it is given
// up. Repeated until nothing changes, this either proves that there is no
// tour, or finds the tour, or leaves the links still possible (`alive`) and
// those taken (`forced`), by entry of the graph.
struct Reduction {
  enum class Result { kNone, kOpen, kTour } result = Result::kOpen;
  std::vector<char> alive, forced;
  std::vector<int> tour;  // the n nodes from node 1 when kTour
};

Reduction Reduce(const LinkGraph& g) {
  const int n = g.nodes();
  Reduction r;
  r.alive.assign(g.entries(), 1);
  r.forced.assign(g.entries(), 0);
  std::vector<int> degree(n + 1), taken(n + 1, 0), other(n + 1), size(n + 1, 1), queue;
  for (int v = 1; v <= n; ++v) {
    degree[v] = g.end(v) - g.begin(v);
    other[v] = v;  // the far end of the run of taken links that v ends
    queue.push_back(v);
  }
  auto mirror = [&g](int v, int k) { return g.Entry(g.node(k), v); };
  auto drop = [&](int v, int k) {
    if (!r.alive[k]) return;
    const int w = g.node(k);
    r.alive[k] = r.alive[mirror(v, k)] = 0;
    --degree[v];
    --degree[w];
    queue.push_back(v);
    queue.push_back(w);
  };
  // Takes v's link k; false when that proves there is no tour.
  auto take = [&](int v, int k) {
    if (r.forced[k]) return true;
    const int w = g.node(k);
    if (taken[v] == 2 || taken[w] == 2) return false;
    const int a = other[v], b = other[w];
    if (a == w) {  // closes the round
      if (size[a] < n) return false;
      r.forced[k] = r.forced[mirror(v, k)] = 1;
      r.result = Reduction::Result::kTour;
      return true;
    }
    r.forced[k] = r.forced[mirror(v, k)] = 1;
    ++taken[v];
    ++taken[w];
    other[a] = b;
    other[b] = a;
    size[a] = size[b] = size[a] + size[b];
    if (size[a] < n) {
      const int closing = g.Entry(a, b);
      if (closing >= 0 && !r.forced[closing]) drop(a, closing);
    }
    queue.push_back(v);
    queue.push_back(w);
    return true;
  };
  while (!queue.empty() && r.result == Reduction::Result::kOpen) {
    const int v = queue.back();
    queue.pop_back();
    if (degree[v] < 2) {
      r.result = Reduction::Result::kNone;
      break;
    }
    for (int k = g.begin(v); k < g.end(v) && r.result == Reduction::Result::kOpen; ++k) {
      if (!r.alive[k] || r.forced[k]) continue;
      if (taken[v] == 2)
        drop(v, k);
      else if (degree[v] == 2 && !take(v, k))
        r.result = Reduction::Result::kNone;
    }
  }
  if (r.result == Reduction::Result::kTour) {
    r.tour.push_back(1);
    for (int prev = 0, cur = 1; static_cast<int>(r.tour.size()) < n;) {
      int next = 0;
      for (int k = g.begin(cur); k < g.end(cur) && next == 0; ++k)
        if (r.forced[k] && g.node(k) != prev) next = g.node(k);
      r.tour.push_back(next);
      prev = cur;
      cur = next;
    }
  }
  return r;
}

// The trivial networks: node 1 alone (its loop) and two nodes (there and back).
Tour SmallTour(int n, const std::vector<NetworkArc<double>>& links) {
  Tour tour;
  for (const NetworkArc<double>& a : links) {
    if (a.tail != 1 || a.value <= kLinkLength || a.head != n) continue;
    tour.outcome = TourOutcome::kShortest;
    tour.route = n == 1 ? std::vector<int>{1, 1} : std::vector<int>{1, 2, 1};
    tour.length = n == 1 ? static_cast<long double>(a.value)
                         : static_cast<long double>(a.value) + static_cast<long double>(a.value);
  }
  return tour;
}

// The shortest tour by dynamic programming over the sets of nodes visited:
// F[set][j] is the shortest path from node 1 through the set ending at j.
// Of equal paths the one through the last (highest) node before j is kept,
// and of equal closings the first (lowest) last node.
Tour ExactTour(const LinkGraph& g) {
  const int n = g.nodes(), m = n - 1;  // node b + 2 is bit b
  const std::uint32_t full = (1u << m) - 1;
  const long double inf = std::numeric_limits<long double>::infinity();
  std::vector<long double> f(static_cast<std::size_t>(full + 1) * m, inf);
  std::vector<std::int8_t> before(f.size(), -1);
  auto at = [m](std::uint32_t set, int j) { return static_cast<std::size_t>(set) * m + j; };
  std::vector<double> d(static_cast<std::size_t>(n + 1) * (n + 1), -1);
  for (int a = 1; a <= n; ++a)
    for (int b = 1; b <= n; ++b) d[a * (n + 1) + b] = g.Length(a, b);
  auto length = [&](int a, int b) { return d[a * (n + 1) + b]; };

  for (int j = 0; j < m; ++j)
    if (length(1, j + 2) > 0) f[at(1u << j, j)] = length(1, j + 2);
  for (std::uint32_t set = 1; set <= full; ++set) {
    for (int j = 0; j < m; ++j) {
      if (!(set >> j & 1u)) continue;
      const long double here = f[at(set, j)];
      if (here == inf) continue;
      for (int k = 0; k < m; ++k) {
        if (set >> k & 1u) continue;
        const double step = length(j + 2, k + 2);
        if (step < 0) continue;
        const std::size_t to = at(set | 1u << k, k);
        const long double cost = here + step;
        if (cost <= f[to]) {
          f[to] = cost;
          before[to] = static_cast<std::int8_t>(j);
        }
      }
    }
  }
  Tour tour;
  long double best = inf;
  int last = -1;
  for (int j = 0; j < m; ++j) {
    if (length(j + 2, 1) < 0 || f[at(full, j)] == inf) continue;
    const long double cost = f[at(full, j)] + length(j + 2, 1);
    if (cost < best) {
      best = cost;
      last = j;
    }
  }
  if (last < 0) return tour;
  tour.outcome = TourOutcome::kShortest;
  tour.length = best;
  tour.route.assign(n + 1, 1);
  std::uint32_t set = full;
  for (int j = last, k = n - 1; j >= 0; --k) {
    tour.route[k] = j + 2;
    const int previous = before[at(set, j)];
    set &= ~(1u << j);
    j = previous;
  }
  return tour;
}

// A small deterministic generator for the rotations.
class Random {
 public:
  std::uint64_t Next() {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t state_ = 20261217;
};

// A tour through every node by extension and rotation (Posa): the path
// grows by a node not on it, the nearest one unless a neighbour is about to
// be cut off (it has at most one link left to nodes off the path); where the
// end has no such neighbour, a link from the end back into the path turns
// the path's tail around, which gives it a new end (at either end of the
// path, chosen at random). Links that every tour takes (`forced`, by entry)
// are taken first and never given up. When rotations stop making progress the search starts again from
// another node. Empty when the budget runs out first.
std::vector<int> BuildTour(const LinkGraph& g, const std::vector<char>& forced, std::int64_t& work) {
  const int n = g.nodes();
  std::vector<int> path, pos(n + 1, -1), free(n + 1);
  path.reserve(n);
  Random random;
  auto add = [&](int v) {
    pos[v] = static_cast<int>(path.size());
    path.push_back(v);
    for (int k = 0; k < g.degree(v); ++k) --free[g.neighbour(v, k)];
    work += g.degree(v);
  };
  auto start_at = [&](int v) {
    for (int u : path) pos[u] = -1;
    path.clear();
    for (int u = 1; u <= n; ++u) free[u] = g.degree(u);
    work += n;
    add(v);
  };
  // The node to extend the path with from u, or 0.
  auto extension = [&](int u) {
    for (int k = g.begin(u); k < g.end(u); ++k)
      if (forced[k] && pos[g.node(k)] < 0) return g.node(k);
    work += g.degree(u);
    int nearest = 0;
    for (int k = 0; k < g.degree(u); ++k) {
      const int v = g.nearest(u, k);
      ++work;
      if (pos[v] >= 0) continue;
      if (free[v] <= 1) return v;
      if (nearest == 0) nearest = v;
    }
    return nearest;
  };
  auto reverse = [&](int from, int to) {  // positions, both included
    work += to - from + 1;
    for (; from < to; ++from, --to) {
      std::swap(path[from], path[to]);
      pos[path[from]] = from;
      pos[path[to]] = to;
    }
  };
  // Whether the link between the path's positions i and i + 1 may be given up.
  auto breakable = [&](int i) { return !forced[g.Entry(path[i], path[i + 1])]; };

  const std::int64_t budget = SearchBudget(n);
  start_at(1);
  int longest = 1, stalled = 0;
  while (work < budget) {
    const int size = static_cast<int>(path.size());
    if (size > longest) {
      longest = size;
      stalled = 0;
    }
    if (const int v = extension(path.back())) {
      add(v);
      continue;
    }
    if (size == n && g.Length(path.back(), path[0]) > 0) return path;
    if (size < n && extension(path[0]) != 0) {
      reverse(0, size - 1);
      continue;
    }
    if (++stalled > 10 * n + 100) {
      start_at(1 + random.Below(n));
      longest = 1;
      stalled = 0;
      continue;
    }
    if (random.Below(2) == 1) reverse(0, size - 1);
    // A random link from the end into the path, not to its predecessor.
    const int end = path.back();
    int choices = 0;
    for (int k = 0; k < g.degree(end); ++k) {
      const int at = pos[g.neighbour(end, k)];
      choices += at >= 0 && at <= size - 3 && breakable(at);
    }
    work += g.degree(end);
    if (choices == 0) continue;
    int pick = random.Below(choices);
    for (int k = 0; k < g.degree(end); ++k) {
      const int at = pos[g.neighbour(end, k)];
      if (at >= 0 && at <= size - 3 && breakable(at) && pick-- == 0) {
        reverse(at + 1, size - 1);
        break;
      }
    }
  }
  return {};
}

// Shortens a tour (an array of the n nodes, the link back implied) while an
// exchange of two links or a move of a run of up to three nodes, over
// existing links only, makes it shorter.
class TourImprover {
 public:
  TourImprover(const LinkGraph& g, std::vector<int> tour, std::int64_t& work)
      : g_(g), n_(g.nodes()), t_(std::move(tour)), pos_(n_ + 1), work_(work), budget_(SearchBudget(n_)) {
    for (int i = 0; i < n_; ++i) pos_[t_[i]] = i;
  }

  std::vector<int> Run() {
    for (bool improved = true; improved && work_ < budget_;) {
      improved = false;
      for (int a = 1; a <= n_ && work_ < budget_; ++a) improved = TwoOpt(a) || OrOpt(a) || improved;
    }
    return t_;
  }

 private:
  int Next(int v) const { return t_[pos_[v] + 1 == n_ ? 0 : pos_[v] + 1]; }
  int Prev(int v) const { return t_[pos_[v] == 0 ? n_ - 1 : pos_[v] - 1]; }
  int Candidates(int v) const { return std::min(kCandidates, g_.degree(v)); }
  static bool Gains(double gain, double scale) { return gain > 1e-12 * scale; }

  // Reverses the run of the tour from position i forward to position j; the
  // shorter of the run and the rest is turned, which is the same tour.
  void Reverse(int i, int j) {
    int len = (j - i + n_) % n_ + 1;
    if (2 * len > n_) {
      const int from = (j + 1) % n_, to = (i - 1 + n_) % n_;
      i = from;
      j = to;
      len = n_ - len;
    }
    work_ += len;
    for (int k = 0; k < len / 2; ++k) {
      std::swap(t_[i], t_[j]);
      pos_[t_[i]] = i;
      pos_[t_[j]] = j;
      i = i + 1 == n_ ? 0 : i + 1;
      j = j == 0 ? n_ - 1 : j - 1;
    }
  }

  // Replaces the links a-b and c-d by a-c and b-d, b and d the next nodes of
  // a and c (or both the previous ones).
  bool TwoOpt(int a) {
    for (bool forward : {true, false}) {
      const int b = forward ? Next(a) : Prev(a);
      const double ab = g_.Length(a, b);
      for (int k = 0; k < Candidates(a); ++k) {
        ++work_;
        const int c = g_.nearest(a, k);
        const double ac = g_.Length(a, c);
        if (ac >= ab) break;
        const int d = forward ? Next(c) : Prev(c);
        if (c == b || d == a) continue;
        const double bd = g_.Length(b, d);
        if (bd < 0) continue;
        const double cd = g_.Length(c, d);
        if (!Gains(ab + cd - ac - bd, ab + cd + ac + bd)) continue;
        if (forward)
          Reverse(pos_[b], pos_[c]);
        else
          Reverse(pos_[a], pos_[d]);
        return true;
      }
    }
    return false;
  }

  // Moves the run of `len` nodes from `a` forward between two nodes x, y
  // that follow each other elsewhere, either way round.
  bool OrOpt(int a) {
    for (int len = 1; len <= 3 && len <= n_ - 3; ++len) {
      std::vector<int> run{a};
      for (int k = 1; k < len; ++k) run.push_back(Next(run.back()));
      const int e = run.back(), p = Prev(a), q = Next(e);
      const double pq = g_.Length(p, q);
      if (pq < 0) continue;
      const double removed = g_.Length(p, a) + g_.Length(e, q) - pq;
      auto in_run = [&run](int v) { return std::find(run.begin(), run.end(), v) != run.end(); };
      // (x, y) a link of the tour; `turned`: e comes after x.
      auto try_place = [&](int x, int y, bool turned) {
        if (in_run(x) || in_run(y)) return false;
        const double xy = g_.Length(x, y);
        const double in = g_.Length(x, turned ? e : a), out = g_.Length(turned ? a : e, y);
        if (in < 0 || out < 0) return false;
        const double gain = removed - (in + out - xy);
        if (!Gains(gain, removed + pq + in + out + xy)) return false;
        Move(run, x, turned);
        return true;
      };
      for (int end = 0; end < 2; ++end) {
        const int v = end == 0 ? a : e;
        for (int k = 0; k < Candidates(v); ++k) {
          ++work_;
          const int c = g_.nearest(v, k);
          // c before the run's near end, or after its far end.
          if (end == 0 && (try_place(c, Next(c), false) || try_place(Prev(c), c, true))) return true;
          if (end == 1 && (try_place(c, Next(c), true) || try_place(Prev(c), c, false))) return true;
        }
      }
    }
    return false;
  }

  // Rebuilds the tour with the run taken out and put back after x.
  void Move(const std::vector<int>& run, int x, bool turned) {
    std::vector<int> next;
    next.reserve(n_);
    for (int v = Next(run.back()); v != run.front(); v = Next(v)) {
      next.push_back(v);
      if (v == x) {
        if (turned)
          next.insert(next.end(), run.rbegin(), run.rend());
        else
          next.insert(next.end(), run.begin(), run.end());
      }
    }
    t_.swap(next);
    for (int i = 0; i < n_; ++i) pos_[t_[i]] = i;
    work_ += n_;
  }

  const LinkGraph& g_;
  int n_;
  std::vector<int> t_, pos_;
  std::int64_t& work_;
  const std::int64_t budget_;
};

// The tour from node 1, towards the lower-numbered of its two neighbours,
// and its length.
Tour FromNodeOne(const LinkGraph& g, std::vector<int> cycle, TourOutcome outcome) {
  const int n = g.nodes();
  const int at = static_cast<int>(std::find(cycle.begin(), cycle.end(), 1) - cycle.begin());
  std::rotate(cycle.begin(), cycle.begin() + at, cycle.end());
  if (cycle[n - 1] < cycle[1]) std::reverse(cycle.begin() + 1, cycle.end());
  cycle.push_back(1);
  Tour tour;
  tour.outcome = outcome;
  tour.route = std::move(cycle);
  for (int k = 0; k < n; ++k) tour.length += g.Length(tour.route[k], tour.route[k + 1]);
  return tour;
}

Tour HeuristicTour(const LinkGraph& g) {
  const int n = g.nodes();
  const Reduction reduced = Reduce(g);
  if (reduced.result == Reduction::Result::kNone) return {};
  // The only tour left is the shortest.
  if (reduced.result == Reduction::Result::kTour) return FromNodeOne(g, reduced.tour, TourOutcome::kShortest);
  // The search runs over the links still possible.
  std::vector<NetworkArc<double>> alive;
  for (int v = 1; v <= n; ++v)
    for (int k = g.begin(v); k < g.end(v); ++k)
      if (reduced.alive[k]) alive.push_back({v, g.node(k), g.length(k)});
  const LinkGraph h(n, alive);
  std::vector<char> forced(h.entries(), 0);
  for (int v = 1; v <= n; ++v)
    for (int k = h.begin(v); k < h.end(v); ++k) forced[k] = reduced.forced[g.Entry(v, h.node(k))];
  std::int64_t work = 0;
  std::vector<int> cycle = BuildTour(h, forced, work);
  if (cycle.empty()) {
    Tour none;
    none.outcome = TourOutcome::kNotFound;
    return none;
  }
  return FromNodeOne(g, TourImprover(h, std::move(cycle), work).Run(), TourOutcome::kApproximate);
}

}  // namespace

Tour ShortestTour(int n, const std::vector<NetworkArc<double>>& links) {
  if (n < 3) return SmallTour(n, links);
  const LinkGraph g(n, links);
  if (ProvablyNoTour(g)) return {};
  return n <= kExactTourNodes ? ExactTour(g) : HeuristicTour(g);
}

Tour ApproximateTour(int n, const std::vector<NetworkArc<double>>& links) {
  Tour tour;
  if (n < 3) {
    tour = SmallTour(n, links);
  } else {
    const LinkGraph g(n, links);
    if (!ProvablyNoTour(g)) return HeuristicTour(g);
  }
  tour.outcome = tour.route.empty() ? TourOutcome::kNotFound : TourOutcome::kApproximate;
  return tour;
}

long double TravelRoute(int n, arrays& W, arrayi& route) {
  const Tour tour = ShortestTour(n, MatrixArcs(n, W));
  for (int k = 1; k <= n; ++k) route[k] = 0;
  route[n + 1] = 1;
  if (tour.route.empty()) return kNoTour;
  for (int k = 1; k <= n + 1; ++k) route[k] = tour.route[k - 1];
  return tour.length;
}

}  // namespace numora
