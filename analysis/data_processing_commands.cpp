#include "analysis/data_processing_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "analysis/numeric/descriptive_stats.h"
#include "analysis/numeric/row_sort.h"
#include "analysis/process_random.h"
#include "core/parameter_dialogs.h"
#include "core/workbench.h"
#include "platform/field_text.h"
#include "platform/grid_document.h"
#include "platform/number_text.h"
#include "platform/random.h"
#include "platform/text_order.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

// Makes the grid hold columns up to `last_col` and rows up to `last_row`
// (growing it when needed); false, after the message, when that is beyond
// the largest grid. Nothing is changed then.
bool MakeRoomFor(Workbench& wb, long long last_col, long long last_row) {
  GridDocument& doc = wb.Document();
  if (last_col >= GridDocument::kMaxColCount || last_row >= GridDocument::kMaxRowCount) {
    Ui().ShowMessage(kBlockBeyondGridMessage);
    return false;
  }
  const int cols = std::max<int>(doc.ColCount(), static_cast<int>(last_col) + 1);
  const int rows = std::max<int>(doc.RowCount(), static_cast<int>(last_row) + 1);
  if (cols != doc.ColCount() || rows != doc.RowCount()) doc.Resize(cols, rows);
  return true;
}

// The non-empty texts of the block, row by row or column by column.
std::vector<std::string> CollectTexts(const Workbench& wb, const Block& b, bool by_columns = false) {
  const TextBlock t = wb.Document().ReadBlock(b.col1, b.row1, b.Cols(), b.Rows());
  std::vector<std::string> texts;
  if (by_columns) {
    for (int j = 0; j < t.cols; ++j)
      for (int i = 0; i < t.rows; ++i)
        if (!t.at(i, j).empty()) texts.push_back(t.at(i, j));
  } else {
    for (const std::string& s : t.cells)
      if (!s.empty()) texts.push_back(s);
  }
  return texts;
}

// Writes the texts row by row into the first cells of the block (the block
// cleared first, so the remaining cells are empty).
void WriteRowByRow(Workbench& wb, const Block& b, const std::vector<std::string>& texts) {
  GridDocument& doc = wb.Document();
  GridDocument::UpdateScope update(doc);
  doc.ClearBlock(b.col1, b.row1, b.Cols(), b.Rows());
  const int cols = b.Cols();
  for (std::size_t p = 0; p < texts.size(); ++p) {
    const int i = static_cast<int>(p) / cols, j = static_cast<int>(p) % cols;
    doc.SetCell(b.col1 + j, b.row1 + i, texts[p]);
  }
}

// --- transposition and mirrors ------------------------------------------------

enum class Mirror { Transpose, Rows, Columns, Both };

void Rearrange(Workbench& wb, Mirror how) {
  const Block b = wb.OrderMouseCorners();
  const int n = b.Rows(), c = b.Cols();
  GridDocument& doc = wb.Document();
  if (how == Mirror::Transpose &&
      !MakeRoomFor(wb, static_cast<long long>(b.col1) + n - 1, static_cast<long long>(b.row1) + c - 1))
    return;
  const TextBlock t = doc.ReadBlock(b.col1, b.row1, c, n);
  TextBlock out(how == Mirror::Transpose ? c : n, how == Mirror::Transpose ? n : c);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < c; ++j) {
      switch (how) {
        case Mirror::Transpose:
          out.at(j, i) = t.at(i, j);
          break;
        case Mirror::Rows:
          out.at(n - 1 - i, j) = t.at(i, j);
          break;
        case Mirror::Columns:
          out.at(i, c - 1 - j) = t.at(i, j);
          break;
        case Mirror::Both:
          out.at(n - 1 - i, c - 1 - j) = t.at(i, j);
          break;
      }
    }
  }
  GridDocument::UpdateScope update(doc);
  doc.ClearBlock(b.col1, b.row1, c, n);
  doc.WriteBlock(b.col1, b.row1, out);
}

// --- scaling and shifting --------------------------------------------------------

