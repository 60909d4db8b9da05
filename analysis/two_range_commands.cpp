/*
 * Carries out operations on two blocks selected one after the other. Arm stores the first block's
 * corners and the operation's mode in the workbench and installs CompleteTwoRangeOperation as the
 * callback; that function rebuilds the first block, takes the second from the mouse corners and
 * dispatches on the mode. SecondBlockFits is the gate in between, and the operations rely on the
 * shapes it admits. An operation reads its blocks, computes and fills a new report, except that a
 * division without a solution ends in a message.
 */
#include "analysis/two_range_commands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/numeric/distinct_values.h"
#include "analysis/numeric/matrix_decompositions.h"
#include "analysis/numeric/matrix_kernels.h"
#include "analysis/numeric/two_range_kernels.h"
#include "core/command_registry.h"
#include "core/workbench.h"
#include "platform/grid_document.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

std::string Integer(long long n) { return std::to_string(n); }

// Values written as general text `width` per row from column 2, starting at
// `row`. Returns the last row that received a value (row - 1 when none did).
int SetGeneralRows(ResultReport& r, int row, int width, const double* values, int count) {
  int last = row - 1;
  for (int k = 0; k < count; ++k) {
    last = row + k / width;
    r.SetGeneral(2 + k % width, last, values[k]);
  }
  return last;
}

// Rebuilds the first selection from the corners that Arm stored, so it is meaningful only after an
// Arm that was not refused.
Block FirstBlock(const Workbench& wb) {
  return {wb.OperandRow1, wb.OperandCol1, wb.OperandRow2, wb.OperandCol2};
}

// The arming step shared by the eight commands.
void Arm(Workbench& wb, int mode, std::string_view refusal) {
  const Block b = wb.SelectBlock();
  if (b.IsSingleCell()) {
    Ui().ShowMessage(refusal);
    return;
  }
  // From here on the pending state is replaced; a refused single cell returns above, before Arm
  // has overwritten the mode or corners of an operation armed earlier.
  wb.PendingSelectionMode = mode;
  wb.OperandRow1 = wb.SelRow1;
  wb.OperandCol1 = wb.SelCol1;
  wb.OperandRow2 = wb.SelRow2;
  wb.OperandCol2 = wb.SelCol2;
  wb.CompletePendingSelection = CompleteTwoRangeOperation;
  Ui().ShowMessage(TwoRangePrompt(mode, b.Rows(), b.Cols()));
}

// Matrix addition and subtraction.
void AddOrSubtract(Workbench& wb, const Block& first, const Block& second, bool add) {
  const int r1 = first.Rows(), c1 = first.Cols();
  const arrays a = wb.ReadMatrix(first), b = wb.ReadMatrix(second);
  arrays c(a.rows(), a.cols());
  AddSubtractMatrix(add ? 1 : -1, 1, 1, r1, c1, a, b, c);

  ResultReport& r = wb.NewResultReport(3 * r1 + 9, c1 + 3, add ? "矩阵相加" : "矩阵相减");
  r.Set(1, 3, "矩阵1的系数");
  r.SetGeneralMatrix(2, 4, a, r1, c1);
  r.Set(1, r1 + 5, "矩阵2的系数");
  r.SetGeneralMatrix(2, r1 + 6, b, r1, c1);
  r.Set(1, 2 * r1 + 7, "相加后的矩阵系数");
  r.SetGeneralMatrix(2, 2 * r1 + 8, c, r1, c1);
  wb.ShowResultReport();
}

void Multiply(Workbench& wb, const Block& first, const Block& second) {
  const int r1 = first.Rows(), c1 = first.Cols();
  // The shape check for multiplication admits a second block of three or more rows without
  // columns. A negative column count is raised to 0, so that c2 + 2 cannot turn into a huge
  // unsigned size.
  const int r2 = second.Rows(), c2 = std::max(second.Cols(), 0);
  const arrays a = wb.ReadMatrix(first), b = wb.ReadMatrix(second);
  arrays c(static_cast<std::size_t>(r1 + 2), static_cast<std::size_t>(c2 + 2));
  // r2 is the common dimension, equal to c1 by the shape check: r1 by r2 times r2 by c2 gives r1
  // by c2.
  MultiplyDouble(r1, r2, c2, a, b, c);

  ResultReport& r = wb.NewResultReport(2 * r1 + r2 + 10, std::max(c1, c2) + 3, "矩阵相乘");
  r.Set(1, 3, "矩阵1的系数");
  r.SetGeneralMatrix(2, 4, a, r1, c1);
  r.Set(1, r1 + 5, "矩阵2的系数");
  r.SetGeneralMatrix(2, r1 + 6, b, r2, c2);
  r.Set(1, r1 + r2 + 7, "相乘后的矩阵系数");
  r.SetGeneralMatrix(2, r1 + r2 + 8, c, r1, c2);
  wb.ShowResultReport();
}

