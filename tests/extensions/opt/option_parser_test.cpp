// Trailing options: keyword codes by truncation, values per keyword, the
// several-value keywords that take nothing when too few arguments follow,
// and the rule that parsing must end one past the last argument.
#include "extensions/opt/option_parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace numora::qnopt {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A function with two variables that accepts a few keywords of each kind.
OptionGrammar TestGrammar() {
  OptionGrammar g;
  g.Accept({kOptMax, kOptEps, kOptStarter, kOptOut, kOptRange, kOptPara, kOptWaySim});
  // With two variables a starter takes one value per variable plus one more, and a range takes two
  // ends per variable; the table's indices are worked out from these counts.
  g.starter_values = 3;
  g.range_values = 4;
  g.para_values = 2;
  return g;
}

struct Case {
  std::string name;
  std::vector<double> options;  // the arguments behind the function handle
  ParseResult result;
  // A keyword without values still gets the index just behind it, which may lie one past the last
  // argument: in "range with 2n values" kOptWaySim stands at 6, the last index, and is recorded as
  // 7.
  std::map<OptionCode, int32_t> given;  // keyword -> index of its first value
  // Stays -1 where the number is no keyword code at all, such as 39, -1, NaN or infinity.
  int32_t rejected = -1;
};

// Indices count from the function handle at 0, so the first option stands at 1 and its value at 2.
// In "starter values that look like keywords" the starter at 1 takes 2 to 4 unread, and kOptOut at
// 5 has its value at 6. With too few arguments left the starter takes none, so in the
// rejected-keyword row the 1 behind it is read as kOptBuf.
TEST(OptionParser, Table) {
  const std::vector<Case> cases = {
      {"none", {}, ParseResult::Ok, {}},
      {"one value", {kOptMax, 5}, ParseResult::Ok, {{kOptMax, 2}}},
      {"2.9 acts as opteps", {2.9, 1e-3}, ParseResult::Ok, {{kOptEps, 2}}},
      {"-0.5 truncates toward zero", {-0.5, 7}, ParseResult::Ok, {{kOptMax, 2}}},
      {"a later occurrence wins",
       {kOptMax, 5, kOptOut, 0, kOptMax, 6},
       ParseResult::Ok,
       {{kOptMax, 6}, {kOptOut, 4}}},
      {"value missing at the end", {kOptMax}, ParseResult::WrongCount, {}},
      {"value missing after a good one", {kOptOut, 0, kOptEps}, ParseResult::WrongCount, {}},
      {"keyword not accepted", {kOptBuf, 5}, ParseResult::NotAccepted, {}, kOptBuf},
      {"registered keyword nobody accepts", {kOptBase, 0}, ParseResult::NotAccepted, {}, kOptBase},
      {"not accepted even without its value", {kOptMax, 1, 17.5}, ParseResult::NotAccepted, {}, kOptBufD},
      {"past the last code", {39, 0}, ParseResult::NotAccepted, {}},
      {"negative code", {-1, 0}, ParseResult::NotAccepted, {}},
      {"NaN", {kNaN, 0}, ParseResult::NotAccepted, {}},
      {"infinity", {kInf, 0}, ParseResult::NotAccepted, {}},
      {"starter with all its values", {kOptStarter, 1, 2, 3}, ParseResult::Ok, {{kOptStarter, 2}}},
      {"starter values that look like keywords",
       {kOptStarter, kOptBuf, kOptBase, kOptMax, kOptOut, 1},
       ParseResult::Ok,
       {{kOptStarter, 2}, {kOptOut, 6}}},
      {"short starter takes none, next read as a keyword",
       {kOptStarter, kOptOut, 0},
       ParseResult::Ok,
       {{kOptOut, 3}}},
      {"short starter, next is a rejected keyword",
       {kOptStarter, 1, 2},
       ParseResult::NotAccepted,
       {},
       kOptBuf},
      {"short starter at the very end", {kOptMax, 3, kOptStarter}, ParseResult::Ok, {{kOptMax, 2}}},
      {"range with 2n values",
       {kOptRange, -1, 1, -2, 2, kOptWaySim},
       ParseResult::Ok,
       {{kOptRange, 2}, {kOptWaySim, 7}}},
      {"short range takes none", {kOptRange, kOptOut, 1}, ParseResult::Ok, {{kOptOut, 3}}},
      {"para takes its values", {kOptPara, kOptOut, 1}, ParseResult::Ok, {{kOptPara, 2}}},
      {"keyword without values",
       {kOptWaySim, kOptWaySim, kOptMax, 1},
       ParseResult::Ok,
       {{kOptWaySim, 3}, {kOptMax, 4}}},
  };
  const OptionGrammar grammar = TestGrammar();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> xx = {0.0};  // the function handle
    xx.insert(xx.end(), c.options.begin(), c.options.end());
    ParsedOptions parsed;
    // The parser is given the index of the last argument, not the number of elements.
    const int32_t m = static_cast<int32_t>(xx.size()) - 1;
    ASSERT_EQ(ParseOptions(grammar, m, xx.data(), 1, parsed), c.result);
    if (c.result == ParseResult::NotAccepted) {
      EXPECT_EQ(parsed.rejected_code, c.rejected);
      continue;
    }
    // After WrongCount the recorded indices are left unchecked, so nothing here promises what they
    // hold.
    if (c.result != ParseResult::Ok) continue;
    // Going through every code also catches a keyword recorded by mistake, for example kOptOut
    // when kOptPara has taken it as a value.
    for (int32_t code = 0; code < kOptionCodeCount; ++code) {
      const auto it = c.given.find(static_cast<OptionCode>(code));
      EXPECT_EQ(parsed.at[code], it == c.given.end() ? -1 : it->second) << "code " << code;
    }
  }
}

TEST(OptionParser, ValuesNeverReadPastTheLastArgument) {
  // The argument vector ends right after the keyword; a guard value behind
  // it must not be taken as its value.
  const double xx[] = {0.0, kOptEps, 1e-3, kOptMax, 12345};
  ParsedOptions parsed;
  // The last argument is index 3, kOptMax itself, so its value would have to come from index 4,
  // which exists in memory but lies outside the arguments.
  EXPECT_EQ(ParseOptions(TestGrammar(), 3, xx, 1, parsed), ParseResult::WrongCount);
}

// Counts drop the fraction toward zero, turn NaN into 0 and saturate at the int64_t limits, since
// a plain cast of an out-of-range double is undefined in C++. A switch is on for any nonzero
// value, fractions and negatives included, and negative zero counts as off.
TEST(OptionParser, CountsAndSwitches) {
  EXPECT_EQ(TruncatedCount(2.9), 2);
  EXPECT_EQ(TruncatedCount(-2.9), -2);
  EXPECT_EQ(TruncatedCount(0.99), 0);
  EXPECT_EQ(TruncatedCount(kNaN), 0);
  EXPECT_EQ(TruncatedCount(1e300), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(TruncatedCount(-kInf), std::numeric_limits<int64_t>::min());
  EXPECT_TRUE(SwitchOn(0.5));
  EXPECT_TRUE(SwitchOn(-1));
  EXPECT_FALSE(SwitchOn(0));
  EXPECT_FALSE(SwitchOn(-0.0));
}

}  // namespace
}  // namespace numora::qnopt
