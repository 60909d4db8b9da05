/*
 * Runs the statistics commands by their item names and checks the reports, status texts, prompts
 * and messages that come out. A test puts texts into the grid as the selection, scripts the
 * answers to input boxes and the messages it expects, and only then runs the command, which meets
 * them while it runs. RunReport does the run for the cases that must end in a report and hands
 * that report back for its cells to be compared. Sampling draws from a scripted random source, so
 * its results are fixed.
 */
#include "analysis/statistics_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "core/workbench.h"
#include "platform/clock.h"
#include "platform/grid_document.h"
#include "platform/number_text.h"
#include "platform/random.h"
#include "platform/scripted_ui.h"
#include "analysis/numeric/descriptive_stats.h"
#include "tests/analysis/statistics_exact_reference.h"
#include "tests/support/command_test_fixture.h"

namespace numora {
namespace {

// Answers Below() from a list, recording each n it was asked for.
class ScriptedRandom : public RandomSource {
 public:
  std::int32_t Below(std::int32_t n) override {
    asked.push_back(n);
    // With the list used up each draw is 0, which lets a test ask for many samples without
    // scripting them. The answers are not checked against n, so a test has to list values from 0
    // to n - 1.
    if (answers.empty()) return 0;
    const std::int32_t a = answers.front();
    answers.pop_front();
    return a;
  }
  double Real() override { return 0; }
  std::deque<std::int32_t> answers;
  std::vector<std::int32_t> asked;
};

class StatisticsCommandsTest : public CommandTest {
 protected:
  StatisticsCommandsTest() { BindCommands(StatisticsCommands()); }