void UTest(Workbench& wb, const Block& first, const Block& second) {
  const arrayd x = wb.ReadPool(first), y = wb.ReadPool(second);
  // A block with a side of 0 or less counts as empty. SecondBlockFits tests only the sum of the
  // sides for this mode, so sides of 5 and -1 would pass it and otherwise give a count of -5.
  const auto count = [](const Block& b) { return b.Rows() > 0 && b.Cols() > 0 ? b.Rows() * b.Cols() : 0; };
  const TwoSampleStatistics s = TwoSampleTest(count(first), x, count(second), y);

  ResultReport& r = wb.NewResultReport(10, 8, "u检验法");
  r.Set(1, 3, "矩阵1的数据量：");
  r.Set(2, 3, Integer(s.n1));
  r.Set(3, 3, "矩阵1的平均值：");
  r.SetValue(4, 3, s.mean1);
  r.Set(5, 3, "矩阵1的标准差：");
  r.SetValue(6, 3, s.sd1);
  r.Set(1, 4, "矩阵2的数据量：");
  r.Set(2, 4, Integer(s.n2));
  r.Set(3, 4, "矩阵2的平均值：");
  r.SetValue(4, 4, s.mean2);
  r.Set(5, 4, "矩阵2的标准差：");
  r.SetValue(6, 4, s.sd2);
  r.Set(1, 5, "u值：");
  r.SetValue(2, 5, s.u);
  r.Set(1, 6, "总体方差值：");
  r.SetValue(2, 6, s.pooled_sd);
  r.Set(1, 7, "t值：");
  r.SetValue(2, 7, s.t);
  wb.ShowResultReport();
}

