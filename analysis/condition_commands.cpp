/*
 * Each command takes a block of grid cells, asks a dialog where it needs more input, computes
 * between BeginComputing and EndComputing, and then fills a text report, a result report or the
 * data chart. Early returns lie outside that pair, so leaving a command does not strand the
 * computing state. Conditional sum and product test ColumnCondition entries against single cells
 * or whole grid rows. Filter and group statistics share AskRanges and FilterByRanges, which work
 * on the block's cells pooled into one list. Block rows, block columns and pool positions count
 * from 1.
 */
#include "analysis/condition_commands.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/numeric/distinct_values.h"
#include "analysis/numeric/divisors.h"
#include "analysis/numeric/value_conditions.h"
#include "core/chart_window.h"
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

const std::string kBlankLine(25, ' ');

// The mouse corners put in order and written back; nullopt (after the
// message) for a single cell.
std::optional<Block> OrderedCornerBlock(Workbench& wb) {
  // The corners must be ordered before the check and before use, because the loops over the block
  // run upward from row1 and col1.
  const Block b = wb.OrderMouseCorners();
  if (!wb.CheckSeveralCells(b)) return std::nullopt;
  return b;
}

// These are grid column numbers, not positions within the block: a block over grid columns 3 to 5
// gives "3", "4", "5". A number picked from them can therefore go straight to RowValue, which
// expects a grid column.
std::vector<std::string> ColumnNumbers(const Block& b) {
  std::vector<std::string> columns;
  for (int c = b.col1; c <= b.col2; ++c) columns.push_back(std::to_string(c));
  return columns;
}

// A condition of the condition dialogs, as typed and as read.
struct ColumnCondition {
  // The first three fields are filled by position in ReadConditions, so their order matters. The
  // typed texts are kept beside the parsed numbers because the report repeats the condition as the
  // user entered it.
  std::string column_text;
  std::string op;
  std::string value_text;
  int column = 0;  // grid column
  long double value = 0;
};

// Reads the grid rows below row 0 in order. TJFX7Click passes its own dialog state here too, so
// both dialogs share one cell layout: column, operator, value.
std::vector<ColumnCondition> ReadConditions(const ConditionListState& s) {
  std::vector<ColumnCondition> conditions;
  const CellGrid& g = s.StringGrid1;
  for (int r = 1; r < g.RowCount(); ++r) {
    // The operator cell decides whether a row counts as a condition; a row without one is skipped
    // even when its other cells hold text, and later rows are still read.
    if (g.Cell(2, r).empty()) continue;
    ColumnCondition c{g.Cell(1, r), g.Cell(2, r), g.Cell(3, r)};
    const std::string column = Trim(c.column_text);
    // An empty column becomes 0, which matters when all data are summed: the column is not used
    // there and may stay blank. In a row test, RowValue reads column 0 as the value 0.
    c.column = column.empty() ? 0 : StrToInt(column);
    c.value = StrToFloat(Trim(c.value_text));
    conditions.push_back(std::move(c));
  }
  return conditions;
}

// The value of grid column `column` in block row i, read from the grid itself
// so that a column typed outside the block still names a real cell; a column
// outside the grid reads as empty.
long double RowValue(const Workbench& wb, const Block& b, int i, int column) {
  // Block row 1 is grid row b.row1, hence the minus 1: with row1 = 5, i = 3 reads grid row 7.
  const int row = b.row1 + i - 1;
  // Valid columns run from 1 to ColCount() - 1. The test has to come before the read, since the
  // number may have been typed freely.
  if (column < 1 || column >= wb.Document().ColCount()) return 0;
  return wb.Value(column, row);
}

// Conditions are joined by "and", and the first one that fails ends the test. With an empty list
// the result is true, so each row of the block is then taken.
bool RowHolds(const Workbench& wb, const Block& b, int i, const std::vector<ColumnCondition>& conditions) {
  for (const ColumnCondition& c : conditions)
    if (!Compare(RowValue(wb, b, i, c.column), c.op, c.value)) return false;
  return true;
}

// With by_column false the conditions apply to each cell, so all_label stands in place of a
// column. The prefix and suffix differ between the callers only in their spacing.
void AddConditionLines(TextReport& t, const std::vector<ColumnCondition>& conditions,
                       const std::string& all_label, std::string_view col_prefix, std::string_view col_suffix,
                       bool by_column) {
  t.Add("    约束条件：");
  int k = 0;
  for (const ColumnCondition& c : conditions) {
    const std::string where =
        by_column ? std::string(col_prefix) + c.column_text + std::string(col_suffix) : all_label;
    t.Add("     条件" + std::to_string(++k) + ":               " + where + "   " + c.op + "   " +
          c.value_text);
  }
}

