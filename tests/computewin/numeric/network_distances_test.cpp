#include "computewin/numeric/network_distances.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "computewin/numeric/network_flow.h"
#include "computewin/numeric/travel_route.h"
#include "tests/computewin/numeric/network_pass_reference.h"

namespace numora {
namespace {

struct Link {
  int s, e;
  double value;
};

// A symmetric matrix for nodes 1..n with a spare row and column.
arrays Undirected(int n, const std::vector<Link>& links) {
  arrays w(n + 3, n + 3);
  for (const Link& l : links) w[l.s][l.e] = w[l.e][l.s] = l.value;
  return w;
}

// Random networks with the distances and maximum flows scipy gives for them
// (written by network_fixtures.py).
struct Fixture {
  int n = 0;
  std::vector<Link> links;
  std::vector<std::vector<double>> distances;  // [base - 1][node - 1]
  double max_flow = 0;
};

std::vector<Fixture> LoadFixtures() {
  std::ifstream in(NUMORA_NETWORK_FIXTURES);
  std::vector<Fixture> all;
  std::string word;
  while (in >> word) {
    if (word == "graph") {
      Fixture f;
      int m = 0;
      in >> f.n >> m;
      f.links.resize(m);
      for (Link& l : f.links) in >> l.s >> l.e >> l.value;
      all.push_back(f);
    } else if (word == "distances") {
      Fixture& f = all.back();
      f.distances.assign(f.n, std::vector<double>(f.n));
      for (auto& row : f.distances)
        for (double& d : row) {
          std::string t;
          in >> t;
          d = t == "inf" ? kUnreachableDistance : std::stod(t);
        }
    } else if (word == "maxflow") {
      in >> all.back().max_flow;
    }
  }
  return all;
}

TEST(NetworkDistancesTest, FixturesDistancesFromEveryBase) {
  const std::vector<Fixture> fixtures = LoadFixtures();
  ASSERT_EQ(fixtures.size(), 6u);
  for (const Fixture& f : fixtures) {
    arrays w = Undirected(f.n, f.links);
    for (int base = 1; base <= f.n; ++base) {
      arraysd dist(f.n + 3, -1);
      BaseNodeDistances(f.n, base, w, dist);
      for (int k = 1; k <= f.n; ++k)
        EXPECT_EQ(dist[k], static_cast<float>(f.distances[base - 1][k - 1]))
            << "n=" << f.n << " base " << base << " node " << k;
    }
  }
}

// The distances are the sums that relaxing every arc until nothing changes
// gives, to the last bit: random real lengths as typed (32-bit) of similar
// size, tiny, spread over fourteen orders of magnitude, or of two sizes far
// apart (which take the search through its single heap); sparse and dense
// networks, some falling apart.
TEST(NetworkDistancesTest, SameAsRelaxationPasses) {
  std::mt19937 gen(20261217);
  std::uniform_real_distribution<double> similar(0.01, 1000), tiny(1e-8, 1e-6), exponent(-8, 6), unit(0, 1);
  for (int trial = 0; trial < 80; ++trial) {
    const int n = 2 + trial % 50 + (trial % 7 == 0 ? 250 : 0);
    std::uniform_int_distribution<int> node(1, n);
    auto length = [&] {
      switch (trial % 4) {
        case 0: return similar(gen);
        case 1: return tiny(gen);
        case 2: return std::pow(10.0, exponent(gen));
        default: return unit(gen) < 0.5 ? 1e-9 : 1000.0;
      }
    };
    std::vector<Link> links;
    for (int k = 0; k < n * (1 + trial % 3); ++k)
      links.push_back({node(gen), node(gen), static_cast<double>(static_cast<float>(length()))});
    const arrays w = Undirected(n, links);
    NetworkDistances distances(n, MatrixArcs(n, w));
    for (int base = 1; base <= n; base += n > 60 ? 29 : 1) {
      arraysd dist(n + 3), expected(n + 3);
      reference::BaseNodeDistances(n, base, w, expected);
      distances.From(base, dist);
      for (int k = 1; k <= n; ++k) ASSERT_EQ(dist[k], expected[k]) << trial << " base " << base << " node " << k;
    }
  }
}

// The sums of facility location, shared out among cores, are the sums of
// the distances from each base one after the other.
TEST(NetworkDistancesTest, SumsFromEveryNode) {
  std::mt19937 gen(20261218);
  for (int n : {5, 700}) {
    std::uniform_int_distribution<int> node(1, n);
    std::uniform_real_distribution<double> length(0.5, 20);
    std::vector<NetworkArc<double>> rows;
    for (int k = 0; k < 2 * n; ++k) rows.push_back({node(gen), node(gen), static_cast<float>(length(gen))});
    const std::vector<NetworkArc<double>> arcs = DistinctArcs(rows, true);
    arraysd sums(n + 3, -1);
    DistanceSumsFromEveryNode(n, arcs, sums);
    NetworkDistances distances(n, arcs);
    arraysd dist(n + 3);
    for (int k = 1; k <= n; ++k) {
      distances.From(k, dist);
      double sum = 0;
      for (int i = 1; i <= n; ++i) sum += dist[i];
      ASSERT_EQ(sums[k], static_cast<float>(std::min(sum, kUnreachableDistance))) << n << " base " << k;
    }
  }
}

TEST(NetworkDistancesTest, OnlyPositiveLinksCount) {
  // 1-2 of length 0 and 2-3 of negative length join nothing.
  arrays w = Undirected(4, {{1, 2, 0}, {2, 3, -1}, {1, 4, 2.5}, {4, 3, 1}});
  arraysd dist(6);
  BaseNodeDistances(4, 1, w, dist);
  EXPECT_EQ(dist[1], 0.0f);
  EXPECT_EQ(dist[2], static_cast<float>(kUnreachableDistance));
  EXPECT_EQ(dist[3], 3.5f);
  EXPECT_EQ(dist[4], 2.5f);
}

TEST(NetworkFlowTest, FixturesReachScipysMaximumWithEveryRule) {
  for (const Fixture& f : LoadFixtures()) {
    for (auto routine : {MaxFlowFirst, MaxFlowLargest, MaxFlowSmallest}) {
      arrays c = Undirected(f.n, f.links);
      arraysd result(2, -1);
      routine(f.n, c, result, kMaxAugmentingPaths);
      EXPECT_EQ(result[0], static_cast<float>(f.max_flow)) << "n=" << f.n;
    }
  }
}

TEST(NetworkFlowTest, SmallNetworks) {
  struct Case {
    const char* name;
    int n;
    std::vector<Link> links;
    float flow;
  } cases[] = {
      {"two paths", 4, {{1, 2, 3}, {2, 4, 2}, {1, 3, 2}, {3, 4, 3}}, 4},
      // The first path found, 1-2-3-4, blocks both others unless its
      // middle link can be sent back.
      {"cross link", 4, {{1, 2, 1}, {1, 3, 1}, {2, 3, 1}, {2, 4, 1}, {3, 4, 1}}, 2},
      {"target cut off", 4, {{1, 2, 5}, {2, 3, 5}}, 0},
      {"fractional capacities", 3, {{1, 2, 0.25}, {1, 3, 0.5}, {2, 3, 1}}, 0.75f},
      {"links below 1e-6 carry nothing", 3, {{1, 2, 5e-7}, {2, 3, 4}, {1, 3, 1}}, 1},
      {"single node", 1, {}, 0},
  };
  for (const Case& c : cases) {
    for (auto routine : {MaxFlowFirst, MaxFlowLargest, MaxFlowSmallest}) {
      arrays cap = Undirected(c.n, c.links);
      arraysd result(2, -1);
      routine(c.n, cap, result, kMaxAugmentingPaths);
      EXPECT_FLOAT_EQ(result[0], c.flow) << c.name;
    }
  }
}

TEST(NetworkFlowTest, SearchStopsAfterTheAllowedPaths) {
  // The first path, 1-2-3-4, carries 1; the second sends the middle link back.
  for (const auto& [paths, flow] : {std::pair{0, 0.0f}, {1, 1.0f}, {2, 2.0f}}) {
    arrays c = Undirected(4, {{1, 2, 1}, {1, 3, 1}, {2, 3, 1}, {2, 4, 1}, {3, 4, 1}});
    arraysd result(2, -1);
    MaxFlowFirst(4, c, result, paths);
    EXPECT_EQ(result[0], flow) << paths;
  }
}

// The tour visits every node once and returns to 1 over existing links, and
// its length is what the routine returned.
void ExpectTour(int n, const arrays& w, const arrayi& route, long double length) {
  ASSERT_EQ(route[1], 1);
  ASSERT_EQ(route[n + 1], 1);
  std::vector<int> seen(n + 1, 0);
  long double sum = 0;
  for (int k = 1; k <= n; ++k) {
    ASSERT_GE(route[k], 1);
    ASSERT_LE(route[k], n);
    ++seen[route[k]];
    ASSERT_GT(w[route[k]][route[k + 1]], 1e-9) << route[k] << "-" << route[k + 1];
    sum += w[route[k]][route[k + 1]];
  }
  for (int i = 1; i <= n; ++i) EXPECT_EQ(seen[i], 1) << i;
  EXPECT_NEAR(static_cast<double>(sum), static_cast<double>(length), 1e-9);
}

// Whether any tour through all n nodes exists, by search over the subsets of
// nodes reached from node 1 (lengths play no part).
bool HasTour(int n, const arrays& w) {
  if (n < 3) return false;
  // ends[set]: bit k set when a path from node 1 through exactly `set` ends at node k + 1.
  std::vector<std::uint32_t> ends(std::size_t{1} << n, 0);
  ends[1] = 1;
  for (std::size_t set = 1; set < ends.size(); set += 2)
    for (int last = 0; last < n; ++last) {
      if (!(ends[set] >> last & 1)) continue;
      for (int next = 1; next < n; ++next)
        if (!(set >> next & 1) && w[last + 1][next + 1] > 1e-9) ends[set | std::size_t{1} << next] |= 1u << next;
    }
  for (int last = 1; last < n; ++last)
    if ((ends.back() >> last & 1) && w[last + 1][1] > 1e-9) return true;
  return false;
}

TEST(TravelRouteTest, SquareTakesTheLastOfEqualCosts) {
  arrays w = Undirected(4, {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 1, 1}});
  arrayi route(6, -1);
  EXPECT_EQ(TravelRoute(4, w, route), 4);
  EXPECT_EQ(std::vector<int>(route.begin() + 1, route.begin() + 6), (std::vector<int>{1, 4, 3, 2, 1}));
}

TEST(TravelRouteTest, ToursOfTheFixturesAreSound) {
  // A complete network of six nodes with distinct lengths, and the fixtures
  // that admit a tour: whatever is found must be a real tour.
  std::vector<Link> complete;
  for (int i = 1; i <= 6; ++i)
    for (int j = i + 1; j <= 6; ++j)
      complete.push_back({i, j, static_cast<double>((i * 7 + j * 3) % 11 + 1)});
  arrays w = Undirected(6, complete);
  arrayi route(8);
  const long double length = TravelRoute(6, w, route);
  ASSERT_LT(length, 1e20L);
  ExpectTour(6, w, route, length);

  int with_tour = 0;
  for (const Fixture& f : LoadFixtures()) {
    SCOPED_TRACE("n=" + std::to_string(f.n));
    arrays fw = Undirected(f.n, f.links);
    arrayi r(f.n + 2);
    const long double l = TravelRoute(f.n, fw, r);
    if (HasTour(f.n, fw)) {
      ++with_tour;
      ASSERT_LT(l, 1e20L);
      ExpectTour(f.n, fw, r, l);
    } else {
      EXPECT_GE(l, 1e20L);
    }
  }
  EXPECT_GT(with_tour, 0);
}

TEST(TravelRouteTest, NoTourCloses) {
  struct Case {
    const char* name;
    int n;
    std::vector<Link> links;
  } cases[] = {
      {"last node a dead end", 4, {{1, 2, 1}, {2, 3, 1}, {3, 1, 1}, {3, 4, 1}}},
      {"isolated node", 3, {{1, 2, 1}}},
      {"one node without a loop", 1, {}},
  };
  for (const Case& c : cases) {
    arrays w = Undirected(c.n, c.links);
    arrayi route(c.n + 2);
    EXPECT_GE(TravelRoute(c.n, w, route), 1e30L) << c.name;
  }
}

}  // namespace
}  // namespace numora