// Division through the Moore-Penrose inverse of the second block: X1 solves
// B X = A (same row count), X2 solves X B = A (same column count). Every
// matrix has the size of what it holds, and the report is as wide as the
// blocks it shows, so the memory stays in proportion to the data.
void Divide(Workbench& wb, const Block& first, const Block& second) {
  const int r1 = first.Rows(), c1 = first.Cols(), r2 = second.Rows(), c2 = second.Cols();
  // At least one dimension matches by the shape check. Kind 1 means only the rows do, 2 only the
  // columns, and 3 both, in which case X1 and X2 are both computed.
  const int kind = r2 == r1 && c2 != c1 ? 1 : r2 != r1 && c2 == c1 ? 2 : 3;
  const auto size = [](int rows, int cols) {
    return arrayss(static_cast<std::size_t>(rows + 2), static_cast<std::size_t>(cols + 2));
  };
  const arrayss a = wb.ReadMatrixExt(first), b_in = wb.ReadMatrixExt(second);
  arrayss b = b_in;
  // The inverse has the transposed shape, c2 by r2. Each side gets two extra places, since the
  // indices in use start at 1.
  arrayss bp = size(c2, r2), u = size(r2, std::min(r2, c2)), v = size(std::min(c2, r2 + 1), c2);
  if (PseudoInverseSvd(r2, c2, b, bp, u, v, kSvdEps) <= 0) {
    Ui().ShowMessage(kDivideNoSolutionMessage);
    return;
  }
  arrayss x1, x2;
  // X1 is the inverse times A, with r2 = r1 as the inner dimension, and comes out c2 by c1. X2
  // below is A times the inverse, with c1 = c2 inside, and comes out r1 by r2.
  if (kind != 2) {
    x1 = size(c2, c1);
    MultiplyExt(c2, r2, c1, bp, a, x1);
  }
  if (kind != 1) {
    x2 = size(r1, r2);
    MultiplyExt(r1, c1, r2, a, bp, x2);
  }
  // Share of surplus rows (d1) or columns (d2) in the second block, limited below by 0. A 4 by 3
  // block gives d1 = 1 / 4 = 0.25 and d2 = 0; a 3 by 4 block gives the reverse. The shape check
  // makes both sides at least 1, so neither division meets a zero.
  const double d1 = RoundToFourDecimals(std::max(0.0, static_cast<double>(r2 - c2) / r2));
  const double d2 = RoundToFourDecimals(std::max(0.0, static_cast<double>(c2 - r2) / c2));

  // The blocks shown: A and B, X1 (c1 columns) and X2 (r2 columns).
  const int width = kind == 1 ? std::max(c1, c2) : std::max({c1, c2, r2});
  const int rows = r2 + c2 + 2 * r1 + (kind == 3 ? 15 : 9);
  ResultReport& r = wb.NewResultReport(rows, width + 3, "矩阵相除");
  r.Set(1, 3, "被除矩阵1的系数");
  r.SetGeneralMatrix(2, 4, a, r1, c1);
  r.Set(1, r1 + 5, "除数矩阵2的系数");
  r.SetGeneralMatrix(2, r1 + 6, b_in, r2, c2);
  const int top = r1 + r2;
  // The second solution starts below the first, hence the c2 in its rows. For two 2 by 2 blocks
  // top is 4: X1 takes rows 12 and 13, X2 rows 17 and 18. The deviations stand in column 1, beside
  // the matrices.
  if (kind == 3) {
    r.Set(1, top + 7, "右乘矩阵系数");
    r.Set(1, top + 8, "偏离度=");
    r.SetGeneral(1, top + 9, d1);
    r.SetGeneralMatrix(2, top + 8, x1, c2, c1);
    r.Set(1, top + c2 + 9, "左乘矩阵系数");
    r.Set(1, top + c2 + 10, "偏离度=");
    r.SetGeneral(1, top + c2 + 11, d2);
    r.SetGeneralMatrix(2, top + c2 + 11, x2, r1, r2);
  } else {
    r.Set(1, top + 7, "相除后的矩阵系数");
    r.Set(1, top + 8, kind == 1 ? "右乘矩阵" : "左乘矩阵");
    r.Set(1, top + 9, "偏离度=");
    r.SetGeneral(1, top + 10, kind == 1 ? d1 : d2);
    if (kind == 1)
      r.SetGeneralMatrix(2, top + 8, x1, c2, c1);
    else
      r.SetGeneralMatrix(2, top + 8, x2, r1, r2);
  }
  wb.ShowResultReport();
}

// The non-empty cells of the block, row by row, into m[1][1..]; the count.
int ReadSet(const Workbench& wb, const Block& block, arrays& m) {
  int n = 0;
  for (int i = 1; i <= block.Rows(); ++i)
    for (int j = 1; j <= block.Cols(); ++j) {
      const GridCell cell = block.CellAt(i, j);
      // Empty cells are left out of the set instead of counting as 0, so n can be smaller than the
      // number of cells in the block.
      if (wb.Document().IsEmpty(cell.col, cell.row)) continue;
      m[1][++n] = wb.ValueDouble(cell.col, cell.row);
    }
  return n;
}

void Intersection(Workbench& wb, const Block& first, const Block& second) {
  const int r1 = first.Rows(), c1 = first.Cols(), r2 = second.Rows(), c2 = second.Cols();
  const int cells2 = c2 > 0 ? r2 * c2 : 0;
  const auto cols = static_cast<std::size_t>(std::max(r1 * c1, cells2) + 6);
  arrays a(6, cols), b(6, cols);
  const int n1 = ReadSet(wb, first, a), n2 = ReadSet(wb, second, b);
  // Row 1 of each array is the input. Afterwards row 2 holds the values found in both sets and row
  // 3 the others, with their counts stored as doubles in column 0.
  CompareNumberSets(n1, n2, a, b);
  const auto count = [](double v) { return static_cast<int>(std::trunc(v)); };
  const int k1d = count(a[3][0]), k1s = count(a[2][0]), k2s = count(b[2][0]), k2d = count(b[3][0]);

  const int v = std::max(c1, c2);
  // The rows the sections below write (a row partly filled counts whole):
  // the report is at least as long as that.
  int last_row = 1, lowest = 1;
  // A dry run of the layout loop below. With v = 10 and one value in each section, headings go to
  // rows 2, 4, 6 and 8 and values to rows 3, 5, 7 and 9: the total alone gives 4 / 10 + 9 = 9
  // rows, while lowest + 1 asks for 10.
  for (int count : {k1d, k1s, k2s, k2d}) {
    lowest = std::max(lowest, last_row + 1);  // the heading
    if (count > 0) last_row += 1 + (count + v - 1) / v;
    lowest = std::max(lowest, last_row);
  }
  ResultReport& r =
      wb.NewResultReport(std::max((k1d + k1s + k2s + k2d) / v + 9, lowest + 1), v + 3, "两数集总数据");
  r.Set(2, 1, Integer(n1 + n2));
  const struct {
    const char* heading;
    int count;
    const double* values;
  } sections[] = {{"数集1不同部分", k1d, a[3] + 1},
                  {"数集1相同部分", k1s, a[2] + 1},
                  {"数集2相同部分", k2s, b[2] + 1},
                  {"数集2不同部分", k2d, b[3] + 1}};
  // Each heading goes right below the last row that received a value, so a
  // section without values takes no row of its own.
  int last = 1;
  for (const auto& s : sections) {
    r.Set(1, last + 1, s.heading);
    r.Set(2, last + 1, Integer(s.count));
    if (s.count > 0) last = SetGeneralRows(r, last + 2, v, s.values, s.count);
  }
  wb.ShowResultReport();
}

