#include "computewin/numeric/hungarian_assignment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace numora {
namespace {

using Matrix = std::vector<std::vector<double>>;

struct Outcome {
  int flag = -1;
  int n_after = 0;
  int dir_after = 0;
  arraydd s;
  std::vector<int> tasks;  // 1-based task of person i at [i - 1]
};

// Runs the routine on a copy of m, as the command sizes its arrays.
Outcome Assign(const Matrix& m, int dir) {
  const int n = static_cast<int>(m.size());
  arrayss w(n + 5, n + 5);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) w[i][j] = m[i][j];
  Outcome o;
  o.s.assign(n + 5, -7.0L);  // the routine must clear what it owns
  o.n_after = n;
  o.dir_after = dir;
  HungarianAssign(o.flag, o.n_after, o.dir_after, w, o.s);
  for (int i = 1; i <= n; ++i) o.tasks.push_back(static_cast<int>(o.s[i]));
  return o;
}

// The pairing is a permutation and S[0] is its total in the matrix as entered.
void ExpectPermutationWithItsTotal(const Matrix& m, const Outcome& o) {
  const int n = static_cast<int>(m.size());
  std::vector<int> sorted = o.tasks;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> expected(n);
  std::iota(expected.begin(), expected.end(), 1);
  ASSERT_EQ(sorted, expected);
  long double total = 0;
  for (int i = 0; i < n; ++i) total += m[i][o.tasks[i] - 1];
  EXPECT_EQ(o.s[0], total);
}

struct FixtureCase {
  std::string name;
  bool maximise = false;
  int rows = 0, cols = 0;
  bool unique = false;
  Matrix cells;
  double total = 0;
  std::vector<int> assignment;
};

std::vector<FixtureCase> LoadFixtures() {
  std::ifstream in(NUMORA_ASSIGNMENT_FIXTURES);
  EXPECT_TRUE(in.good()) << NUMORA_ASSIGNMENT_FIXTURES;
  std::vector<FixtureCase> cases;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream head(line);
    std::string word, sense, check;
    FixtureCase c;
    if (!(head >> word >> c.name >> sense >> c.rows >> c.cols >> check) || word != "case") continue;
    c.maximise = sense == "max";
    c.unique = check == "unique";
    c.cells.assign(c.rows, std::vector<double>(c.cols));
    for (auto& row : c.cells)
      for (double& v : row) in >> v;
    in >> word >> c.total;
    if (c.rows == c.cols) {
      in >> word;
      c.assignment.resize(c.rows);
      for (int& t : c.assignment) in >> t;
    }
    cases.push_back(std::move(c));
  }
  return cases;
}

// A rectangular problem becomes square with rows or columns of zeros, which
// add nothing to any pairing.
Matrix PaddedSquare(const Matrix& m, int rows, int cols) {
  const int n = std::max(rows, cols);
  Matrix square(n, std::vector<double>(n, 0.0));
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) square[i][j] = m[i][j];
  return square;
}

TEST(HungarianAssignTest, ReachesTheOptimaOfTheReferenceTable) {
  const std::vector<FixtureCase> cases = LoadFixtures();
  ASSERT_GE(cases.size(), 20u);
  for (const FixtureCase& c : cases) {
    SCOPED_TRACE(c.name + (c.maximise ? " max" : " min"));
    const Matrix m = PaddedSquare(c.cells, c.rows, c.cols);
    const Outcome o = Assign(m, c.maximise ? 1 : -1);
    ASSERT_EQ(o.flag, 0);
    ExpectPermutationWithItsTotal(m, o);
    EXPECT_NEAR(static_cast<double>(o.s[0]), c.total, 1e-12 * std::fabs(c.total));
    if (c.unique) {
      EXPECT_EQ(o.tasks, c.assignment);
    }
  }
}

