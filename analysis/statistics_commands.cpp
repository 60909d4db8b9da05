/*
 * Handlers that share one course: obtain a selection of several cells, read it as a matrix or as
 * one flat pool, compute, and lay the result out in a report that is then shown. A missing
 * selection ends a handler before anything is read. Pools and matrices are indexed from 1, while
 * the vectors returned by the counting and grouping routines start at 0, which is why the layout
 * loops differ. Dialogs come before BeginComputing, and the report is built after EndComputing.
 * Report cells are addressed column first, but a report is sized rows first.
 */
#include "analysis/statistics_commands.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "analysis/numeric/descriptive_stats.h"
#include "analysis/numeric/distinct_values.h"
#include "analysis/numeric/grouped_frequency.h"
#include "analysis/numeric/sampling.h"
#include "analysis/numeric/standard_scores.h"
#include "analysis/process_random.h"
#include "core/command_registry.h"
#include "core/workbench.h"
#include "platform/number_text.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

std::string IntText(long long value) { return std::to_string(value); }

// "X1".."Xc" in one row from column `first_col` on.
void WriteVariableNames(ResultReport& r, int first_col, int row, int count) {
  for (int j = 1; j <= count; ++j) r.Set(first_col + j - 1, row, "X" + IntText(j));
}

// Labels of the pooled statistics, rows 3..19.
constexpr const char* kPooledLabels[kStatItems] = {
    "样本总数：",   "样本总和：",   "平均数：",   "中位数：", "众数：",    "加权平均数：",
    "调和平均数：", "几何平均数：", "平均差：",   "极差:",    "平均偏差:", "方差：",
    "标准差：",     "标准误差：",   "变异系数：", "斜差：",   "峰态：",
};

}  // namespace

void TJFX1Click(Workbench& wb) {
  const std::optional<Block> block = wb.SelectSeveralCells();
  if (!block) return;
  const std::int32_t n = block->Rows() * block->Cols();
  arraydd pool = wb.ReadPoolExt(*block);
  wb.BeginComputing("TJFX1");
  const StatisticsVector s = PooledStatistics(n, pool);
  wb.EndComputing();

  ResultReport& r = wb.NewResultReport(20, 3, "基本参数计算");
  // Statistics are numbered from 1 and labels from 0, and two heading rows come first: item 1
  // lands in row 3 with kPooledLabels[0].
  for (int item = 1; item <= kStatItems; ++item) {
    r.Set(1, item + 2, kPooledLabels[item - 1]);
    r.SetValue(2, item + 2, s[item]);
  }
  wb.ShowResultReport();
}

void TJFX2Click(Workbench& wb) {
  const std::optional<Block> block = wb.SelectSeveralCells();
  if (!block) return;
  const int rows = block->Rows(), cols = block->Cols();
  const arrays x = wb.ReadMatrix(*block);
  wb.BeginComputing("TJFX2");
  const StandardScores z = ComputeStandardScores(rows, cols, x);
  wb.EndComputing();

  // With 3 data rows the block fills rows 3 to 5, the mean and deviation rows 7 and 8, the heading
  // row 9, the names row 10 and the scores rows 11 to 13, within the 15 rows requested.
  ResultReport& r = wb.NewResultReport(2 * rows + 9, cols + 3, "数据标准化");
  r.Set(1, 2, "变量");
  WriteVariableNames(r, 2, 2, cols);
  r.SetMatrix(2, 3, x, rows, cols);
  r.Set(1, rows + 4, "算术平均数 ");
  r.SetValue(2, rows + 4, z.mean);
  r.Set(1, rows + 5, "标准差 ");
  r.SetValue(2, rows + 5, z.sd);
  r.Set(1, rows + 6, "标准化数据 ");
  WriteVariableNames(r, 2, rows + 7, cols);
  r.SetMatrix(2, rows + 8, z.z, rows, cols);
  wb.ShowResultReport();
}