// A row of the range-condition dialog.
struct RangeRow {
  int row = 0;
  std::string text;
  RangeCondition condition;
  // AskRanges leaves values empty and sum at 0; FilterByRanges fills both together, so sum is the
  // total of values.
  std::vector<long double> values;
  long double sum = 0;
};

// Shows the range-condition dialog and returns its conditions, each with no
// value yet; nullopt when the dialog does not exist.
std::optional<std::vector<RangeRow>> AskRanges(Workbench& wb) {
  // The dialog is opened without an initialiser, unlike the column dialogs, because its conditions
  // apply to pooled values and need no list of the block's columns.
  const std::optional<RangeConditionsState> answer = Ui().AskDialog<RangeConditionsState>(wb.Window("FrmSZXZ"));
  if (!answer) return std::nullopt;
  const CellGrid& g = answer->StringGrid1;
  int k = 0;
  for (int r = 1; r < g.RowCount(); ++r)
    if (!g.Cell(3, r).empty()) ++k;
  std::vector<RangeRow> rows;
  for (int r = 1; r <= k; ++r) {
    if (g.Cell(3, r).empty()) continue;
    // The label and the test are built from the same four cells, so the text shown in a report
    // describes the condition that was applied. Cell 3 is merely tested for text here.
    rows.push_back(RangeRow{r,
                            RangeConditionText(g.Cell(1, r), g.Cell(2, r), g.Cell(4, r), g.Cell(5, r)),
                            ParseRangeCondition(g.Cell(1, r), g.Cell(2, r), g.Cell(4, r), g.Cell(5, r)),
                            {},
                            0});
  }
  return rows;
}

// Gives each condition the pooled values that meet it, in pool order.
void FilterByRanges(std::vector<RangeRow>& rows, const arraydd& pool, int n) {
  // A value is offered to each condition, so it lands in several groups when ranges overlap and in
  // none when nothing matches; group sizes need not add up to n. Results are appended to what the
  // rows already hold, so call this once on rows fresh from AskRanges.
  for (int p = 1; p <= n; ++p)
    for (RangeRow& row : rows)
      if (row.condition.Holds(pool[p])) {
        row.values.push_back(pool[p]);
        row.sum += pool[p];
      }
}

// Every cell of the block as a whole number; nullopt (after the message) when
// one is not.
std::optional<std::vector<std::int32_t>> ReadIntegers(const Workbench& wb, const Block& b) {
  std::vector<std::int32_t> values;
  for (int i = 1; i <= b.Rows(); ++i)
    for (int j = 1; j <= b.Cols(); ++j) {
      const GridCell cell = b.CellAt(i, j);
      try {
        // The cell's text is converted directly, not through wb.Value, so that a text StrToInt
        // rejects is reported to the user. The first such cell ends the reading, which gives one
        // message however many cells are wrong.
        values.push_back(StrToInt(wb.Document().Cell(cell.col, cell.row)));
      } catch (const ConversionError&) {
        Ui().ShowMessage(kNotIntegerMessage);
        return std::nullopt;
      }
    }
  return values;
}

}  // namespace