// Every cell := the plain text of f(value); the whole block converted first.
template <class F>
void RewriteNumbers(Workbench& wb, const Block& b, F f) {
  const arrayss values = wb.ReadMatrixExt(b);
  const int n = b.Rows(), c = b.Cols();
  TextBlock out(n, c);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= c; ++j) out.at(i - 1, j - 1) = GeneralText(f(values[i][j]));
  wb.Document().WriteBlock(b.col1, b.row1, out);
}

// The dialog of `instance` asked on `page`; its answer only when "确定" closed it.
template <class State>
std::optional<State> AskOnPage(Workbench& wb, std::string_view instance, int page) {
  std::optional<State> answer = Ui().AskDialog<State>(wb.Window(instance), [page](State& s) { s.ActivePage = page; });
  if (answer && answer->OkFlag != 1) answer.reset();
  return answer;
}

}  // namespace

// --- number and text sorts ------------------------------------------------------

void SortBlockNumbers(Workbench& wb, const NumberOrder& order) {
  const std::optional<Block> b = wb.SelectSeveralCells();
  if (!b) return;
  const std::vector<std::string> texts = CollectTexts(wb, *b);
  const auto m = static_cast<std::int32_t>(texts.size());
  arrayd values(static_cast<std::size_t>(m) + 2, 0.0);
  for (std::int32_t p = 1; p <= m; ++p) values[p] = CellDouble(texts[p - 1]);
  wb.Document().ClearBlock(b->col1, b->row1, b->Cols(), b->Rows());
  wb.BeginTiming();
  const std::vector<std::int32_t> sorted_positions = order(m, values);
  wb.EndComputing();
  // The cells' own texts move: a number is never rewritten.
  std::vector<std::string> sorted;
  sorted.reserve(texts.size());
  for (const std::int32_t p : sorted_positions) sorted.push_back(texts[p - 1]);
  WriteRowByRow(wb, *b, sorted);
}

namespace {

// Positions 1..n by value, equal values in the order they were read.
std::vector<std::int32_t> StableValueOrder(std::int32_t n, const arrayd& values, bool ascending) {
  std::vector<std::int32_t> order(static_cast<std::size_t>(n));
  for (std::int32_t p = 1; p <= n; ++p) order[p - 1] = p;
  std::stable_sort(order.begin(), order.end(), [&](std::int32_t i, std::int32_t j) {
    return ascending ? values[i] < values[j] : values[i] > values[j];
  });
  return order;
}

void SortNumbers(Workbench& wb, bool ascending) {
  SortBlockNumbers(wb, [ascending](std::int32_t n, const arrayd& values) {
    return StableValueOrder(n, values, ascending);
  });
}

void SortTexts(Workbench& wb, bool ascending) {
  const std::optional<Block> b = wb.SelectSeveralCells();
  if (!b) return;
  std::vector<std::string> texts = CollectTexts(wb, *b);
  wb.Document().ClearBlock(b->col1, b->row1, b->Cols(), b->Rows());
  wb.BeginTiming();
  SortByTextOrder(texts);
  wb.EndComputing();
  if (!ascending) std::reverse(texts.begin(), texts.end());
  WriteRowByRow(wb, *b, texts);
}

// A random integer drawn for the integer fill: Trunc(lo) + 0..w-1.
std::string RandomIntegerText(long double base, long double width) {
  // One draw per cell, also for an empty range (which draws 0), so the
  // generator's sequence does not depend on the bounds.
  long double draw = 0;
  if (width <= static_cast<long double>(std::numeric_limits<std::int32_t>::max()))
    draw = Rng().Below(static_cast<std::int32_t>(width));
  else
    draw = std::floor(static_cast<long double>(Rng().Real()) * width);
  const long double value = base + draw;
  if (std::fabs(value) < 9.0e18L) return std::to_string(static_cast<long long>(value));
  return GeneralText(value);
}

}  // namespace