void TJFX3Click(Workbench& wb) {
  const std::optional<Block> block = wb.SelectSeveralCells();
  if (!block) return;
  const std::int32_t n = block->Rows() * block->Cols();
  arrayd pool = wb.ReadPool(*block);
  QuickSortDoubles(1, n, pool, ProcessRandom());

  const std::string answer = Ui().InputBoxOrDefault("输入组数    ", "输入整数         ", "1", wb.Owner());
  // An empty answer counts as 0 and is then raised to one group, as zero and negative numbers are;
  // only text that is not empty goes to StrToInt.
  std::int32_t k = answer.empty() ? 0 : StrToInt(answer);
  if (k < 1) k = 1;
  if (k > n) {
    k = n;
    Ui().ShowMessage(kGroupCountTooLargeMessage);
  }
  wb.BeginComputing("TJFX3");
  const GroupedFrequency t = GroupFrequencies(n, pool, k);
  wb.EndComputing();

  // For k = 5 the groups take rows 3 to 7, the totals row 8 and the two lines of means and
  // deviations rows 9 and 10, which fits the 11 rows requested.
  ResultReport& r = wb.NewResultReport(k + 6, 8, "分组统计");
  const char* headers[] = {"组界Fi", "频数Ui", "中心值", "Xi", "FX", "FXX"};
  for (int h = 0; h < 6; ++h) r.Set(h + 2, 2, headers[h]);
  for (int i = 1; i <= k; ++i) {
    const FrequencyGroup& g = t.groups[i - 1];
    const int row = i + 2;
    r.Set(2, row, wb.Format(g.lower) + "-" + wb.Format(g.upper));
    r.Set(3, row, IntText(g.count));
    r.SetValue(4, row, g.centre);
    r.SetValue(5, row, g.x);
    r.SetValue(6, row, g.fx);
    r.SetValue(7, row, g.fxx);
  }
  r.Set(2, k + 3, "合计");
  r.Set(3, k + 3, IntText(n));
  r.SetValue(6, k + 3, t.sum_fx);
  r.SetValue(7, k + 3, t.sum_fxx);
  r.Set(2, k + 4, "平均值：");
  r.SetValue(3, k + 4, t.grouped_mean);
  r.Set(5, k + 4, "标准差：");
  r.SetValue(6, k + 4, t.grouped_sd);
  r.Set(2, k + 5, "代数平均值：");
  r.SetValue(3, k + 5, t.mean);
  r.Set(5, k + 5, "代数标准差：");
  r.SetValue(6, k + 5, t.sd);
  wb.ShowResultReport();
}

void TJFX5Click(Workbench& wb) {
  const std::optional<Block> block = wb.SelectSeveralCells();
  if (!block) return;
  const int rows = block->Rows(), cols = block->Cols();
  const arrayss x = wb.ReadMatrixExt(*block);
  wb.BeginComputing("TJFX5");
  // Each column is copied into a vector of its own, with element 0 unused, because the dot product
  // takes two vectors while x is indexed by row and column.
  std::vector<arraydd> column(cols + 1, arraydd(rows + 1, 0.0L));
  for (int j = 1; j <= cols; ++j)
    for (int i = 1; i <= rows; ++i) column[j][i] = x[i][j];
  arrayss p(cols + 1, cols + 1);
  for (int i = 1; i <= cols; ++i)
    for (int j = 1; j <= cols; ++j) p[i][j] = VectorDotProduct(rows, column[i], column[j]);
  wb.EndComputing();

  ResultReport& r = wb.NewResultReport(cols + 4, cols + 2, "乘积和");
  r.Set(1, 2, "变量");
  WriteVariableNames(r, 2, 2, cols);
  for (int i = 1; i <= cols; ++i) r.Set(1, i + 2, "X" + IntText(i));
  r.SetMatrix(2, 3, p, cols, cols);
  wb.ShowResultReport();
}

void TJFX10Click(Workbench& wb) {
  const std::optional<Block> block = wb.SelectSeveralCells();
  if (!block) return;
  const int cols = block->Cols();
  const std::int32_t n = block->Rows() * cols;
  arrayd pool = wb.ReadPool(*block);
  wb.BeginComputing("TJFX10");
  // CountSortedValues takes a sorted pool, so the sort has to run before it.
  QuickSortDoubles(1, n, pool, ProcessRandom());
  const SortedCounts counts = CountSortedValues(n, pool);
  wb.EndComputing();

  const int k = static_cast<int>(counts.values.size());
  const int g = cols % 2 != 0 ? cols + 1 : cols;  // an even number of listing columns
  // Each distinct value takes two columns, itself and its count. One selected column gives g = 2,
  // so pairs is at least 1 and can serve as a divisor.
  const int pairs = g / 2;
  // For 3 selected columns and 5 distinct values, g is 4 and pairs is 2: the listing fills rows 6,
  // 7 and 8, while listing_rows is 2 and the report has 9 rows. The product is formed in 64 bits
  // so that doubling k cannot overflow.
  const int listing_rows = static_cast<int>(2LL * k / g);

  // The title cell holds "众数是：" and the mode takes the date's place.
  ResultReport& r = wb.NewResultReport(listing_rows + 7, g + 1, "众数是：");
  r.SetGeneral(2, 1, counts.mode);
  r.Set(1, 2, "众数的个数为：");
  r.Set(2, 2, IntText(counts.mode_count));
  r.Set(1, 3, "不同的数据个数为：");
  r.Set(2, 3, IntText(k));
  r.Set(1, 4, " 排序结果：");
  for (int col = 1; col <= g; ++col) r.Set(col, 5, col % 2 != 0 ? "数据" : "相同个数");
  for (int idx = 0; idx < k; ++idx) {
    const int row = 6 + idx / pairs, p = idx % pairs + 1;
    r.SetGeneral(2 * p - 1, row, counts.values[idx].value);
    r.Set(2 * p, row, IntText(counts.values[idx].count));
  }
  wb.ShowResultReport();
}