void TJFX6Click(Workbench& wb) {
  const std::optional<Block> block = OrderedCornerBlock(wb);
  if (!block) return;
  const Block& b = *block;
  const arrayss a = wb.ReadMatrixExt(b);
  // The initialiser offers the block's column numbers before the dialog is shown; the conditions
  // and the choice of mode are read from the returned state.
  const std::optional<ConditionListState> answer = Ui().AskDialog<ConditionListState>(
      wb.Window("Form2"), [&](ConditionListState& s) { s.Reset(ColumnNumbers(b)); });
  if (!answer) return;
  const ConditionListState& s = *answer;
  const std::vector<ColumnCondition> conditions = ReadConditions(s);
  const bool all_data = s.RadioButton1;
  const std::string sum_column = Trim(s.ComboBox3.text);
  // A column is required only when a single column is summed. The check precedes StrToInt so that
  // an empty choice gives this message.
  if (!all_data && sum_column.empty()) {
    Ui().ShowMessage(kNoSumColumnMessage);
    return;
  }
  // The 0 is a filler for the all-data mode, whose branch below does not read column.
  const int column = all_data ? 0 : StrToInt(sum_column);

  wb.BeginComputing("TJFX6");
  long double sum = 0;
  std::int64_t count = 0;
  // The two modes count different things. Take rows (1,2), (3,4), (5,6) in grid columns 1 and 2.
  // All data with the condition "greater than 3" adds the cells 4, 5 and 6: sum 15, count 3.
  // Summing column 2 where column 1 is greater than 2 takes the last two rows: 4 + 6 = 10, count
  // 2.
  for (int i = 1; i <= b.Rows(); ++i) {
    if (all_data) {
      for (int j = 1; j <= b.Cols(); ++j) {
        bool holds = true;
        // In this mode each cell must meet all the conditions by itself; the column typed in a
        // condition plays no part.
        for (const ColumnCondition& c : conditions) holds = holds && Compare(a[i][j], c.op, c.value);
        if (holds) {
          sum += a[i][j];
          ++count;
        }
      }
    } else if (RowHolds(wb, b, i, conditions)) {
      sum += RowValue(wb, b, i, column);
      ++count;
    }
  }
  wb.EndComputing();

  TextReport& t = wb.NewTextReport();
  t.Add("               条件求和");
  t.Add(all_data ? "   所求数据：          全部所选数据  " : "   所求数据：   第 " + sum_column + " 列");
  t.Add(kBlankLine);
  AddConditionLines(t, conditions, "全部数据", "第", "列", !all_data);
  t.Add("所求的总和=" + GeneralText(sum));
  t.Add(kBlankLine);
  t.Add("计算求和数据个数=" + std::to_string(count));
  wb.ShowTextReport();
}

void TJFX7Click(Workbench& wb) {
  const std::optional<Block> block = OrderedCornerBlock(wb);
  if (!block) return;
  const Block& b = *block;
  const arrayss a = wb.ReadMatrixExt(b);
  const std::optional<ConditionProductState> answer = Ui().AskDialog<ConditionProductState>(
      wb.Window("Frmcj"), [&](ConditionProductState& s) { s.Reset(ColumnNumbers(b)); });
  if (!answer) return;
  const ConditionProductState& s = *answer;
  // A product needs at least two factors, so a shorter list is refused before any condition is
  // parsed.
  if (s.ListBox3.Count() < 2) {
    Ui().ShowMessage(kTooFewProductColumnsMessage);
    return;
  }
  const std::vector<ColumnCondition> conditions = ReadConditions(s);
  std::vector<int> columns;
  std::string joined;
  // The numbers drive the calculation, while joined keeps the items as listed for the report
  // heading.
  for (const std::string& item : s.ListBox3.items) {
    columns.push_back(StrToInt(Trim(item)));
    joined += (joined.empty() ? "" : " , ") + item;
  }

  wb.BeginComputing("TJFX7");
  long double sum = 0;
  std::int64_t count = 0;
  for (int i = 1; i <= b.Rows(); ++i) {
    if (!RowHolds(wb, b, i, conditions)) continue;
    // Starts at 1, the neutral factor, for each row that holds. With two such rows holding 2, 5
    // and 3, 4 in the chosen columns, the products 10 and 12 give the sum 22 and the count 2,
    // which counts rows and not cells.
    long double product = 1;
    for (int column : columns) product *= RowValue(wb, b, i, column);
    sum += product;
    ++count;
  }
  wb.EndComputing();

  TextReport& t = wb.NewTextReport();
  t.Add("               条件求积");
  t.Add("   求积数据：   第 " + joined + " 列");
  t.Add(kBlankLine);
  AddConditionLines(t, conditions, "", "第 ", " 列", true);
  t.Add("所求的乘积总和=" + GeneralText(sum));
  t.Add(kBlankLine);
  t.Add("计算求积数据组数=" + std::to_string(count));
  wb.ShowTextReport();
}

