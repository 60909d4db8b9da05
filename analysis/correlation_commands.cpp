/*
 * Computes correlation, covariance and analysis-of-variance results for a selected block and
 * writes them to a result report. The two matrix commands differ in the matrix they start from and
 * share MatrixReport. The two variance analyses run ReadObserved, then SummariseColumns, then
 * OneWay or TwoWay, and put their own lines under the common SummaryTable. Matrices are indexed
 * from 1, and report cells are addressed column first, then row.
 */
#include "analysis/correlation_commands.h"

#include <algorithm>
#include <optional>
#include <string>

#include "analysis/factor_layout.h"
#include "analysis/numeric/correlation.h"
#include "analysis/numeric/correlation_matrices.h"
#include "analysis/numeric/variance_analysis.h"
#include "core/column_picker.h"
#include "core/command_registry.h"
#include "core/parameter_dialogs.h"
#include "core/workbench.h"
#include "platform/field_text.h"
#include "platform/grid_document.h"
#include "platform/number_text.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

std::string Label(std::string_view prefix, int i) { return std::string(prefix) + std::to_string(i); }

// The matrix block of the correlation and covariance reports: labels, the
// matrix and, for at most kMaxPartialColumns columns, the partial block.
template <class Matrix>
void MatrixReport(Workbench& wb, int p, std::string_view title, std::string_view partial_label,
                  const Matrix& m, const std::optional<Matrix>& partial) {
  // With p = 3 the report has 14 rows and 5 columns: the matrix stands in rows 3 to 5, the partial
  // label in row 6 and the partial matrix in rows 7 to 9. The template exists because the two
  // callers use different matrix types.
  ResultReport& r = wb.NewResultReport(2 * p + 8, p + 2, title);
  r.Set(1, 2, "变量");
  for (int j = 1; j <= p; ++j) r.Set(j + 1, 2, Label("X", j));
  for (int a = 1; a <= p; ++a) {
    r.Set(1, a + 2, Label("X", a));
    for (int b = 1; b <= p; ++b) r.SetValue(b + 1, a + 2, m[a][b]);
  }
  // Callers leave partial empty when there are too many columns; the report then ends after the
  // main matrix.
  if (partial) {
    r.Set(1, p + 3, partial_label);
    for (int a = 1; a <= p; ++a)
      for (int b = 1; b <= p; ++b) r.SetValue(b + 1, p + 3 + a, (*partial)[a][b]);
  }
  wb.ShowResultReport();
}

// The two columns of the relation command: from the field picker when the
// block has three columns or more; nothing when it was cancelled or a list
// does not hold exactly one column (after its message).
std::optional<std::pair<int, int>> PickTwoColumns(Workbench& wb, const Block& block) {
  // Two columns leave nothing to choose, so the picker is skipped. A block one column wide yields
  // that column twice, pairing it with itself.
  if (block.Cols() < 3) return std::make_pair(block.col1, block.col2);
  const std::optional<ColumnChoice> cols = PickColumns(wb, block);
  if (!cols) return std::nullopt;
  return std::make_pair(cols->x, cols->y);
}

// The first `cols` columns of the block with the validity of each cell (1
// for a cell holding text), in extended precision; a cell that is not a
// number throws.
ObservedBlock ReadObserved(const Workbench& wb, const Block& block, int cols) {
  // Here cols must not exceed the block's width: HGFX11Click passes the full width, and
  // HGFX12Click checks its product against the width first.
  ObservedBlock o;
  o.q = block.Rows();
  o.p = cols;
  // Two extra places per dimension leave index 0 unused and one spare past the end, so indices 1
  // to q and 1 to p are valid.
  o.x = arrayss(o.q + 2, o.p + 2);
  o.valid = arrayid(o.q + 2, o.p + 2);
  for (int r = 1; r <= o.q; ++r) {
    for (int c = 1; c <= o.p; ++c) {
      const GridCell cell = block.CellAt(r, c);
      o.x[r][c] = wb.Value(cell.col, cell.row);
      // The flag tells a missing observation from a typed 0, which the number in x alone cannot
      // do.
      o.valid[r][c] = wb.Document().CellView(cell.col, cell.row).empty() ? 0 : 1;
    }
  }
  return o;
}

