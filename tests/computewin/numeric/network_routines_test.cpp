#include "computewin/numeric/network_routines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "tests/computewin/numeric/network_pass_reference.h"

namespace numora {
namespace {

struct Arc {
  int s, e;
  double v;
};

template <class Matrix>
Matrix Network(int n, const std::vector<Arc>& arcs, bool undirected = false) {
  Matrix m(n + 3, n + 3);
  for (const Arc& a : arcs) {
    m[a.s][a.e] = a.v;
    if (undirected) m[a.e][a.s] = a.v;
  }
  return m;
}

TEST(PertPasses, EventTimesOfADiamond) {
  arrayss a = Network<arrayss>(4, {{1, 2, 3}, {1, 3, 2}, {2, 4, 4}, {3, 4, 1}});
  arraydd e(7), l(7);
  PertForwardPass(4, a, e);
  EXPECT_EQ(a[0][0], 7);
  EXPECT_EQ(std::vector<long double>(e.begin() + 1, e.begin() + 5), (std::vector<long double>{0, 3, 2, 7}));
  PertBackwardPass(4, a, l);
  EXPECT_EQ(a[0][0], 7);
  EXPECT_EQ(std::vector<long double>(l.begin() + 1, l.begin() + 5), (std::vector<long double>{0, 3, 6, 7}));
}

// Arcs listed against the scan order (heads before tails) need later passes;
// an improved tail lets its arcs relax again.
TEST(PertPasses, LaterImprovementsPropagate) {
  arrayss a = Network<arrayss>(5, {{4, 5, 1}, {3, 4, 1}, {2, 3, 1}, {1, 2, 1}, {1, 3, 0.5}, {1, 4, 10}});
  arraydd e(8), l(8);
  PertForwardPass(5, a, e);
  EXPECT_EQ(a[0][0], 11);
  EXPECT_EQ(e[3], 2);
  EXPECT_EQ(e[4], 10);
  PertBackwardPass(5, a, l);
  EXPECT_EQ(l[1], 0);
  EXPECT_EQ(l[2], 8);
  EXPECT_EQ(l[3], 9);
}

TEST(PertPasses, UnreachableTargetAndDeadEnds) {
  // Node 3 is reachable but leads nowhere; node 4 only from node 3's absence.
  arrayss a = Network<arrayss>(4, {{1, 2, 1}, {1, 3, 1}, {2, 4, 0}});
  arraydd e(7), l(7);
  PertForwardPass(4, a, e);
  EXPECT_LE(a[0][0], -kNetworkDetermined);
  PertBackwardPass(4, a, l);
  EXPECT_GE(l[3], kNetworkDetermined);  // no way from node 3 to node 4
}

TEST(RoundResult, ValueOfThePrintedText) {
  struct Case {
    int p;
    long double x, expected;
  } cases[] = {
      {-2, 1.23456L, 1.23L}, {-4, 2.5L, 2.5L},       {0, 2.5L, 2},
      {0, 3.5L, 4},          {-2, 1.5e20L, 1.5e20L}, {-1, -0.06L, -0.1L},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundResult(c.p, c.x), c.expected) << c.p << " " << (double)c.x;
}

TEST(MinSpanningTree, TriangleTakesTheTwoShorterEdges) {
  arrays w = Network<arrays>(3, {{1, 2, 1}, {2, 3, 2}, {1, 3, 3}}, true);
  arrayid t(6, 6);
  MinSpanningTree(3, w, t);
  EXPECT_EQ(w[0][0], 3);
  EXPECT_EQ(t[1][2], 1);
  EXPECT_EQ(t[2][3], 1);
  EXPECT_EQ(t[1][3] + t[3][1], 0);
  EXPECT_EQ(w[1][2], 0);  // cleared
}

TEST(MinSpanningTree, LastOfEqualCandidatesAndNegativeLengths) {
  arrays w = Network<arrays>(3, {{1, 2, 1}, {2, 3, 1}, {1, 3, 1}}, true);
  arrayid t(6, 6);
  MinSpanningTree(3, w, t);
  EXPECT_EQ(t[1][3], 1);
  EXPECT_EQ(t[3][2], 1);
  EXPECT_EQ(t[1][2], 0);

  arrays neg = Network<arrays>(3, {{1, 2, 2}, {2, 3, -1}, {1, 3, 1}}, true);
  arrayid tn(6, 6);
  MinSpanningTree(3, neg, tn);
  EXPECT_EQ(neg[0][0], 0);  // 1-3 (1) then 3-2 (-1)
}

TEST(MinSpanningTree, DisconnectedCoversNodeOnesPart) {
  arrays w = Network<arrays>(4, {{1, 2, 5}, {3, 4, 1}}, true);
  arrayid t(7, 7);
  MinSpanningTree(4, w, t);
  EXPECT_EQ(w[0][0], 5);
  EXPECT_EQ(t[3][4] + t[4][3], 0);
}

TEST(OneWayPaths, ShortestAndLongestOnATriangle) {
  const std::vector<Arc> arcs = {{1, 2, 1}, {2, 3, 1}, {1, 3, 5}};
  arrays ws = Network<arrays>(3, arcs), wl = Network<arrays>(3, arcs);
  arrayi ps(6), pl(6);
  arrayid ts(6, 6), tl(6, 6);
  ShortestPathDirected(3, ws, ps, ts);
  LongestPathDirected(3, wl, pl, tl);
  EXPECT_EQ(ws[0][0], 2);
  EXPECT_EQ((std::vector<int>(ps.begin() + 1, ps.begin() + 4)), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(ts[1][2] + ts[2][3], 2);
  EXPECT_EQ(ts[1][3], 0);
  EXPECT_EQ(wl[0][0], 5);
  EXPECT_EQ((std::vector<int>(pl.begin() + 1, pl.begin() + 4)), (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(tl[1][3], 1);
}

// With node n unreachable, unreachable predecessors carry the same infinite
// value and must not be marked as a route.
TEST(OneWayPaths, UnreachableTargetMarksNothing) {
  const std::vector<Arc> arcs = {{1, 2, 1}, {3, 4, 2}};
  arrays ws = Network<arrays>(4, arcs), wl = Network<arrays>(4, arcs);
  arrayi ps(7), pl(7);
  arrayid ts(7, 7), tl(7, 7);
  ShortestPathDirected(4, ws, ps, ts);
  LongestPathDirected(4, wl, pl, tl);
  EXPECT_GE(ws[0][0], 1e100);
  EXPECT_LE(wl[0][0], -1e100);
  EXPECT_EQ(ts[3][4] + tl[3][4] + ps[3] + pl[3] + ps[4] + pl[4], 0);
}

TEST(OneWayPaths, ArcsOfAnyPositiveLengthCount) {
  // However short, a positive length is an arc, for both paths; 0 and
  // negative lengths are none.
  const struct {
    float length;
    bool arc;
  } cases[] = {{1e-7f, true}, {1e-10f, true}, {1e-30f, true}, {0, false}, {-1, false}};
  for (const auto& c : cases) {
    arrays ws = Network<arrays>(2, {{1, 2, c.length}}), wl = ws;
    arrayi p(5);
    arrayid t(5, 5);
    ShortestPathDirected(2, ws, p, t);
    LongestPathDirected(2, wl, p, t);
    if (c.arc) {
      EXPECT_EQ(ws[0][0], c.length) << c.length;
      EXPECT_EQ(wl[0][0], c.length) << c.length;
      EXPECT_EQ(t[1][2], 1) << c.length;
    } else {
      EXPECT_GE(ws[0][0], 1e100) << c.length;
      EXPECT_LE(wl[0][0], -1e100) << c.length;
    }
  }
}

// Loops: the longest way and the event times have no end.
TEST(NetworkLoops, LongestPathAndScheduleThroughALoop) {
  const std::vector<Arc> arcs = {{1, 2, 1}, {2, 3, 1}, {3, 2, 1}, {3, 4, 1}};
  arrays w = Network<arrays>(4, arcs);
  arrayi p(7);
  arrayid t(7, 7);
  LongestPathDirected(4, w, p, t);
  EXPECT_GE(w[0][0], 1e100);
  EXPECT_EQ(p[1] + p[2] + p[3] + p[4], 0);

  arrayss a = Network<arrayss>(4, arcs);
  arraydd e(7);
  EXPECT_FALSE(PertEarliest(4, MatrixArcs(4, a), e));
  EXPECT_EQ(e[1], 0);
  EXPECT_GE(e[2], kNetworkDetermined);
  EXPECT_GE(e[4], kNetworkDetermined);
  // Counted back from node 4 the loop is met as well.
  arraydd l(7);
  EXPECT_FALSE(PertLatest(4, MatrixArcs(4, a), 10, l));
  EXPECT_EQ(l[4], 10);
  EXPECT_LE(l[1], -kNetworkDetermined);

  // A loop that no way from node 1 to node n passes leaves them alone.
  const std::vector<Arc> aside = {{1, 2, 1}, {2, 5, 1}, {3, 4, 2}, {4, 3, 2}, {4, 5, 9}};
  arrays wa = Network<arrays>(5, aside);
  LongestPathDirected(5, wa, p, t);
  EXPECT_EQ(wa[0][0], 2);
  EXPECT_EQ(t[1][2] + t[2][5], 2);
  arrayss aa = Network<arrayss>(5, {{1, 2, 1}, {2, 5, 1}, {3, 4, 2}, {4, 3, 2}});
  EXPECT_TRUE(PertEarliest(5, MatrixArcs(5, aa), e));
  EXPECT_TRUE(PertLatest(5, MatrixArcs(5, aa), e[5], l));
  EXPECT_EQ(e[5], 2);
  EXPECT_LE(e[3], -kNetworkDetermined);  // not reached from node 1
  EXPECT_GE(l[3], kNetworkDetermined);   // no way to node 5
}

// The route is the one the length was summed over, whatever the numbering.
TEST(OneWayPaths, RoutesThroughHigherNumbers) {
  const std::vector<Arc> arcs = {{3, 2, 1}, {1, 3, 8}, {2, 4, 6}};
  const OneWayPath shortest = ShortestOneWayPath(4, MatrixArcs(4, Network<arrays>(4, arcs)));
  EXPECT_EQ(shortest.length, 15);
  EXPECT_EQ(shortest.nodes, (std::vector<int>{1, 3, 2, 4}));
  const OneWayPath longest = LongestOneWayPath(4, MatrixArcs(4, Network<arrays>(4, arcs)));
  EXPECT_EQ(longest.length, 15);
  EXPECT_EQ(longest.nodes, (std::vector<int>{1, 3, 2, 4}));
  // Of two routes of the same length, the one through the highest lower-numbered node.
  const std::vector<Arc> tie = {{1, 2, 1}, {2, 5, 2}, {1, 4, 2}, {4, 5, 1}, {1, 3, 9}};
  EXPECT_EQ(ShortestOneWayPath(5, MatrixArcs(5, Network<arrays>(5, tie))).nodes, (std::vector<int>{1, 4, 5}));
}

// A random network without loops: arcs only from earlier to later nodes of a
// random order, so that node numbers say nothing about the order. Lengths
// small whole numbers (many ties) or reals.
std::vector<Arc> RandomAcyclic(std::mt19937& gen, int n, int arcs_wanted, bool whole, bool increasing) {
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 1);
  if (!increasing) std::shuffle(order.begin() + 1, order.end() - 1, gen);  // node 1 first, n last
  std::uniform_int_distribution<int> at(0, n - 1), small(1, 4);
  std::uniform_real_distribution<double> real(0.001, 50);
  std::vector<Arc> arcs;
  for (int k = 0; k < arcs_wanted; ++k) {
    int a = at(gen), b = at(gen);
    if (a == b) continue;
    if (a > b) std::swap(a, b);
    arcs.push_back({order[a], order[b], whole ? small(gen) : static_cast<double>(static_cast<float>(real(gen)))});
  }
  return arcs;
}

TEST(NetworkRoutinesAgainstPasses, ScheduleOnRandomNetworks) {
  std::mt19937 gen(20261217);
  for (int trial = 0; trial < 120; ++trial) {
    const int n = 2 + trial % 40;
    const std::vector<Arc> arcs = RandomAcyclic(gen, n, n * (1 + trial % 3), trial % 2 == 0, false);
    SCOPED_TRACE(trial);
    arrayss a = Network<arrayss>(n, arcs);
    arraydd e(n + 3), l(n + 3), re(n + 3), rl(n + 3);
    reference::PertForwardPass(n, a, re);
    reference::PertBackwardPass(n, a, re[n], rl);
    PertForwardPass(n, a, e);
    PertBackwardPass(n, a, l);
    for (int i = 1; i <= n; ++i) {
      EXPECT_EQ(e[i], re[i]) << i;
      EXPECT_EQ(l[i], rl[i]) << i;
    }
    EXPECT_EQ(a[0][0], rl[n]);
  }
}

TEST(NetworkRoutinesAgainstPasses, PathsOnRandomNetworks) {
  std::mt19937 gen(20261218);
  for (int trial = 0; trial < 160; ++trial) {
    const int n = 2 + trial % 30;
    // Numbered along the arcs, the first routes and ours agree node for node.
    const bool increasing = trial % 2 == 0;
    const std::vector<Arc> arcs = RandomAcyclic(gen, n, 2 * n, trial % 4 < 2, increasing);
    SCOPED_TRACE(trial);
    for (bool longest : {false, true}) {
      arrays w = Network<arrays>(n, arcs), rw = w;
      arrayi p(n + 3), rp(n + 3);
      arrayid t(n + 3, n + 3), rt(n + 3, n + 3);
      const double expected = longest ? reference::LongestPathDirected(n, rw, rp, rt)
                                      : reference::ShortestPathDirected(n, rw, rp, rt);
      if (longest)
        LongestPathDirected(n, w, p, t);
      else
        ShortestPathDirected(n, w, p, t);
      EXPECT_EQ(w[0][0], expected) << longest;
      if (increasing) {
        EXPECT_EQ(p, rp) << longest;
        EXPECT_EQ(t, rt) << longest;
      }
      // Whatever the numbering, the marked arcs add up to the length.
      if (std::fabs(expected) < 1e100) {
        double sum = 0;
        int cur = 1;
        for (int step = 0; step < n && cur != n; ++step) {
          int next = 0;
          for (int j = 1; j <= n; ++j)
            if (t[cur][j] == 1) next = j;
          ASSERT_NE(next, 0);
          sum += w[cur][next];
          cur = next;
        }
        EXPECT_EQ(cur, n);
        EXPECT_EQ(sum, expected);
      }
    }
  }
}

TEST(NetworkRoutinesAgainstPasses, SpanningTreesOnRandomNetworks) {
  std::mt19937 gen(20261219);
  for (int trial = 0; trial < 120; ++trial) {
    const int n = 2 + trial % 25;
    std::uniform_int_distribution<int> node(1, n), length(-2, 4);
    std::vector<Arc> links;
    for (int k = 0; k < 2 * n; ++k) links.push_back({node(gen), node(gen), static_cast<double>(length(gen))});
    SCOPED_TRACE(trial);
    arrays w = Network<arrays>(n, links, true), rw = w;
    arrayid t(n + 3, n + 3), rt(n + 3, n + 3);
    const double total = reference::MinSpanningTree(n, rw, rt);
    MinSpanningTree(n, w, t);
    EXPECT_EQ(w[0][0], total);
    EXPECT_EQ(t, rt);
  }
}

}  // namespace
}  // namespace numora