void TJFX11Click(Workbench& wb) {
  const std::optional<Block> block = wb.SelectSeveralCells();
  if (!block) return;
  // The filtered values are later laid out c to a row, as wide as the block they came from.
  const int c = block->Cols(), n = block->Rows() * c;
  const arraydd pool = wb.ReadPoolExt(*block);
  // Timed from after the dialog, so the seconds leave out the user's typing.
  std::optional<std::vector<RangeRow>> rows = AskRanges(wb);
  if (!rows) return;
  wb.BeginComputing("TJFX11");
  FilterByRanges(*rows, pool, n);
  wb.EndComputing();

  const int k = static_cast<int>(rows->size());
  std::size_t total = 0;
  for (const RangeRow& row : *rows) total += row.values.size();
  // Each condition takes two heading rows and its values rounded up to full rows of c. Rounding up
  // adds less than one row per condition, so 3 * k + total / c rows are enough before the 3 spare
  // ones. The width c + 3 leaves room for column 2 even when c is 1.
  ResultReport& r = wb.NewResultReport(3 * k + static_cast<int>(total) / c + 3, c + 3, "条件筛选");
  int p = 1;
  for (const RangeRow& row : *rows) {
    r.Set(1, p, "筛选条件是：");
    r.Set(2, p, row.text);
    r.Set(1, p + 1, "筛选结果是：");
    r.Set(2, p + 1, std::to_string(row.values.size()));
    const int count = static_cast<int>(row.values.size());
    // With c = 3 and seven values, v = 0 to 2 fill row p + 2, v = 3 to 5 row p + 3, and v = 6
    // stands in column 1 of row p + 4.
    for (int v = 0; v < count; ++v) r.Set(v % c + 1, p + 2 + v / c, GeneralText(row.values[v]));
    // The division rounds up: seven values at c = 3 take (7 + 2) / 3 = 3 rows, so p moves by 5. A
    // condition without values moves p by just its two heading rows.
    p += 2 + (count + c - 1) / c;
  }
  wb.ShowResultReport();
}

void TJFX20Click(Workbench& wb) {
  const std::optional<Block> block = wb.SelectSeveralCells();
  if (!block) return;
  const int n = block->Rows() * block->Cols();
  const arraydd pool = wb.ReadPoolExt(*block);
  std::optional<std::vector<RangeRow>> rows = AskRanges(wb);
  if (!rows) return;
  wb.BeginComputing("TJFX20");
  long double total = 0;
  // The total covers the whole pool, including values that meet no condition, so it is the base
  // for each group's share.
  for (int p = 1; p <= n; ++p) total += pool[p];
  FilterByRanges(*rows, pool, n);
  wb.EndComputing();

  const int k = static_cast<int>(rows->size());
  ResultReport& r = wb.NewResultReport(k + 6, 8, "条件分组统计");
  r.Set(3, 1, "总数量：");
  r.SetValue(4, 1, n);
  r.Set(5, 1, "总量：");
  r.Set(6, 1, GeneralText(total));
  const char* headings[] = {"条件", "数量", "百分数%", "组总量", "平均数", "所占比例%"};
  for (int j = 0; j < 6; ++j) r.Set(j + 1, 2, headings[j]);
  int i = 0;
  for (const RangeRow& row : *rows) {
    // Row 1 holds the totals and row 2 the headings, so the first condition goes to row 3.
    const int line = ++i + 2;
    const long double count = static_cast<long double>(row.values.size());
    r.Set(1, line, row.text);
    r.Set(2, line, std::to_string(row.values.size()));
    // The percentage is of all n cells: 2 matching values out of 8 give 25. Overlapping conditions
    // can push the column's sum above 100.
    r.SetValue(3, line, count * 100 / n);
    r.SetValue(4, line, row.sum);
    r.SetValue(5, line, row.sum / n);
    // The total can be 0 although the cells are not, as with -2 and 2; the share is then shown as
    // 0 to avoid dividing by zero.
    r.SetValue(6, line, total == 0 ? 0 : row.sum * 100 / total);
  }
  wb.ShowResultReport();
}

void TJFX12Click(Workbench& wb) {
  const std::optional<Block> block = wb.SelectSeveralCells();
  if (!block) return;
  const int n = block->Rows() * block->Cols();
  const arrayd pool = wb.ReadPool(*block);
  wb.BeginComputing("TJFX12");
  const std::vector<ValueCount> counts = MergeEqualValues(n, pool);
  wb.EndComputing();

  int repeated = 0;
  // Counts distinct values that occur more than once, not their occurrences: 5, 5, 5, 7, 7, 9
  // gives 2, and the list below shows 5 with 3 and 7 with 2.
  for (const ValueCount& v : counts) repeated += v.count > 1;
  TextReport& t = wb.NewTextReport();
  t.Add(kBlankLine);
  t.Add("  重复的数据有：  " + std::to_string(repeated) + "    个");
  t.Add(kBlankLine);
  t.Add("               查找结果");
  for (const ValueCount& v : counts)
    if (v.count > 1)
      t.Add(std::string(12, ' ') + GeneralText(v.value) + std::string(13, ' ') + std::to_string(v.count));
  wb.ShowTextReport();
}

