#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/numeric/row_sort.h"
#include "analysis/numeric/text_order.h"

namespace numora {
namespace {

// Rows of (key, tag) in columns 1 and 2; column 0 carries the row number.
arrays Source(const std::vector<std::pair<double, double>>& rows, double direction) {
  arrays s;
  s.SetLength(static_cast<int>(rows.size()) + 2, 4);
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

TEST(SortRowsByColumn, KeyOutsideTheColumnsWritesNothing) {
  const arrays s = Source({{2, 1}, {1, 2}}, 1);
  for (int k : {-1, 3}) {
    arrays p;
    p.SetLength(4, 4);
    SortRowsByColumn(2, 2, k, p, s);
    EXPECT_EQ(Column(p, 2, 1), (std::vector<double>{0, 0})) << k;
  }
}

TEST(TextOrder, CaseInsensitiveAndStable) {
  std::vector<std::string> t{"b", "B2", "a", "A", "10", "9", "中"};
  SortTextsNoCase(t);
  EXPECT_EQ(t, (std::vector<std::string>{"10", "9", "a", "A", "b", "B2", "中"}));
  EXPECT_EQ(CompareTextNoCase("abc", "ABC"), 0);
  EXPECT_LT(CompareTextNoCase("ab", "abc"), 0);
}

}  // namespace
}  // namespace numora