  // Runs the item's handler; expects one report, sized as declared, counted
  // among the reports the UI was asked to show.
  const ResultReport& RunReport(const char* item) {
    // The UI keeps the reports of all earlier runs in the test, so only the growth by one shows
    // that this run produced a report.
    const std::size_t before = ui_.Reports().size();
    EXPECT_TRUE(wb_.Run(item)) << item;
    EXPECT_TRUE(ui_.Verify()) << item;
    EXPECT_EQ(before + 1, ui_.Reports().size()) << item;
    // This is a reference to the workbench's current report. A test that compares the reports of
    // two runs has to copy the first before it starts the second.
    const ResultReport& r = wb_.CurrentResultReport();
    EXPECT_FALSE(r.WroteOutside()) << item;
    return r;
  }
};

TEST_F(StatisticsCommandsTest, PooledStatisticsReport) {
  // Values checked against numpy/scipy (see the descriptive statistics tests).
  PutSelected(2, 3, {{"2.5", "-1", "4", "4", "0.5"}, {"7.25", "-3", "4", "1.5", "2"}});
  const ResultReport& r = RunReport("TJFX1");
  // Columns and rows are counted from 0, so 20 rows end at row 19. The expected cells below are
  // written as column, row, text.
  EXPECT_EQ(20, r.RowCount());
  EXPECT_EQ(3, r.ColCount());
  // The mean and the mean absolute deviation are both 21.75 / 10 for these ten values, so rows 5
  // and 11 show the same 2.175 and a mix-up of the two would not be seen here. The median 2.25
  // lies between the sorted values 2 and 2.5.
  ExpectCells(r, {{1, 1, "基本参数计算"},  {2, 1, "2026-12-17"}, {1, 3, "样本总数："},   {2, 3, "10"},
                  {1, 4, "样本总和："},    {2, 4, "21.75"},      {1, 5, "平均数："},     {2, 5, "2.175"},
                  {1, 6, "中位数："},      {2, 6, "2.25"},       {1, 7, "众数："},       {2, 7, "4"},
                  {1, 8, "加权平均数："},  {2, 8, "3.4727"},     {1, 9, "调和平均数："}, {2, 9, "3.2038"},
                  {1, 10, "几何平均数："}, {2, 10, "2.3538"},    {1, 11, "平均差："},    {2, 11, "2.175"},
                  {1, 12, "极差:"},        {2, 12, "10.25"},     {1, 13, "平均偏差:"},   {2, 13, "2.7027"},
                  {1, 14, "方差："},       {2, 14, "8.4451"},    {1, 15, "标准差："},    {2, 15, "2.9061"},
                  {1, 16, "标准误差："},   {2, 16, "0.919"},     {1, 17, "变异系数："},  {2, 17, "1.3361"},
                  {1, 18, "斜差："},       {2, 18, "-0.1507"},   {1, 19, "峰态："},      {2, 19, "0.323"}});
  EXPECT_EQ("基本参数", wb_.Status().Text(1));
  EXPECT_EQ("计算结束！", wb_.Status().Text(3));

  // Two values: the smallest is the mode; negatives sort within 1..n only.
  doc_.Clear();
  PutSelected(1, 1, {{"-5", "-3"}});
  const ResultReport& neg = RunReport("TJFX1");
  ExpectCells(neg, {{2, 4, "-8"}, {2, 5, "-4"}, {2, 6, "-4"}, {2, 7, "-5"}, {2, 12, "2"}});
}

TEST_F(StatisticsCommandsTest, ExtremeMagnitudesGiveTheirStatisticsOrTheOverflowMessage) {
  // Near 1e-100 the deviations' fourth powers lie below the 64-bit range:
  // the skewness and kurtosis are still those of the same values near 1.
  PutSelected(1, 1, {{"1E-100", "2E-100", "4E-100", "7E-100", "11E-100"}});
  const ResultReport& tiny = RunReport("TJFX1");
  ExpectCells(tiny, {{2, 18, "0.8206"}, {2, 19, "-0.4242"}});
  doc_.Clear();
  // The mean is 5 and the deviations are -4, -3, -1, 2 and 6. Their squares sum to 66 and their
  // cubes to 132, which with the correction for a sample of 5 gives the skewness 0.8206. A common
  // factor cancels out, so the tiny values must show the same texts.
  PutSelected(1, 1, {{"1", "2", "4", "7", "11"}});
  const ResultReport& plain = RunReport("TJFX1");
  ExpectCells(plain, {{2, 18, "0.8206"}, {2, 19, "-0.4242"}});

  // Near 1e300 the squared deviations pass the range of a 64-bit real; the
  // sums are taken over the values divided by a power of 2, so the variance
  // 9E600 comes out as the extended reals hold it.
  doc_.Clear();
  PutSelected(1, 1, {{"1E300", "-2E300", "4E300"}});
  const ResultReport& huge = RunReport("TJFX1");
  // The mean is 1E300 and the deviations are 0, -3E300 and 3E300, so the variance is 18E600 / 2
  // and the skewness is 0 by symmetry.
  ExpectCells(huge, {{2, 5, "1E300"}, {2, 14, "9E600"}, {2, 15, "3E300"}, {2, 18, "0"}});
}

// The number a report cell shows.
long double Shown(const std::string& text) { return std::strtold(text.c_str(), nullptr); }

TEST_F(StatisticsCommandsTest, PooledAndColumnStatisticsAgreeWithExactValues) {
  // Each pool as one column: the pooled command and the column command show
  // the same statistics, within 1e-12 of the exact ones.
  wb_.DecimalPlaces = 15;
  for (const statistics_exact::Case& c : statistics_exact::kCases) {
    SCOPED_TRACE(c.what);
    const int n = static_cast<int>(c.cells.size());
    doc_.Clear();
    Texts column;
    // Each text becomes a row of its own, which makes the pool a single column, and both commands
    // then work on the same values.
    for (const char* cell : c.cells) column.push_back({cell});
    PutSelected(1, 1, column);
    // Maps the item numbers to their exact values. The count, median, mode and geometric mean are
    // not in the list and are not compared in this test.
    const std::pair<int, long double> items[] = {
        {kStatSum, c.sum},
        {kStatMean, c.mean},
        {kStatWeightedMean, c.weighted_mean},
        {kStatHarmonicMean, c.harmonic},
        {kStatMeanDeviation, c.mean_deviation},
        {kStatRange, c.range},
        {kStatWeightedDeviation, c.weighted_deviation},
        {kStatVariance, c.variance},
        {kStatStdDev, c.sd},
        {kStatStdError, c.se},
        {kStatVariation, c.variation},
        {kStatSkewness, c.skewness},
        {kStatKurtosis, c.kurtosis},
    };
    // Both reports are copied, since the second run changes which report is current.
    const ResultReport pooled = RunReport("TJFX1");
    const ResultReport columns = RunReport("TJFX14");
    for (const auto& [item, exact] : items) {
      // The pooled report has item 1 in row 3. The column report lists the n data rows first, so
      // there the same item is n + 1 rows further down.
      const std::string shown = pooled.Cell(2, item + 2);
      // A skewness of 0 is exact only to the scale of the cubes it sums.
      const long double tol = exact != 0 ? 1e-12L * std::fabs(exact) : 1e-15L;
      EXPECT_NEAR(static_cast<double>(Shown(shown)), static_cast<double>(exact), static_cast<double>(tol))
          << kStatLabels[item] << ": " << shown;
      // The texts are compared, not the numbers, so the two commands have to agree in every digit
      // shown.
      EXPECT_EQ(shown, columns.Cell(2, 3 + n + item)) << kStatLabels[item];
    }
  }
}

TEST_F(StatisticsCommandsTest, PooledAndColumnStatisticsOfValuesNearTenMillion) {
  // 10000000.2, then 500 pairs 10000000.1 and 10000000.3: the standard
  // deviation is 0.1, to the digits 64-bit mantissas hold of the tenths.
  Texts column = {{"10000000.2"}};
  // The single value is the mean, and the other 1000 lie 0.1 away from it: the squares sum to 10,
  // and 10 / 1000 = 0.01 is the variance.
  for (int i = 0; i < 500; ++i) {
    column.push_back({"10000000.1"});
    column.push_back({"10000000.3"});
  }
  // The grid has to be enlarged first so that the 1001 values fit in one column.
  doc_.Resize(4, 1010);
  PutSelected(1, 1, column);
  wb_.DecimalPlaces = 15;
  const ResultReport pooled = RunReport("TJFX1");
  const ResultReport columns = RunReport("TJFX14");
  EXPECT_NEAR(static_cast<double>(Shown(pooled.Cell(2, kStatStdDev + 2))), 0.1, 1e-12);
  EXPECT_EQ(pooled.Cell(2, kStatMean + 2), "10000000.2");
  for (int item = 1; item <= kStatItems; ++item) {
    // Both 10000000.1 and 10000000.3 occur 500 times, and the two commands settle such a tie
    // differently.
    if (item == kStatMode) continue;  // the smallest of the most frequent values, or the largest
    EXPECT_EQ(pooled.Cell(2, item + 2), columns.Cell(2, 3 + 1001 + item)) << kStatLabels[item];
  }
}

TEST_F(StatisticsCommandsTest, StandardScoresReport) {
  PutSelected(1, 1, {{"1.5", "-2", "4"}, {"", "3.25", "1"}});  // the empty cell counts as 0
  // All six cells share one mean and one deviation: 7.75 / 6 = 1.2917, and the first score is (1.5
  // - 1.2917) / 2.1818 = 0.0955.
  const ResultReport& r = RunReport("TJFX2");
  EXPECT_EQ(13, r.RowCount());
  EXPECT_EQ(6, r.ColCount());
  // z-scores: scipy.stats.zscore(ddof=1) over the whole block.
  ExpectCells(r, {{1, 1, "数据标准化"}, {1, 2, "变量"},        {2, 2, "X1"},      {4, 2, "X3"},
                  {2, 3, "1.5"},        {3, 3, "-2"},          {2, 4, "0"},       {4, 4, "1"},
                  {1, 4, ""},           {1, 6, "算术平均数 "}, {2, 6, "1.2917"},  {1, 7, "标准差 "},
                  {2, 7, "2.1818"},     {1, 8, "标准化数据 "}, {2, 9, "X1"},      {4, 9, "X3"},
                  {2, 10, "0.0955"},    {3, 10, "-1.5087"},    {4, 10, "1.2413"}, {2, 11, "-0.592"},
                  {3, 11, "0.8976"},    {4, 11, "-0.1337"}});

  doc_.Clear();
  PutSelected(1, 1, {{"3", "3"}, {"3", "3"}});
  const ResultReport& same = RunReport("TJFX2");
  // With equal values the deviation is 0, and the scores are shown as 0 instead of a division by
  // it.
  ExpectCells(same, {{2, 7, "0"}, {2, 10, "0"}, {3, 11, "0"}});
}

TEST_F(StatisticsCommandsTest, GroupedFrequencyReport) {
  PutSelected(1, 1, {{"3", "0", "4", "1", "2"}});
  // The texts are the caption, the prompt, the default and the answer. The range 0 to 4 in 4
  // groups gives a width of 1.
  ui_.ExpectInput("输入组数    ", "输入整数         ", "1", "4");
  const ResultReport& r = RunReport("TJFX3");
  EXPECT_EQ(10, r.RowCount());
  EXPECT_EQ(8, r.ColCount());
  // A value on a bound belongs to the lower group: 0 and 1 both fall in 0-1, which has 2. Column 5
  // numbers the groups from 0, so FX sums to 0*2 + 1 + 2 + 3 = 6 and FXX to 14. The grouped mean
  // is the first centre plus the width times 6 / 5, or 0.5 + 1.2 = 1.7. The last row is computed
  // from the values themselves, with mean 2.
  ExpectCells(r, {{1, 1, "分组统计"}, {2, 2, "组界Fi"},
                  {3, 2, "频数Ui"},   {4, 2, "中心值"},
                  {5, 2, "Xi"},       {6, 2, "FX"},
                  {7, 2, "FXX"},      {2, 3, "0-1"},
                  {3, 3, "2"},        {4, 3, "0.5"},
                  {5, 3, "0"},        {2, 4, "1-2"},
                  {3, 4, "1"},        {2, 6, "3-4"},
                  {3, 6, "1"},        {4, 6, "3.5"},
                  {5, 6, "3"},        {6, 6, "3"},
                  {7, 6, "9"},        {2, 7, "合计"},
                  {3, 7, "5"},        {6, 7, "6"},
                  {7, 7, "14"},       {2, 8, "平均值："},
                  {3, 8, "1.7"},      {5, 8, "标准差："},
                  {6, 8, "1.1662"},   {2, 9, "代数平均值："},
                  {3, 9, "2"},        {5, 9, "代数标准差："},
                  {6, 9, "1.5811"}});
  EXPECT_EQ("分组统计", wb_.Status().Text(1));
}

TEST_F(StatisticsCommandsTest, GroupCountAnswers) {
  PutSelected(1, 1, {{"1", "2", "3"}, {"4", "5", "6"}});
  // Counts below 1, an empty answer and a cancel all give one group. A count above the number of
  // values is cut to it, here 9 to 6, with a message, and the report still follows.
  const struct {
    std::optional<std::string> answer;
    int groups;
    bool too_many;
  } cases[] = {
      {"2", 2, false},  {"", 1, false},           {"0", 1, false},
      {"-3", 1, false}, {std::nullopt, 1, false},  // cancel gives the default
      {"9", 6, true},   {" 3 ", 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer.value_or("(cancel)"));
    ui_.ExpectInput("输入组数    ", "输入整数         ", "1", c.answer);
    if (c.too_many) ui_.ExpectMessage(std::string(kGroupCountTooLargeMessage), "Numora");
    const ResultReport& r = RunReport("TJFX3");
    // Three rows stand above the groups, then come the total and two rows of means and deviations.
    // The total always has to be 6, so no value is lost whatever the count.
    EXPECT_EQ(c.groups + 6, r.RowCount());
    EXPECT_EQ("6", r.Cell(3, c.groups + 3));
  }

  ui_.ExpectInput("输入组数    ", "输入整数         ", "1", "2.5");
  ui_.ExpectError(InvalidIntegerMessage("2.5"));
  // An answer that is no integer ends the command with an error, and the number of reports shown
  // must stay as it was.
  const int shown = wb_.ResultReportsShown();
  EXPECT_FALSE(wb_.Run("TJFX3"));
  EXPECT_EQ(shown, wb_.ResultReportsShown());
  ui_.Verify();
}

TEST_F(StatisticsCommandsTest, LargestValueStaysInTheLastGroup) {
  // 0.1 + 7 * ((16 - 0.1) / 7) rounds to 15.999999999999998, below 16.
  PutSelected(1, 1, {{"0.1", "3", "8", "16", "5", "5", "5"}});
  ui_.ExpectInput("输入组数    ", "输入整数         ", "1", "7");
  const ResultReport& r = RunReport("TJFX3");
  // The width is 15.9 / 7 = 2.2714, so the three 5s fall in group 3 (4.6429 to 6.9143) and the 8
  // in group 4. Groups 5 and 6 stay empty and are still listed.
  const char* counts[] = {"1", "1", "3", "1", "0", "0", "1"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(counts[i], r.Cell(3, i + 3)) << "group " << i + 1;
  EXPECT_EQ("13.7286-16", r.Cell(2, 9));
  EXPECT_EQ("7", r.Cell(3, 10));
}

TEST_F(StatisticsCommandsTest, CrossProductSumsReport) {
  // numpy: X.T @ X
  PutSelected(3, 2, {{"1", "2", "-1"}, {"0.5", "3", "2"}, {"4", "-2", "1.5"}, {"2", "1", "0"}});
  const ResultReport& r = RunReport("TJFX5");
  EXPECT_EQ(7, r.RowCount());
  EXPECT_EQ(5, r.ColCount());
  // The sums are taken over the raw values, without subtracting means: X1 with itself is 1 + 0.25
  // + 16 + 4 = 21.25, and X1 with X2 is 2 + 1.5 - 8 + 2 = -2.5. The table is symmetric.
  ExpectCells(r, {{1, 1, "乘积和"},
                  {1, 2, "变量"},
                  {2, 2, "X1"},
                  {4, 2, "X3"},
                  {1, 3, "X1"},
                  {1, 5, "X3"},
                  {2, 3, "21.25"},
                  {3, 3, "-2.5"},
                  {4, 3, "6"},
                  {2, 4, "-2.5"},
                  {3, 4, "18"},
                  {4, 4, "1"},
                  {2, 5, "6"},
                  {3, 5, "1"},
                  {4, 5, "7.25"}});
}

TEST_F(StatisticsCommandsTest, ModesBySortingReport) {
  // Three columns: four listing columns, two pairs a row; seven distinct values.
  PutSelected(1, 1, {{"5", "1", "3"}, {"6", "2", "1"}, {"4", "1E38", "1e38"}});
  const ResultReport& r = RunReport("TJFX10");
  // Seven distinct values, two pairs to a row, need four rows, 6 to 9, and the last one is half
  // empty. 1 and 1E38 both occur twice and the smaller is the mode. 1E38 and 1e38 are one value,
  // since numbers are compared and not texts.
  EXPECT_EQ(10, r.RowCount());
  EXPECT_EQ(5, r.ColCount());
  ExpectCells(r, {{1, 1, "众数是："},
                  {2, 1, "1"},
                  {1, 2, "众数的个数为："},
                  {2, 2, "2"},
                  {1, 3, "不同的数据个数为："},
                  {2, 3, "7"},
                  {1, 4, " 排序结果："},
                  {1, 5, "数据"},
                  {2, 5, "相同个数"},
                  {3, 5, "数据"},
                  {4, 5, "相同个数"},
                  {1, 6, "1"},
                  {2, 6, "2"},
                  {3, 6, "2"},
                  {4, 6, "1"},
                  {1, 8, "5"},
                  {3, 8, "6"},
                  {1, 9, "1E38"},
                  {2, 9, "2"},
                  {3, 9, ""}});
  EXPECT_EQ("众数(排序法）", wb_.Status().Text(1));

  // A smallest value of 1e38 is counted like any other.
  doc_.Clear();
  PutSelected(1, 1, {{"1e38", "1e38"}});
  const ResultReport& big = RunReport("TJFX10");
  ExpectCells(big, {{2, 1, "1E38"}, {2, 2, "2"}, {2, 3, "1"}, {1, 6, "1E38"}, {2, 6, "2"}});
}

TEST_F(StatisticsCommandsTest, RowAndColumnStatisticsReports) {
  PutSelected(1, 1, {{"1", "3"}, {"2", "6"}});

  // The data sit in the upper left corner, the statistics of each row to their right in columns 4
  // to 20 and those of each column below in rows 6 to 22.
  const ResultReport& both = RunReport("TJFX15");
  EXPECT_EQ(24, both.RowCount());
  EXPECT_EQ(22, both.ColCount());
  ExpectCells(both, {{1, 1, "矩阵双向计算"},
                     {1, 3, "矩阵系数:"},
                     {2, 3, "X1"},
                     {3, 3, "X2"},
                     {4, 3, "样本总数"},
                     {20, 3, "峰态"},
                     {1, 6, "样本总数"},
                     {1, 22, "峰态"},
                     {2, 4, "1"},
                     {3, 5, "6"},
                     // row 1 {1, 3}: n, sum, mean, median, mode (largest first)
                     {4, 4, "2"},
                     {5, 4, "4"},
                     {6, 4, "2"},
                     {7, 4, "2"},
                     {8, 4, "3"},
                     // column 2 {3, 6}: n, sum, mode, range, variance
                     {3, 6, "2"},
                     {3, 7, "9"},
                     {3, 10, "6"},
                     {3, 15, "3"},
                     {3, 17, "4.5"}});
  // The corner where the row statistics and the column statistics cross belongs to neither and is
  // filled with 0.
  for (int row = 6; row <= 22; ++row)
    for (int col = 4; col <= 20; ++col) ASSERT_EQ("0", both.Cell(col, row)) << col << "," << row;

  const ResultReport& rows = RunReport("TJFX13");
  EXPECT_EQ(7, rows.RowCount());
  EXPECT_EQ(22, rows.ColCount());
  ExpectCells(rows,
              {{1, 1, "矩阵行计算"}, {4, 3, "样本总数"}, {1, 4, ""}, {8, 5, "6"}, {20, 5, "0"}, {2, 6, ""}});

  doc_.Clear();
  PutSelected(1, 1, {{"5", "7.5", "-2"}});  // one value per column
  const ResultReport& cols = RunReport("TJFX14");
  EXPECT_EQ(23, cols.RowCount());
  EXPECT_EQ(6, cols.ColCount());
  ExpectCells(cols, {{1, 1, "矩阵列计算"},
                     {1, 3, "矩阵系数:"},
                     {4, 3, "X3"},
                     {5, 3, ""},
                     {1, 5, "样本总数"},
                     {1, 21, "峰态"}});
  // With one value, the sum and the six averages after it are the value itself. The measures of
  // spread and shape, items 9 to 17, are 0, although the variance would divide by n - 1 = 0.
  const char* column2[] = {"1", "7.5", "7.5", "7.5", "7.5", "7.5", "7.5", "7.5", "0",
                           "0", "0",   "0",   "0",   "0",   "0",   "0",   "0"};
  for (int item = 1; item <= 17; ++item) EXPECT_EQ(column2[item - 1], cols.Cell(3, 4 + item)) << item;
}

TEST_F(StatisticsCommandsTest, SamplingReport) {
  ScriptedRandom rng;
  // The source lives on this function's stack, so the previous one has to be put back before the
  // test ends. The checks in between are EXPECT and not ASSERT, because a failed ASSERT would
  // return without reaching that line.
  RandomSource* previous = SetRng(&rng);
  PutSelected(1, 1, {{"10", "20", "30"}, {"40", "50", "60"}});

  // The answers are positions in the block counted row by row from 0: 5 is 60, 0 is 10 and 2 is
  // 30. The samples are laid out three to a row, as wide as the selection.
  rng.answers = {5, 0, 2, 2};
  ui_.ExpectInput("数据抽样     ", "输入整数     ", "100", "4");
  const ResultReport& r = RunReport("TJFX16");
  EXPECT_EQ(4, r.RowCount());
  EXPECT_EQ(5, r.ColCount());
  ExpectCells(r, {{1, 1, "抽样结果是："},
                  {2, 1, ""},
                  {1, 2, "60"},
                  {2, 2, "10"},
                  {3, 2, "30"},
                  {1, 3, "30"},
                  {2, 3, ""}});
  // Each draw is made from all 6 values, so a value can come twice, as 30 does.
  EXPECT_EQ((std::vector<std::int32_t>{6, 6, 6, 6}), rng.asked);
  EXPECT_EQ("数据抽样", wb_.Status().Text(1));

  ui_.ExpectInput("数据抽样     ", "输入整数     ", "100", "0");
  const ResultReport& none = RunReport("TJFX16");
  EXPECT_EQ(3, none.RowCount());
  // For 0 samples the title is the only text in the whole report.
  EXPECT_EQ(std::vector<std::string>(1, "抽样结果是："), [&] {
    std::vector<std::string> texts;
    for (int row = 0; row < none.RowCount(); ++row)
      for (const std::string& t : none.RowTexts(row))
        if (!t.empty()) texts.push_back(t);
    return texts;
  }());

  // The four scripted answers are used up, so these draws all give 0; only their number matters.
  // The list of requests was cleared to count them alone.
  rng.asked.clear();
  ui_.ExpectInput("数据抽样     ", "输入整数     ", "100", std::nullopt);  // cancel: the default 100
  EXPECT_EQ(100 / 3 + 3, RunReport("TJFX16").RowCount());
  EXPECT_EQ(100u, rng.asked.size());

  SetRng(previous);
}

TEST_F(StatisticsCommandsTest, SampleCountsThatAreRefusedOrCut) {
  PutSelected(1, 1, {{"1", "2"}});
  // An empty and a negative count are answered with a message and the command still returns true,
  // while a text that is no integer is an error and returns false. None of the three may show a
  // report.
  const int shown = wb_.ResultReportsShown();
  wb_.Status().Set(3, "earlier");

  ui_.ExpectInput("数据抽样     ", "输入整数     ", "100", "");
  ui_.ExpectMessage(std::string(kEmptySampleCountMessage), "Numora");
  EXPECT_TRUE(wb_.Run("TJFX16"));
  ui_.ExpectInput("数据抽样     ", "输入整数     ", "100", "-1");
  ui_.ExpectMessage(std::string(kNegativeSampleCountMessage), "Numora");
  EXPECT_TRUE(wb_.Run("TJFX16"));
  ui_.ExpectInput("数据抽样     ", "输入整数     ", "100", "x");
  ui_.ExpectError(InvalidIntegerMessage("x"));
  EXPECT_FALSE(wb_.Run("TJFX16"));
  ui_.Verify();
  EXPECT_EQ(shown, wb_.ResultReportsShown());
  EXPECT_EQ("earlier", wb_.Status().Text(3));  // refused before the status starts

  // The largest 32-bit integer can still be read as a number, so it gets past the parsing and is
  // cut to the maximum with a message.
  ui_.ExpectInput("数据抽样     ", "输入整数     ", "100", "2147483647");
  ui_.ExpectMessage(std::string(kSampleCountCappedMessage), "Numora");
  const ResultReport& r = RunReport("TJFX16");
  EXPECT_EQ(kMaxSampleCount / 2 + 3, r.RowCount());
  // The samples start in row 2 with two to a row, so this is the place of the last one and shows
  // that the report is filled to its end.
  EXPECT_NE("", r.Cell(2, kMaxSampleCount / 2 + 1));
}

TEST_F(StatisticsCommandsTest, MergedValuesReport) {
  PutSelected(1, 1, {{"3", "1"}, {"3", "2"}, {"1", "3"}});
  const ResultReport& r = RunReport("TJFX21");
  EXPECT_EQ(6, r.RowCount());
  // The values are read row by row and the first of each is kept in order of appearance, not
  // sorted: 3, 1, 3, 2, 1, 3 becomes 3, 1, 2, laid out two to a row like the selection.
  ExpectCells(r, {{1, 1, "原来数据个数为："},
                  {2, 1, "6"},
                  {3, 1, "并后数据个数为："},
                  {4, 1, "3"},
                  {1, 2, "并后数据为："},
                  {1, 3, "3"},
                  {2, 3, "1"},
                  {1, 4, "2"},
                  {2, 4, ""}});

  // One column: row 1 still holds all four texts.
  doc_.Clear();
  PutSelected(1, 1, {{"0.5"}, {"0.5"}});
  const ResultReport& one = RunReport("TJFX21");
  EXPECT_EQ(5, one.ColCount());
  ExpectCells(one, {{2, 1, "2"}, {3, 1, "并后数据个数为："}, {4, 1, "1"}, {1, 3, "0.5"}});
}

TEST_F(StatisticsCommandsTest, EveryCommandRefusesASingleCellAndTextsThatAreNotNumbers) {
  const char* items[] = {"TJFX1",  "TJFX2",  "TJFX3",  "TJFX5",  "TJFX10",
                         "TJFX13", "TJFX14", "TJFX15", "TJFX16", "TJFX21"};
  for (const char* item : items) {
    SCOPED_TRACE(item);
    doc_.Clear();
    // A single cell does not count as a selection: the command shows a message and still returns
    // true.
    PutSelected(2, 2, {{"7"}});
    ui_.ExpectMessage(std::string(kNoSelectionMessage), "Numora");
    EXPECT_TRUE(wb_.Run(item));
    ui_.Verify();

    PutSelected(2, 2, {{"7", "abc"}});
    // The status text must survive the error, so the block has to be read before the status is
    // set. No input box is scripted either, so the commands that ask for a number have to fail
    // before they ask.
    wb_.Status().Set(1, "before");
    ui_.ExpectError(InvalidFloatMessage("abc"));
    EXPECT_FALSE(wb_.Run(item));
    ui_.Verify();
    EXPECT_EQ("before", wb_.Status().Text(1));
    EXPECT_EQ("abc", doc_.Cell(3, 2));
  }
  EXPECT_TRUE(ui_.Reports().empty());
}

}  // namespace
}  // namespace numora