void SZCLI1Click(Workbench& wb) { Rearrange(wb, Mirror::Transpose); }
void SZCLI2Click(Workbench& wb) { Rearrange(wb, Mirror::Rows); }
void SZCLI3Click(Workbench& wb) { Rearrange(wb, Mirror::Columns); }
void SZCLI4Click(Workbench& wb) { Rearrange(wb, Mirror::Both); }

void SZCLI6Click(Workbench& wb) {
  const Block b = wb.SelectBlock();
  const std::optional<ConstantArithmeticState> answer = AskOnPage<ConstantArithmeticState>(wb, "FrmSZDH", 1);
  if (!answer) return;
  const ConstantArithmeticState& s = *answer;
  long double k = FieldReal(s.Edit1, 1);
  if (s.RadioButton2) {
    if (k == 0) return;
    k = 1 / k;
  }
  RewriteNumbers(wb, b, [k](long double v) { return v * k; });
}

void SZCLI7Click(Workbench& wb) {
  const Block b = wb.SelectBlock();
  const std::optional<ConstantArithmeticState> answer = AskOnPage<ConstantArithmeticState>(wb, "FrmSZDH", 0);
  if (!answer) return;
  const ConstantArithmeticState& s = *answer;
  long double k = FieldReal(s.Edit2, 0);
  if (s.RadioButton4) k = -k;
  RewriteNumbers(wb, b, [k](long double v) { return v + k; });
}

void SZCLI8Click(Workbench& wb) {
  const std::optional<Block> b = wb.SelectSeveralCells();
  if (!b) return;
  const std::optional<DataParametersState> answer = AskOnPage<DataParametersState>(wb, "FrmSZCL", 0);
  if (!answer) return;
  const DataParametersState& s = *answer;
  const bool rows_mode = s.RadioButton1;
  std::int32_t k = 0;
  if (s.RadioButton1)
    k = FieldInteger(s.Edit1);
  else if (s.RadioButton2)
    k = FieldInteger(s.Edit2);
  if (k <= 0) {
    Ui().ShowMessage(std::string(kReshapeCountMessageHead) + (rows_mode ? "行" : "列") +
                     std::string(kReshapeCountMessageTail));
    return;
  }
  // Rows mode: collected row by row, written column by column into k rows;
  // columns mode the other way round. Only the cells that get a text change
  // outside the old block.
  const std::vector<std::string> texts = CollectTexts(wb, *b, !rows_mode);
  const long long m = static_cast<long long>(texts.size());
  const long long along = std::min<long long>(k, m), across = m == 0 ? 0 : (m + k - 1) / k;
  const long long new_rows = rows_mode ? along : across, new_cols = rows_mode ? across : along;
  if (!MakeRoomFor(wb, b->col1 + std::max(new_cols, 1LL) - 1, b->row1 + std::max(new_rows, 1LL) - 1)) return;
  GridDocument& doc = wb.Document();
  GridDocument::UpdateScope update(doc);
  doc.ClearBlock(b->col1, b->row1, b->Cols(), b->Rows());
  for (long long p = 0; p < m; ++p) {
    const long long first = p % k, second = p / k;  // position within a line, line number
    const long long i = rows_mode ? first : second, j = rows_mode ? second : first;
    doc.SetCell(b->col1 + static_cast<int>(j), b->row1 + static_cast<int>(i), texts[p]);
  }
}

void SZCLI9Click(Workbench& wb) {
  const Block b = wb.SelectBlock();
  const std::optional<DataParametersState> answer = AskOnPage<DataParametersState>(wb, "FrmSZCL", 1);
  if (!answer) return;
  const DataParametersState& s = *answer;
  const int n = b.Rows(), c = b.Cols();
  TextBlock out(n, c);
  if (s.RadioButton3) {
    const long double a = FieldReal(s.Edit3, 0), z = FieldReal(s.Edit4, 0);
    const long double lo = std::min(a, z);
    const long double w = std::trunc(std::fabs(z - a)), base = std::trunc(lo);
    for (std::string& cell : out.cells) cell = RandomIntegerText(base, w);
  } else if (s.RadioButton4) {
    for (std::string& cell : out.cells) cell = wb.Format(Rng().Real());
  } else if (s.RadioButton5) {
    const long double a = FieldReal(s.Edit5, 0), z = FieldReal(s.Edit6, 0);
    const long double lo = std::min(a, z), w = std::fabs(z - a);
    for (std::string& cell : out.cells) cell = wb.Format(lo + w * static_cast<long double>(Rng().Real()));
  } else {
    return;
  }
  wb.Document().WriteBlock(b.col1, b.row1, out);
}