void ProductSum(Workbench& wb, const Block& first, const Block& second) {
  const int r1 = first.Rows(), c1 = first.Cols();
  const arrays a = wb.ReadMatrix(first), b = wb.ReadMatrix(second);
  double p = 0;
  // Multiplies cells in the same position and adds up: 1, 2 against 3, 4 gives 3 + 8 = 11.
  // SecondBlockFits has ensured equal shapes.
  for (int i = 1; i <= r1; ++i)
    for (int j = 1; j <= c1; ++j) p += a[i][j] * b[i][j];

  ResultReport& r = wb.NewResultReport(2 * r1 + 9, c1 + 3, "两数组的乘积和");
  r.Set(1, 3, "矩阵1的系数");
  r.SetGeneralMatrix(2, 4, a, r1, c1);
  r.Set(1, r1 + 5, "矩阵2的系数");
  r.SetGeneralMatrix(2, r1 + 6, b, r1, c1);
  r.Set(1, 2 * r1 + 7, "两数组的乘积和：");
  r.SetGeneral(2, 2 * r1 + 7, p);
  r.Set(1, 2 * r1 + 8, "两数组相乘个数：");
  r.Set(2, 2 * r1 + 8, Integer(static_cast<long long>(r1) * c1));
  wb.ShowResultReport();
}

void Union(Workbench& wb, const Block& first, const Block& second) {
  // Both blocks row by row, empty cells as 0; a block without columns or
  // rows adds no values.
  const arrayd x = wb.ReadPool(first), y = wb.ReadPool(second);
  const int n1 = first.Rows() * first.Cols();
  const int n2 = second.Rows() > 0 && second.Cols() > 0 ? second.Rows() * second.Cols() : 0;
  arrayd all(static_cast<std::size_t>(n1 + n2 + 1));
  std::copy_n(x.begin() + 1, n1, all.begin() + 1);
  std::copy_n(y.begin() + 1, n2, all.begin() + 1 + n1);
  const std::vector<ValueCount> distinct = MergeEqualValues(n1 + n2, all);
  const int count = static_cast<int>(distinct.size());
  std::vector<double> values(distinct.size());
  std::transform(distinct.begin(), distinct.end(), values.begin(),
                 [](const ValueCount& c) { return c.value; });

  const int w = std::max(first.Cols(), second.Cols());
  // One row more than the full ones, enough for a partly filled last row: 7 values at width 3 take
  // rows 7 to 9 of the 12 requested.
  const int h = count / w + 1;
  ResultReport& r = wb.NewResultReport(h + 9, w + 3, "数据区相并");
  r.Set(1, 3, "原来数据个数为：");
  r.Set(2, 3, Integer(n1 + n2));
  r.Set(1, 4, "并后数据个数为：");
  r.Set(2, 4, Integer(count));
  r.Set(1, 5, "相并后的数据矩阵");
  SetGeneralRows(r, 7, w, values.data(), count);
  wb.ShowResultReport();
}

}  // namespace