namespace {

// Shared by the row, column and two-way commands: the flags choose whether statistics are appended
// as kStatItems columns to the right of the data, as kStatItems rows below it, or both.
void MatrixStatisticsCommand(Workbench& wb, std::string_view item, std::string_view title, bool per_row,
                             bool per_column) {
  const std::optional<Block> block = wb.SelectSeveralCells();
  if (!block) return;
  const int rows = block->Rows(), cols = block->Cols();
  const arrayss x = wb.ReadMatrixExt(*block);
  wb.BeginComputing(item);
  const arrayss result = RowColumnStatistics(x, rows, cols, per_row, per_column);
  wb.EndComputing();

  // The 22 added rows are three above the data, 17 statistics and two spare. With 10 data rows,
  // the statistics take rows 14 to 30 of 32.
  const int report_rows = per_column ? rows + 22 : rows + 5;
  const int report_cols = per_row ? cols + 20 : cols + 3;
  ResultReport& r = wb.NewResultReport(report_rows, report_cols, title);
  r.Set(1, 3, "矩阵系数:");
  WriteVariableNames(r, 2, 3, cols);
  if (per_row)
    for (int item = 1; item <= kStatItems; ++item) r.Set(cols + 1 + item, 3, kStatLabels[item]);
  if (per_column)
    for (int item = 1; item <= kStatItems; ++item) r.Set(1, rows + 3 + item, kStatLabels[item]);
  // The result already contains the data followed by the statistics, so one SetMatrix writes both,
  // and the labels above have to match its offsets.
  r.SetMatrix(2, 4, result, per_column ? rows + kStatItems : rows, per_row ? cols + kStatItems : cols);
  wb.ShowResultReport();
}

}  // namespace

void TJFX13Click(Workbench& wb) { MatrixStatisticsCommand(wb, "TJFX13", "矩阵行计算", true, false); }
void TJFX14Click(Workbench& wb) { MatrixStatisticsCommand(wb, "TJFX14", "矩阵列计算", false, true); }
void TJFX15Click(Workbench& wb) { MatrixStatisticsCommand(wb, "TJFX15", "矩阵双向计算", true, true); }

void TJFX16Click(Workbench& wb) {
  const std::optional<Block> block = wb.SelectSeveralCells();
  if (!block) return;
  const int cols = block->Cols();
  const std::int32_t n = block->Rows() * cols;
  const arrayd pool = wb.ReadPool(*block);

  const std::string answer = Ui().InputBoxOrDefault("数据抽样     ", "输入整数     ", "100", wb.Owner());
  if (answer.empty()) {
    Ui().ShowMessage(kEmptySampleCountMessage);
    return;
  }
  std::int32_t m = StrToInt(answer);
  // The sample and its report are sized from the count: a negative one has
  // no meaning and a huge one would not fit.
  if (m < 0) {
    Ui().ShowMessage(kNegativeSampleCountMessage);
    return;
  }
  if (m > kMaxSampleCount) {
    Ui().ShowMessage(kSampleCountCappedMessage);
    m = kMaxSampleCount;
  }
  wb.BeginComputing("TJFX16");
  const arrayd sample = DrawSample(n, pool, m, ProcessRandom());
  wb.EndComputing();

  // With 100 draws and 3 columns the last value goes to row 2 + 99 / 3 = 35 of 36. A count of 0
  // passes the checks and leaves the sample area empty.
  ResultReport& r = wb.NewResultReport(m / cols + 3, cols + 2, "抽样结果是：");
  r.Set(2, 1, "");  // no date in this report
  for (std::int32_t i = 1; i <= m; ++i) r.SetGeneral((i - 1) % cols + 1, 2 + (i - 1) / cols, sample[i]);
  wb.ShowResultReport();
}

void TJFX21Click(Workbench& wb) {
  const std::optional<Block> block = wb.SelectSeveralCells();
  if (!block) return;
  const int cols = block->Cols();
  const std::int32_t n = block->Rows() * cols;
  const arrayd pool = wb.ReadPool(*block);
  wb.BeginComputing("TJFX21");
  const std::vector<ValueCount> merged = MergeEqualValues(n, pool);
  wb.EndComputing();

  const int k = static_cast<int>(merged.size());
  // Row 1 runs to column 4 ("并后数据个数为：" and k): the grid is at least
  // that wide even for a block of one or two columns.
  ResultReport& r = wb.NewResultReport(k / cols + 5, std::max(cols + 2, 5), "原来数据个数为：");
  r.Set(2, 1, IntText(n));
  r.Set(3, 1, "并后数据个数为：");
  r.Set(4, 1, IntText(k));
  r.Set(1, 2, "并后数据为：");
  // Seven merged values over three columns fill rows 3 and 4 and one cell of row 5; the grid then
  // has 7 / 3 + 5 = 7 rows.
  for (int idx = 0; idx < k; ++idx) r.SetGeneral(idx % cols + 1, 3 + idx / cols, merged[idx].value);
  wb.ShowResultReport();
}

CommandTable StatisticsCommands() {
  return {
      {"TJFX1", TJFX1Click},   {"TJFX2", TJFX2Click},   {"TJFX3", TJFX3Click},   {"TJFX5", TJFX5Click},
      {"TJFX10", TJFX10Click}, {"TJFX13", TJFX13Click}, {"TJFX14", TJFX14Click}, {"TJFX15", TJFX15Click},
      {"TJFX16", TJFX16Click}, {"TJFX21", TJFX21Click},
  };
}

}  // namespace numora