void SZCLI12Click(Workbench& wb) {
  const MsgResult answer = Ui().MessageBox(kRowSortQuestion, kRowSortQuestionCaption, MsgButtons::YesNoCancel,
                                           MsgIcon::Question, wb.Owner());
  if (answer != MsgResult::Yes && answer != MsgResult::No) return;
  const bool ascending = answer == MsgResult::Yes;

  Block b = wb.OrderMouseCorners();
  const bool whole_grid = Block::Of(wb.Readings().SelectionRect()).IsSingleCell();
  GridDocument& doc = wb.Document();
  std::int32_t key = 0;
  if (whole_grid) {
    b = {1, 1, doc.RowCount() - 1, doc.ColCount() - 1};
    key = wb.SelCol1;
  }
  const std::int32_t n = b.Rows(), c = b.Cols();
  if (n < 1 || c < 1) return;
  // The sort holds the texts and values of the whole area: refuse an area that
  // would take the machine's memory (a large grid with one cell selected).
  if (static_cast<long long>(n) * c > kMaxRowSortCells) {
    Ui().ShowMessage(kRowSortTooLargeMessage);
    return;
  }
  // Every cell converted before anything is written; an empty cell keeps its
  // own mark, so it sorts apart from the cells holding 0 and comes back empty,
  // and every cell's own text moves with its row: no number is rewritten.
  const TextBlock t = doc.ReadBlock(b.col1, b.row1, c, n);
  std::vector<double> values(t.cells.size(), 0.0);
  for (std::size_t p = 0; p < t.cells.size(); ++p)
    if (!t.cells[p].empty()) values[p] = CellDouble(t.cells[p]);
  if (!whole_grid) {
    const std::string start = std::to_string(wb.Readings().StartCell().col);
    const std::int32_t answer_col =
        StrToInt(Ui().InputBoxOrDefault(kRowSortKeyCaption, kRowSortKeyPrompt, start, wb.Owner()));
    key = std::clamp(answer_col, b.col1, b.col2) - b.col1 + 1;
  }
  // A mouse column no longer in the grid (it shrank since) sorts nothing.
  if (key < 1 || key > c) return;
  const std::vector<std::int32_t> order = ExchangeSortOrder(
      n, [&](std::int32_t i) { return RowSortKey{values[i * c + key - 1], !t.at(i, key - 1).empty()}; }, ascending);

  TextBlock out(n, c);
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t from = order[i];
    for (std::int32_t j = 0; j < c; ++j) out.at(i, j) = t.at(from, j);
  }
  doc.WriteBlock(b.col1, b.row1, out);
}

void SZCLI13Click(Workbench& wb) { SortNumbers(wb, true); }
void SZCLI14Click(Workbench& wb) { SortNumbers(wb, false); }

void SZCLI15Click(Workbench& wb) {
  const std::optional<Block> b = wb.SelectSeveralCells();
  if (!b) return;
  std::vector<std::string> texts = CollectTexts(wb, *b);
  wb.Document().ClearBlock(b->col1, b->row1, b->Cols(), b->Rows());
  wb.BeginTiming();
  std::reverse(texts.begin(), texts.end());
  WriteRowByRow(wb, *b, texts);
  wb.EndComputing();
}

void SZCLI17Click(Workbench& wb) { SortTexts(wb, true); }
void SZCLI18Click(Workbench& wb) { SortTexts(wb, false); }

}  // namespace numora