// The rows and cols are those of the first block. The text announces the shape that
// SecondBlockFits will ask for, so a change to one needs a look at the other. An unknown mode
// gives an empty prompt.
std::string TwoRangePrompt(int mode, int rows, int cols) {
  const std::string r = std::to_string(rows), c = std::to_string(cols);
  switch (mode) {
    case SelModeMatrixAdd:
    case SelModeMatrixSubtract:
    case SelModeProductSum:
      return "请继续选择下一 " + r + "行 " + c + "列" + "的矩阵！                   ";
    case SelModeMatrixMultiply:
      return "请继续选择下一行数为 " + c + " 的矩阵！                   ";
    case SelModeMatrixDivide:
      return "请继续选择下一行数为 " + r + " 或者列数为 " + c + " 的矩阵！        ";
    case SelModeUTest:
      return "请继续选择下一矩阵数据！";
    case SelModeIntersection:
      return "请继续选择下一矩阵！                   ";
    case SelModeUnion:
      return "请继续选择下一个数据区!              ";
    default:
      return {};
  }
}

// Decides whether the second block (r2, c2) suits the first (r1, c1). Once both sides are at least
// 1, a sum of 3 or more rules out a single cell, whose sides add up to 2.
bool SecondBlockFits(int mode, int r1, int c1, int r2, int c2) {
  switch (mode) {
    case SelModeMatrixAdd:
    case SelModeMatrixSubtract:
    case SelModeProductSum:
      return r2 == r1 && c2 == c1;
    case SelModeMatrixMultiply:
      return r2 == c1 && r2 > 0 && r2 + c2 > 2;
    case SelModeUTest:
      return r2 + c2 >= 3;
    case SelModeMatrixDivide:
      return (r2 == r1 || c2 == c1) && r2 >= 1 && c2 >= 1 && r2 + c2 >= 3;
    case SelModeIntersection:
    case SelModeUnion:
      return r2 >= 1 && r2 + c2 >= 3;
    default:
      return false;
  }
}

void CompleteTwoRangeOperation(Workbench& wb) {
  const int mode = wb.PendingSelectionMode;
  const Block first = FirstBlock(wb), second = wb.MouseCorners();
  // A block of the wrong shape returns with the mode and the first block still pending.
  if (!SecondBlockFits(mode, first.Rows(), first.Cols(), second.Rows(), second.Cols())) return;
  // Cleared before anything is read, so a failure below leaves nothing pending.
  wb.PendingSelectionMode = SelModeNone;
  switch (mode) {
    case SelModeMatrixAdd:
      return AddOrSubtract(wb, first, second, true);
    case SelModeMatrixSubtract:
      return AddOrSubtract(wb, first, second, false);
    case SelModeMatrixMultiply:
      return Multiply(wb, first, second);
    case SelModeUTest:
      return UTest(wb, first, second);
    case SelModeMatrixDivide:
      return Divide(wb, first, second);
    case SelModeIntersection:
      return Intersection(wb, first, second);
    case SelModeProductSum:
      return ProductSum(wb, first, second);
    case SelModeUnion:
      return Union(wb, first, second);
    default:
      return;
  }
}

// These eight handlers differ only in the mode they arm and in the refusal text shown for a single
// cell.
void JZJS4Click(Workbench& wb) { Arm(wb, SelModeMatrixAdd, kNoSelectionMessage); }
void JZJS5Click(Workbench& wb) { Arm(wb, SelModeMatrixSubtract, kNoSelectionMessage); }
void JZJS6Click(Workbench& wb) { Arm(wb, SelModeMatrixMultiply, kNoSelectionMessage); }
void JZJS7Click(Workbench& wb) { Arm(wb, SelModeMatrixDivide, kNoSelectionMessage); }
void HGFX5Click(Workbench& wb) { Arm(wb, SelModeUTest, kNoSelectionMessage); }
void TJFX9Click(Workbench& wb) { Arm(wb, SelModeIntersection, kNoDataSelectedMessage); }
void TJFX18Click(Workbench& wb) { Arm(wb, SelModeUnion, kNoSelectionMessage); }
void TJFX19Click(Workbench& wb) { Arm(wb, SelModeProductSum, kNoDataSelectedMessage); }

CommandTable TwoRangeCommands() {
  return {
      {"JZJS4", JZJS4Click}, {"JZJS5", JZJS5Click}, {"JZJS6", JZJS6Click},   {"JZJS7", JZJS7Click},
      {"HGFX5", HGFX5Click}, {"TJFX9", TJFX9Click}, {"TJFX18", TJFX18Click}, {"TJFX19", TJFX19Click},
  };
}

}  // namespace numora