// Labels, data, row sums, column sums, means and variances shared by both
// analyses; `plain` writes the echoed data and sums as general text.
void SummaryTable(ResultReport& r, const ObservedBlock& o, const ColumnSummary& s, bool plain) {
  // The callers rely on this row layout. With q = 4 the data fill rows 3 to 6, the sums row 7, the
  // means row 8, the variances row 9 and the analysis headings row 10, so a caller's own lines
  // start at q + 7 = 11.
  const int p = o.p, q = o.q;
  auto number = [&](int col, int row, long double v) {
    plain ? r.SetGeneral(col, row, v) : r.SetValue(col, row, v);
  };
  r.Set(2, 2, "项目");
  for (int c = 1; c <= p; ++c) r.Set(c + 2, 2, std::to_string(c));
  r.Set(p + 3, 2, "合计");
  for (int row = 1; row <= q; ++row) r.Set(2, row + 2, std::to_string(row));
  r.Set(2, q + 3, "合计");
  r.Set(2, q + 4, "子样平均数");
  r.Set(2, q + 5, "子样方差");
  for (int row = 1; row <= q; ++row) {
    for (int c = 1; c <= p; ++c) {
      // A missing observation is left blank in the echo, so that it does not look like a measured
      // 0.
      if (o.valid[row][c])
        number(c + 2, row + 2, o.x[row][c]);
      else
        r.Set(c + 2, row + 2, "");
    }
    number(p + 3, row + 2, s.S[row]);
  }
  for (int c = 1; c <= p; ++c) {
    number(c + 2, q + 3, s.Tc[c]);
    // Means and variances go through SetValue whatever plain says; the flag affects just the
    // echoed data and the sums.
    r.SetValue(c + 2, q + 4, s.m[c]);
    r.SetValue(c + 2, q + 5, s.v[c]);
  }
  // The headings take columns 2 to 6, and the callers place sum of squares, degrees of freedom,
  // mean square and F in columns 3 to 6 to match.
  const char* head[] = {"方差来源", "平方和", "自由度", "均方差", "F"};
  for (int i = 0; i < 5; ++i) r.Set(i + 2, q + 6, head[i]);
}

}  // namespace

void HGFXClick(Workbench& wb) {
  const std::optional<Block> block = wb.SelectSeveralCells();
  if (!block) return;
  wb.BeginComputing("HGFX");
  const int n = block->Rows(), p = block->Cols();
  const arrayss D = wb.ReadMatrixExt(*block);
  const arrayss R = CorrelationMatrix(n, p, D);
  std::optional<arrayss> P;
  // The partial matrix is derived from R, so R has to be complete first. Above kMaxPartialColumns
  // P stays empty, and MatrixReport leaves that part out.
  if (p <= kMaxPartialColumns) P = PartialMatrix(p, R);
  wb.EndComputing();
  MatrixReport(wb, p, "相关分析", "偏相关系数", R, P);
}

void HGFX6Click(Workbench& wb) {
  const std::optional<Block> block = wb.SelectSeveralCells();
  if (!block) return;
  wb.BeginComputing("HGFX6");
  const int n = block->Rows(), p = block->Cols();
  const arrays D = wb.ReadMatrix(*block);
  // Same course as HGFXClick, but the partial matrix is computed from the covariance matrix and
  // not from a correlation matrix.
  const arrays C = CovarianceMatrix(n, p, D);
  std::optional<arrays> P;
  if (p <= kMaxPartialColumns) P = PartialMatrix(p, C);
  wb.EndComputing();
  MatrixReport(wb, p, "协相关分析", "偏协相关系数", C, P);
}

void HGFX10Click(Workbench& wb) {
  const std::optional<Block> block = wb.SelectSeveralCells();
  if (!block) return;
  const std::optional<std::pair<int, int>> cols = PickTwoColumns(wb, *block);
  if (!cols) return;
  wb.BeginComputing("HGFX10");
  const int n = block->Rows();
  // Columns 1 and 2 hold the chosen pair, whichever grid columns they came from, so the functions
  // below need no knowledge of the selection.
  arrayss A(n + 2, 4);
  for (int i = 1; i <= n; ++i) {
    // The picked numbers are grid columns, while i counts block rows; row1 + i - 1 turns i into a
    // grid row.
    A[i][1] = wb.Value(cols->first, block->row1 + i - 1);
    A[i][2] = wb.Value(cols->second, block->row1 + i - 1);
  }
  const long double r = CorrelationCoefficient(n, 2, A);
  long double norm_x = 0, norm_y = 0, angle = 0;
  // The dot product is the return value, and the angle comes back through the last reference
  // argument.
  const long double dot = CorrelationAngle(n, A, norm_x, norm_y, angle);
  wb.EndComputing();

  ResultReport& report = wb.NewResultReport(8, 5, "相关系数");
  const std::pair<const char*, long double> rows[] = {
      {"相关系数值:", r}, {"向量积:", dot}, {"向量模:", A[0][0]}, {"向量夹角: ", angle}};
  // Rows 1 and 2 stay free; the four results take rows 3 to 6, with row advanced by the second
  // call.
  int row = 3;
  for (const auto& [label, value] : rows) {
    report.Set(1, row, label);
    report.SetValue(2, row++, value);
  }
  wb.ShowResultReport();
}

