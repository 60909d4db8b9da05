#include "computewin/numeric/travel_route.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace numora {
namespace {

using Links = std::vector<NetworkArc<double>>;

// Both directions of every link, as the command passes them.
Links Undirected(const Links& rows) { return DistinctArcs(rows, true); }

// The tour starts and ends at node 1, visits every node once over existing
// links, and its length is the sum of those links in visiting order.
void ExpectSoundTour(int n, const Links& rows, const Tour& tour) {
  ASSERT_EQ(tour.route.size(), static_cast<std::size_t>(n + 1));
  EXPECT_EQ(tour.route.front(), 1);
  EXPECT_EQ(tour.route.back(), 1);
  std::vector<int> sorted(tour.route.begin(), tour.route.end() - 1);
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> nodes(n);
  std::iota(nodes.begin(), nodes.end(), 1);
  EXPECT_EQ(sorted, nodes);
  const Links links = Undirected(rows);
  long double sum = 0;
  for (int k = 0; k < n; ++k) {
    const int a = tour.route[k], b = tour.route[k + 1];
    const auto it = std::find_if(links.begin(), links.end(),
                                 [&](const NetworkArc<double>& l) { return l.tail == a && l.head == b; });
    ASSERT_NE(it, links.end()) << a << "-" << b;
    ASSERT_GT(it->value, 1e-9);
    sum += it->value;
  }
  EXPECT_EQ(sum, tour.length);
}

struct Fixture {
  int n = 0;
  Links rows;
  bool has_tour = false;
  double shortest = 0;
};

// Random networks with their shortest tours by trying every order of the
// nodes (written by make_tour_fixtures.py).
std::vector<Fixture> LoadFixtures() {
  std::ifstream in(NUMORA_TOUR_FIXTURES);
  EXPECT_TRUE(in.good()) << NUMORA_TOUR_FIXTURES;
  std::vector<Fixture> all;
  std::string word;
  while (in >> word) {
    if (word == "graph") {
      Fixture f;
      int m = 0;
      in >> f.n >> m;
      f.rows.resize(m);
      for (NetworkArc<double>& l : f.rows) in >> l.tail >> l.head >> l.value;
      all.push_back(f);
    } else if (word == "shortest") {
      std::string value;
      in >> value;
      all.back().has_tour = value != "none";
      if (all.back().has_tour) all.back().shortest = std::stod(value);
    }
  }
  return all;
}

TEST(ShortestTourTest, MatchesExhaustiveSearch) {
  const std::vector<Fixture> fixtures = LoadFixtures();
  ASSERT_EQ(fixtures.size(), 161u);
  int tours = 0;
  for (std::size_t k = 0; k < fixtures.size(); ++k) {
    const Fixture& f = fixtures[k];
    SCOPED_TRACE("graph " + std::to_string(k + 1) + ", n = " + std::to_string(f.n));
    const Tour tour = ShortestTour(f.n, Undirected(f.rows));
    if (!f.has_tour) {
      EXPECT_EQ(tour.outcome, TourOutcome::kNone);
      EXPECT_TRUE(tour.route.empty());
      continue;
    }
    ++tours;
    ASSERT_EQ(tour.outcome, TourOutcome::kShortest);
    EXPECT_NEAR(static_cast<double>(tour.length), f.shortest, 1e-12 * f.shortest);
    ExpectSoundTour(f.n, f.rows, tour);
  }
  EXPECT_GE(tours, 100);
}

TEST(ShortestTourTest, TheExampleNetwork) {
  const Links rows = {{1, 5, 1}, {2, 3, 2}, {2, 4, 3}, {3, 5, 1}, {1, 3, 4}, {4, 5, 4}};
  const Tour tour = ShortestTour(5, Undirected(rows));
  EXPECT_EQ(tour.outcome, TourOutcome::kShortest);
  EXPECT_EQ(tour.length, 14);
  EXPECT_EQ(tour.route, (std::vector<int>{1, 5, 4, 2, 3, 1}));
}

// A ring of n nodes 1 - 2 - ... - n - 1 with lengths 1.
Links Ring(int n) {
  Links rows;
  for (int i = 1; i <= n; ++i) rows.push_back({i, i % n + 1, 1});
  return rows;
}

TEST(ShortestTourTest, NoTourWhereThereProvablyIsNone) {
  Links pendant = Ring(20);
  pendant.push_back({21, 5, 1});
  Links apart = Ring(18);
  for (int i = 19; i <= 21; ++i) apart.push_back({i, i == 21 ? 19 : i + 1, 1});
  struct Case {
    const char* name;
    int n;
    Links rows;
  } cases[] = {
      {"a node with one link", 4, {{1, 2, 1}, {2, 3, 1}, {3, 1, 1}, {3, 4, 1}}},
      {"a node without links", 4, {{1, 2, 1}, {2, 3, 1}, {3, 1, 1}}},
      {"two parts", 6, {{1, 2, 1}, {2, 3, 1}, {3, 1, 1}, {4, 5, 1}, {5, 6, 1}, {6, 4, 1}}},
      {"one node holds two parts", 5, {{1, 2, 1}, {2, 3, 1}, {3, 1, 1}, {3, 4, 1}, {4, 5, 1}, {5, 3, 1}}},
      {"links of length 0 or below", 3, {{1, 2, 1}, {2, 3, 1}, {3, 1, 0}, {1, 3, -2}}},
      {"one node without a loop", 1, {}},
      {"two nodes without a link", 2, {{1, 1, 4}}},
      {"beyond the exact search: a node with one link", 21, pendant},
      {"beyond the exact search: two parts", 21, apart},
  };
  for (const Case& c : cases) {
    const Tour tour = ShortestTour(c.n, Undirected(c.rows));
    EXPECT_EQ(tour.outcome, TourOutcome::kNone) << c.name;
    EXPECT_TRUE(tour.route.empty()) << c.name;
  }
}

TEST(ShortestTourTest, OneAndTwoNodes) {
  Tour one = ShortestTour(1, Undirected({{1, 1, 2.5}}));
  EXPECT_EQ(one.outcome, TourOutcome::kShortest);
  EXPECT_EQ(one.route, (std::vector<int>{1, 1}));
  EXPECT_EQ(one.length, 2.5);
  Tour two = ShortestTour(2, Undirected({{2, 1, 3}}));
  EXPECT_EQ(two.outcome, TourOutcome::kShortest);
  EXPECT_EQ(two.route, (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(two.length, 6);
}

// A random network of n nodes through which the ring 1 - p2 - ... - pn - 1 of
// a random order runs, with `chords` further random links; lengths random
// reals, the ring's no shorter than the rest.
Links PlantedTour(std::mt19937& gen, int n, int chords) {
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 1);
  std::shuffle(order.begin() + 1, order.end(), gen);
  std::uniform_real_distribution<double> length(1, 100);
  std::uniform_int_distribution<int> node(1, n);
  Links rows;
  for (int i = 0; i < n; ++i) rows.push_back({order[i], order[(i + 1) % n], length(gen)});
  for (int k = 0; k < chords; ++k) {
    const int a = node(gen), b = node(gen);
    if (a != b) rows.push_back({a, b, length(gen)});
  }
  return rows;
}

// Against the exact tour where both can run: the heuristic's tours are
// sound and close to the shortest.
TEST(ApproximateTourTest, CloseToTheShortestOnSmallNetworks) {
  std::mt19937 gen(20261217);
  double worst = 1, sum = 0;
  int count = 0;
  for (int trial = 0; trial < 60; ++trial) {
    const int n = 8 + trial % 9;
    const Links rows = PlantedTour(gen, n, trial % 2 ? n * (n - 1) / 2 : 2 * n);
    const Tour exact = ShortestTour(n, Undirected(rows));
    ASSERT_EQ(exact.outcome, TourOutcome::kShortest);
    const Tour approximate = ApproximateTour(n, Undirected(rows));
    SCOPED_TRACE(trial);
    ASSERT_TRUE(approximate.outcome == TourOutcome::kApproximate || approximate.outcome == TourOutcome::kShortest);
    ExpectSoundTour(n, rows, approximate);
    const double ratio = static_cast<double>(approximate.length / exact.length);
    EXPECT_GE(ratio, 1 - 1e-12);
    worst = std::max(worst, ratio);
    sum += ratio;
    ++count;
  }
  std::printf("heuristic / shortest: mean %.4f, worst %.4f\n", sum / count, worst);
  EXPECT_LT(sum / count, 1.05);
  EXPECT_LT(worst, 1.35);
}

TEST(ApproximateTourTest, FindsToursOfLargeNetworks) {
  std::mt19937 gen(20261218);
  for (int n : {17, 40, 300, 2000}) {
    for (int chords : {n / 2, 3 * n}) {
      const Links rows = PlantedTour(gen, n, chords);
      const Tour tour = ShortestTour(n, Undirected(rows));
      SCOPED_TRACE(std::to_string(n) + " nodes, " + std::to_string(chords) + " chords");
      // The links every tour takes may leave just one.
      ASSERT_TRUE(tour.outcome == TourOutcome::kApproximate || tour.outcome == TourOutcome::kShortest);
      ExpectSoundTour(n, rows, tour);
    }
  }
}

// Eight nodes linked to each of nine others: every node has eight links and
// none holds parts together, but a tour would have to alternate between the
// two sides. The heuristic gives up.
TEST(ApproximateTourTest, GivesUpWithinItsBudget) {
  Links rows;
  for (int a = 1; a <= 8; ++a)
    for (int b = 9; b <= 17; ++b) rows.push_back({a, b, 1});
  const Tour tour = ShortestTour(17, Undirected(rows));
  EXPECT_EQ(tour.outcome, TourOutcome::kNotFound);
  EXPECT_TRUE(tour.route.empty());
}

TEST(TravelRouteTest, MatrixFormReportsTheLengthOrNoTour) {
  arrays w(9, 9);
  for (const NetworkArc<double>& l : Undirected({{1, 5, 1}, {2, 3, 2}, {2, 4, 3}, {3, 5, 1}, {1, 3, 4}, {4, 5, 4}}))
    w[l.tail][l.head] = l.value;
  arrayi route(7, -1);
  EXPECT_EQ(TravelRoute(5, w, route), 14);
  EXPECT_EQ(std::vector<int>(route.begin() + 1, route.begin() + 7), (std::vector<int>{1, 5, 4, 2, 3, 1}));
  w[4][5] = w[5][4] = 0;
  EXPECT_GE(TravelRoute(5, w, route), 1e30L);
}

}  // namespace
}  // namespace numora
