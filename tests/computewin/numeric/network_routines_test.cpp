#include "computewin/numeric/network_routines.h"

#include <gtest/gtest.h>

#include <vector>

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

TEST(OneWayPaths, ArcsBelowTheThresholdAreNoArcs) {
  // 1e-7 is an arc for the shortest path but not for the longest.
  arrays ws = Network<arrays>(2, {{1, 2, 1e-7}}), wl = ws;
  arrayi p(5);
  arrayid t(5, 5);
  ShortestPathDirected(2, ws, p, t);
  EXPECT_DOUBLE_EQ(ws[0][0], 1e-7);
  LongestPathDirected(2, wl, p, t);
  EXPECT_LE(wl[0][0], -1e100);
}

}  // namespace
}  // namespace numora