void TJFX17Click(Workbench& wb) {
  const std::optional<Block> block = wb.SelectSeveralCells();
  if (!block) return;
  const Block& b = *block;
  const std::optional<FieldPickerState> answer = Ui().AskDialog<FieldPickerState>(
      wb.Window("FrmZD"), [&](FieldPickerState& zd) { zd.FillColumns(b.col1, b.col2); });
  if (!answer) return;
  const FieldPickerState& zd = *answer;
  // A Tag of 1 ends the command without a message, before the lists are checked.
  if (zd.Tag == 1) return;
  const std::pair<const ListBox*, std::pair<std::string_view, std::string_view>> checks[] = {
      {&zd.ListBox2, {kNoXColumnMessage, kManyXColumnsMessage}},
      {&zd.ListBox3, {kNoYColumnMessage, kManyYColumnsMessage}},
  };
  // X is checked before Y and the first wrong list returns, so the user sees one message at a
  // time. Past this loop each list holds exactly one item, which makes items[0] below valid.
  for (const auto& [list, messages] : checks)
    if (list->Count() != 1) {
      Ui().ShowMessage(list->Count() == 0 ? messages.first : messages.second);
      return;
    }
  const int x_col = StrToInt(Trim(zd.ListBox2.items[0]));
  const int y_col = StrToInt(Trim(zd.ListBox3.items[0]));
  wb.BeginComputing("TJFX17");
  // One point per block row, in grid order from row1 to row2.
  std::vector<ChartPoint> points;
  for (int row = b.row1; row <= b.row2; ++row)
    points.push_back({wb.ValueDouble(x_col, row), wb.ValueDouble(y_col, row)});
  wb.EndComputing();
  ShowDataChart(wb, points);
}

void TJFX22Click(Workbench& wb) {
  // SelectBlock has no "nothing selected" result to test here, so a single cell is accepted as
  // well.
  const Block b = wb.SelectBlock();
  const std::optional<std::vector<std::int32_t>> values = ReadIntegers(wb, b);
  if (!values) return;
  wb.BeginComputing("TJFX22");
  // The 64-bit result has room for 2147483648, the magnitude of the lowest 32-bit integer, which
  // would not fit the input type.
  const std::int64_t divisor = CommonDivisor(*values);
  wb.EndComputing();
  TextReport& t = wb.NewTextReport();
  t.Add(kBlankLine);
  t.Add("               最大公约数:   " + std::to_string(divisor));
  wb.ShowTextReport();
}

void TJFX23Click(Workbench& wb) {
  const Block b = wb.SelectBlock();
  const std::optional<std::vector<std::int32_t>> values = ReadIntegers(wb, b);
  if (!values) return;
  wb.BeginComputing("TJFX23");
  // A least common multiple grows quickly; a long double can go beyond the 64-bit integer range,
  // at the price of rounded digits for very large results.
  const long double multiple = CommonMultiple(*values);
  wb.EndComputing();
  // A multiple too large for the type arrives as a non-finite value and is answered with a message
  // instead of a report. EndComputing has already run, so this return needs no cleanup.
  if (!std::isfinite(multiple)) {
    Ui().ShowMessage(kOverflowMessage);
    return;
  }
  TextReport& t = wb.NewTextReport();
  t.Add(kBlankLine);
  t.Add("               最小公倍数:   " + GeneralText(multiple));
  wb.ShowTextReport();
}

// Each key is the same string its handler passes to BeginComputing; keep the two in step when
// adding or renaming a command.
CommandTable ConditionCommands() {
  return {
      {"TJFX6", TJFX6Click},   {"TJFX7", TJFX7Click},   {"TJFX11", TJFX11Click}, {"TJFX20", TJFX20Click},
      {"TJFX12", TJFX12Click}, {"TJFX17", TJFX17Click}, {"TJFX22", TJFX22Click}, {"TJFX23", TJFX23Click},
  };
}

}  // namespace numora
