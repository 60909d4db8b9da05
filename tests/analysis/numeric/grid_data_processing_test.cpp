/*
 * Checks the order in which rows come out of a sort by one column, ties included, since equal keys
 * must land where a plain exchange sort would leave them. Small cases are compared with orders
 * worked by hand, random ones with the slow reference sorts in the former namespace.
 * SortRowsByColumn works on matrices with 1-based rows, whose cell [0][0] gives the direction by
 * its sign, while ExchangeSortOrder returns 0-based indices for keys read through a callback.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "analysis/numeric/row_sort.h"
#include "tests/analysis/numeric/former_forms.h"

namespace numora {
namespace {

// Rows of (key, tag) in columns 1 and 2; column 0 carries the row number.
arrays Source(const std::vector<std::pair<double, double>>& rows, double direction) {
  arrays s;
  s.SetLength(static_cast<int>(rows.size()) + 2, 4);
  // Row 0 holds no data, only the direction: 1 sorts ascending, -1 descending.
  s[0][0] = direction;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    s[i + 1][0] = static_cast<double>(i + 1);
    s[i + 1][1] = rows[i].first;
    s[i + 1][2] = rows[i].second;
  }
  return s;
}

std::vector<double> Column(const arrays& p, int n, int j) {
  std::vector<double> v;
  for (int i = 1; i <= n; ++i) v.push_back(p[i][j]);
  return v;
}

TEST(SortRowsByColumn, OrdersWholeRowsByTheKey) {
  const arrays s = Source({{3, 30}, {1, 10}, {2, 20}}, 1);
  arrays p;
  p.SetLength(5, 4);
  SortRowsByColumn(3, 2, 1, p, s);
  EXPECT_EQ(Column(p, 3, 1), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(Column(p, 3, 2), (std::vector<double>{10, 20, 30}));
  EXPECT_EQ(Column(p, 3, 0), (std::vector<double>{2, 3, 1}));  // column 0 travels too
  EXPECT_EQ(p[0][0], 0);                                       // row 0 untouched
  EXPECT_EQ(s[1][1], 3);                                       // source unchanged

  const arrays d = Source({{3, 30}, {1, 10}, {2, 20}}, -1);
  SortRowsByColumn(3, 2, 2, p, d);
  EXPECT_EQ(Column(p, 3, 2), (std::vector<double>{30, 20, 10}));
}

TEST(SortRowsByColumn, TiesFollowTheExchangeOrder) {
  // Keys 2, 2, 1: at i = 1 the third row swaps in, sending row 1 to place 3,
  // so the two rows with key 2 come out in the order 2, 1.
  const arrays s = Source({{2, 1}, {2, 2}, {1, 3}}, 1);
  arrays p;
  p.SetLength(5, 4);
  SortRowsByColumn(3, 2, 1, p, s);
  EXPECT_EQ(Column(p, 3, 2), (std::vector<double>{3, 2, 1}));
}

// The limit is the column number passed in, not the width of the storage: column 3 exists in these
// four-column matrices but lies past the last sorted column, 2.
TEST(SortRowsByColumn, KeyOutsideTheColumnsWritesNothing) {
  const arrays s = Source({{2, 1}, {1, 2}}, 1);
  for (int k : {-1, 3}) {
    arrays p;
    p.SetLength(4, 4);
    SortRowsByColumn(2, 2, k, p, s);
    EXPECT_EQ(Column(p, 2, 1), (std::vector<double>{0, 0})) << k;
  }
}

// Keys drawn from a few values, so that most rows tie with others: 0 and -0,
// empty cells, tiny and huge magnitudes (none between 0 and 1e-300, where the
// former marker of the zeros stood).
std::vector<RowSortKey> TiedKeys(std::mt19937& gen, std::size_t n, int distinct) {
  // A caller draws from the first `distinct` entries, so that count must lie in 1 to 12. With 2,
  // only 0 and -0 are drawn, which compare equal, beside the empty cells that make up about one
  // key in six.
  static const double kValues[] = {0, -0.0, 1, -1, 2, 1e-250, -2e-210, 1e300, -1e300, -4.9e-324, 7, 3};
  std::uniform_int_distribution<int> pick(0, distinct - 1), empty(0, 5);
  std::vector<RowSortKey> keys(n);
  for (RowSortKey& k : keys) {
    if (empty(gen) == 0) {
      k = {0, false};
    } else {
      k = {kValues[pick(gen)], true};
    }
  }
  return keys;
}

std::vector<std::int32_t> OrderOf(const std::vector<RowSortKey>& keys, bool ascending) {
  return ExchangeSortOrder(
      static_cast<std::int32_t>(keys.size()), [&](std::int32_t i) { return keys[i]; }, ascending);
}

TEST(ExchangeSortOrder, MatchesTheExchangeSortOnEveryTie) {
  std::mt19937 gen(20261217);
  std::uniform_int_distribution<int> size(0, 40), spread(1, 12);
  for (int trial = 0; trial < 4000; ++trial) {
    const std::vector<RowSortKey> keys = TiedKeys(gen, static_cast<std::size_t>(size(gen)), spread(gen));
    for (bool ascending : {true, false}) {
      ASSERT_EQ(OrderOf(keys, ascending), former::ExchangeSortOrder(keys, ascending))
          << "trial " << trial << (ascending ? " ascending" : " descending");
    }
  }
  // Long runs of equal keys between many smaller ones.
  for (int distinct : {1, 2, 3, 12}) {
    const std::vector<RowSortKey> keys = TiedKeys(gen, 3000, distinct);
    for (bool ascending : {true, false})
      EXPECT_EQ(OrderOf(keys, ascending), former::ExchangeSortOrder(keys, ascending)) << distinct;
  }
}

// The expected orders are written out because the former sort reads a filled 0 as 1e-300 and would
// place 1e-310 before it. Ascending, the empty cell comes between -1e-310 and the zeros; index 3
// precedes index 0 although both are zeros, because the exchange with the empty cell sends index 0
// to the last place.
TEST(ExchangeSortOrder, KeepsEmptyCellsApartFromZerosAndEveryTinyValueInItsPlace) {
  const std::vector<RowSortKey> keys = {{0, true}, {0, false}, {1e-310, true}, {-0.0, true}, {-1e-310, true}};
  EXPECT_EQ(OrderOf(keys, true), (std::vector<std::int32_t>{4, 1, 3, 0, 2}));
  EXPECT_EQ(OrderOf(keys, false), (std::vector<std::int32_t>{2, 0, 3, 1, 4}));
  EXPECT_TRUE(OrderOf({}, true).empty());
}

TEST(SortRowsByColumn, MatchesTheExchangeSortOnRandomRows) {
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> key(-3, 3), size(1, 60);
  for (int trial = 0; trial < 500; ++trial) {
    const int n = size(gen), c = 3;
    arrays s;
    s.SetLength(n + 2, c + 2);
    s[0][0] = trial % 2 ? -1 : 1;
    for (int i = 1; i <= n; ++i) {
      // Row numbers in column 0 are distinct, so comparing whole matrices also exposes two tied
      // rows that changed places.
      s[i][0] = i;
      for (int j = 1; j <= c; ++j) s[i][j] = key(gen);
    }
    arrays fast, old;
    fast.SetLength(n + 2, c + 2);
    old.SetLength(n + 2, c + 2);
    // The key column cycles through 0 to 3 while the direction alternates: trial 5 sorts on column
    // 1, descending.
    SortRowsByColumn(n, c, trial % (c + 1), fast, s);
    former::SortRowsByColumn(n, c, trial % (c + 1), old, s);
    ASSERT_EQ(fast, old) << "trial " << trial;
  }
}

}  // namespace
}  // namespace numora