TEST(HungarianAssignTest, WorkedExamplesAndTies) {
  const Matrix small = {{4, 1, 3}, {2, 0, 5}, {3, 2, 2}};
  struct Case {
    const char* name;
    Matrix m;
    int dir;
    long double total;
    std::vector<int> tasks;
  } cases[] = {
      {"minimum", small, -1, 5, {2, 1, 3}},
      {"maximum", small, 1, 11, {1, 3, 2}},
      {"equal elements", {{5, 5}, {5, 5}}, -1, 10, {1, 2}},
      {"all zero", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, -1, 0, {1, 2, 3}},
      {"all zero maximised", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 1, 0, {1, 2, 3}},
      // Two optimal pairings of total 4: the lower task numbers come first.
      {"two optima", {{1, 2, 9}, {2, 1, 9}, {9, 9, 2}}, -1, 4, {1, 2, 3}},
      {"two optima", {{1, 1, 9}, {1, 1, 9}, {9, 9, 2}}, -1, 4, {1, 2, 3}},
      // Differences below the zero tolerance are ties.
      {"within tolerance", {{1, 1 + 1e-10}, {1 + 1e-10, 1}}, -1, 2, {1, 2}},
      {"adjustment within tolerance", {{0, 9, 9 - 1e-10}, {0, 9, 9 - 1e-10}, {9, 0, 0}}, -1, 9, {1, 2, 3}},
      {"one person", {{-3.5}}, 1, -3.5L, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome o = Assign(c.m, c.dir);
    EXPECT_EQ(o.flag, 0);
    EXPECT_EQ(o.tasks, c.tasks);
    EXPECT_NEAR(static_cast<double>(o.s[0]), static_cast<double>(c.total), 1e-9);
  }
}

TEST(HungarianAssignTest, NormalisesDirectionAndLeavesOrderLessOne) {
  const Matrix m = {{1, 2}, {3, 4}};
  for (int dir : {-5, -1}) EXPECT_EQ(Assign(m, dir).dir_after, -1) << dir;
  for (int dir : {0, 1, 9}) EXPECT_EQ(Assign(m, dir).dir_after, 1) << dir;
  const Outcome o = Assign(m, -1);
  EXPECT_EQ(o.n_after, 1);
  EXPECT_EQ(o.s[4], 0.0L);   // cleared up to n + 2
  EXPECT_EQ(o.s[5], -7.0L);  // beyond is not the routine's
}

// A row whose elements stay at or above the search's starting value even
// after its reduction (which starts from that value too), or that are not
// numbers, can never be paired: flag 1 and an all-zero result.
TEST(HungarianAssignTest, GivesUpWhenAPersonCannotBePaired) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Matrix cases[] = {
      {{1, 2, 3}, {7e100, 8e100, 9e100}, {2, 2, 1}},
      {{1, 2}, {1e101, 1e101}},
      {{1, nan}, {nan, nan}},
  };
  for (const Matrix& m : cases) {
    const Outcome o = Assign(m, -1);
    EXPECT_EQ(o.flag, 1);
    for (std::size_t k = 0; k < m.size() + 3; ++k) EXPECT_EQ(o.s[k], 0.0L) << k;
  }
  // Maximising turns the same elements into the smallest ones.
  const Outcome o = Assign(cases[0], 1);
  EXPECT_EQ(o.flag, 0);
  EXPECT_EQ(o.tasks, (std::vector<int>{2, 3, 1}));
  // Elements reduced from just above the starting value are paired.
  EXPECT_EQ(Assign({{1, 2}, {4e100, 3.5e100}}, -1).flag, 0);
}

// Small integer matrices with many ties against every permutation.
TEST(HungarianAssignTest, MatchesEnumerationOnSmallMatricesWithTies) {
  std::mt19937 gen(20261217);
  for (int trial = 0; trial < 300; ++trial) {
    const int n = 1 + trial % 7;
    std::uniform_int_distribution<int> value(trial % 2 ? -4 : 0, 5);
    Matrix m(n, std::vector<double>(n));
    for (auto& row : m)
      for (double& v : row) v = value(gen);
    const int dir = trial % 3 == 0 ? 1 : -1;
    std::vector<int> p(n);
    std::iota(p.begin(), p.end(), 0);
    double best = dir > 0 ? -1e300 : 1e300;
    do {
      double t = 0;
      for (int i = 0; i < n; ++i) t += m[i][p[i]];
      best = dir > 0 ? std::max(best, t) : std::min(best, t);
    } while (std::next_permutation(p.begin(), p.end()));
    const Outcome o = Assign(m, dir);
    SCOPED_TRACE(trial);
    ASSERT_EQ(o.flag, 0);
    ExpectPermutationWithItsTotal(m, o);
    EXPECT_EQ(static_cast<double>(o.s[0]), best);
    // Ties are relative: the same matrix at any scale pairs alike.
    for (double scale : {0x1p-40, 0x1p-20, 0x1p40}) {
      Matrix scaled = m;
      for (auto& row : scaled)
        for (double& v : row) v *= scale;
      EXPECT_EQ(Assign(scaled, dir).tasks, o.tasks) << scale;
    }
  }
}

}  // namespace
}  // namespace numora