void HGFX11Click(Workbench& wb) {
  const std::optional<Block> block = wb.SelectSeveralCells();
  if (!block) return;
  wb.BeginComputing("HGFX11");
  // The steps build on each other: the summary needs the validity flags, and the analysis needs
  // both the observations and the summary.
  const ObservedBlock o = ReadObserved(wb, *block, block->Cols());
  const ColumnSummary s = SummariseColumns(o);
  const OneWayAnova a = OneWay(o, s);
  wb.EndComputing();

  const int q = o.q;
  // At least 7 columns, so that the F column fits beside one or two groups.
  ResultReport& r = wb.NewResultReport(q + 10, std::max(o.p + 4, 7), "单因素方差分析");
  // Passing true echoes data and sums as general text. The table also writes the headings in row q
  // + 6, so the lines below begin at q + 7.
  SummaryTable(r, o, s, true);
  r.Set(2, q + 7, "组间");
  r.SetValue(3, q + 7, a.SS1);
  r.SetGeneral(4, q + 7, a.df1);
  r.SetValue(5, q + 7, a.MS1);
  // F compares the two mean squares, so it stands on the between-groups line alone.
  r.SetValue(6, q + 7, a.F);
  r.Set(2, q + 8, "组内");
  r.SetValue(3, q + 8, a.SS2);
  r.SetGeneral(4, q + 8, a.df2);
  r.SetValue(5, q + 8, a.MS2);
  r.Set(2, q + 9, "总和");
  r.SetValue(3, q + 9, a.SS3);
  r.SetGeneral(4, q + 9, a.df3);
  wb.ShowResultReport();
}

void HGFX12Click(Workbench& wb) {
  const Block block = wb.SelectBlock();
  const int p = block.Cols();
  std::string choice;
  const std::optional<TwoFactorLayoutState> answer =
      Ui().AskDialog<TwoFactorLayoutState>(wb.Window("FrmFangcha"), [p](TwoFactorLayoutState& s) {
        ComboBox& combo = s.ComboBox1;
        combo.Clear();
        // Offers each way to split the p columns into two factors: p = 6 gives 1X6, 2X3, 3X2 and
        // 6X1.
        for (int d = 1; d <= p; ++d)
          if (p % d == 0) combo.items.push_back(std::to_string(d) + "X" + std::to_string(p / d));
      });
  // A dialog without an answer does not end the command here; choice stays empty and passes
  // through the same parsing and level check as a typed layout.
  if (answer) choice = Trim(answer->ComboBox1.text);
  const FactorLayout layout = ParseFactorLayout(choice);
  // The check below multiplies in long long because typed factors can be large: 70000 times 70000
  // is 4900000000, beyond a 32-bit int. It also rejects a J or K below 1.
  const int J = layout.J, K = layout.K;
  // A factor of no level (or a negative count) has no columns to analyse.
  if (J < 1 || K < 1 || static_cast<long long>(J) * K > p) {
    Ui().ShowMessage(kTooFewLayoutColumnsMessage);
    return;
  }
  // M may be smaller than the block's width. A 2X3 layout on seven columns analyses the first six
  // and leaves the seventh out.
  const int M = J * K;
  wb.BeginComputing("HGFX12");
  const ObservedBlock o = ReadObserved(wb, block, M);
  const ColumnSummary s = SummariseColumns(o);
  const TwoWayAnova t = TwoWay(o, s, J, K);
  wb.EndComputing();

  const int q = o.q;
  // M is at least 1, so M + 6 columns reach the F column at index 6 in any layout; the last line
  // written is row q + 11.
  ResultReport& r = wb.NewResultReport(q + 15, M + 6, "双因素方差分析");
  SummaryTable(r, o, s, false);
  struct Line {
    const char* label;
    long double ss, df, ms;
    // Empty for the residual and total lines, which have no F ratio; their cell in column 6 is
    // then not written.
    std::optional<long double> f;
  };
  const Line lines[] = {
      {"列平方和", t.SSR, t.dfR, t.MSR, t.FR},         {"行平方和", t.SSC, t.dfC, t.MSC, t.FC},
      {"交互平方和", t.SSI, t.dfI, t.MSI, t.FI},       {"剩余平方和", t.SSE, t.dfE, t.MSE, std::nullopt},
      {"总平方和", t.SST, t.dfT, t.MST, std::nullopt},
  };
  // The first row below the headings SummaryTable put in row q + 6.
  int row = q + 7;
  for (const Line& line : lines) {
    r.Set(2, row, line.label);
    r.SetValue(3, row, line.ss);
    r.SetValue(4, row, line.df);
    r.SetValue(5, row, line.ms);
    if (line.f) r.SetValue(6, row, *line.f);
    ++row;
  }
  wb.ShowResultReport();
}

// The keys match the names the handlers pass to BeginComputing; a new command needs the same
// string in both places.
CommandTable CorrelationCommands() {
  return {
      {"HGFX", HGFXClick},     {"HGFX6", HGFX6Click},   {"HGFX10", HGFX10Click},
      {"HGFX11", HGFX11Click}, {"HGFX12", HGFX12Click},
  };
}

}  // namespace numora
