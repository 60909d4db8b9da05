/*
 * Turns the window's grid into input for dynamic programming routines and their answers into a
 * report. Each command checks the grid's shape, asks for a total and checks that the problem fits
 * before it calls BeginComputing, so a refused input leaves no computation open and no report.
 * Investment has its own command body, while the three knapsacks share RunKnapsack and differ by
 * the Knapsack value. Results also come back through the arguments: table[0][0] and alloc for the
 * investment, weights for the knapsacks.
 */
#include "computewin/allocation_commands.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "computewin/numeric/allocation_dp.h"
#include "computewin/task_bench.h"
#include "computewin/task_command_steps.h"
#include "platform/grid_document.h"
#include "platform/number_text.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

// A cell that must hold a whole number (an empty cell does not).
std::optional<int> WholeNumber(const TaskBench& tb, int col, int row) {
  try {
    // A failed conversion becomes an empty result, so that the caller can name the column at fault
    // in its own message.
    return StrToInt(tb.Document().Cell(col, row));
  } catch (const ConversionError&) {
    return std::nullopt;
  }
}

enum class Knapsack { Bounded, ZeroOne, Unbounded };

// The items of a knapsack command: weights, counts and values of rows 1..R.
struct Items {
  // Item i sits at index i, as in the grid; the lists are two longer than count, so index 0 and
  // index count + 1 exist and stay 0.
  int count = 0;
  arrayi weights, counts;
  arrayd values;
};

// Reads and checks the items row by row; empty when a message ended the command.
std::optional<Items> ReadItems(const TaskBench& tb, Knapsack kind) {
  // The first faulty row ends the reading, and within a row the count is checked before the
  // weight's lower bound: weight 0 with count -1 reports the count. Outside the bounded kind
  // counts stay 0 here.
  Items items;
  items.count = tb.DataRows();
  items.weights.assign(items.count + 2, 0);
  items.counts.assign(items.count + 2, 0);
  items.values.assign(items.count + 2, 0);
  const int value_col = kind == Knapsack::Bounded ? 3 : 2;
  for (int i = 1; i <= items.count; ++i) {
    const std::optional<int> weight = WholeNumber(tb, 1, i);
    if (!weight) {
      Ui().ShowMessage(kWeightNotIntegerMessage);
      return std::nullopt;
    }
    if (kind == Knapsack::Bounded) {
      const std::optional<int> count = WholeNumber(tb, 2, i);
      if (!count) {
        Ui().ShowMessage(kCountNotIntegerMessage);
        return std::nullopt;
      }
      if (*count < 0) {
        Ui().ShowMessage(kCountNegativeMessage);
        return std::nullopt;
      }
      items.counts[i] = *count;
    }
    // The routines address their tables by weight: it must be at least 1.
    if (*weight < 1) {
      Ui().ShowMessage(kWeightBelowOneMessage);
      return std::nullopt;
    }
    items.weights[i] = *weight;
    items.values[i] = tb.ValueDouble(value_col, i);
  }
  return items;
}

void RunKnapsack(TaskBench& tb, std::string_view item, Knapsack kind) {
  const int columns = kind == Knapsack::Bounded ? 3 : 2;
  if (tb.DataCols() != columns) {
    Ui().ShowMessage(kind == Knapsack::Bounded ? kThreeKnapsackColumnsMessage : kTwoKnapsackColumnsMessage);
    return;
  }
  const std::string answer = Ui().InputBoxOrDefault("对话框   ", "输入总重量   ", "100");
  // An emptied input box counts as capacity 0 and does not reach StrToFloat.
  const double capacity = answer.empty() ? 0.0 : static_cast<double>(StrToFloat(answer));
  std::optional<Items> items = ReadItems(tb, kind);
  if (!items) return;
  const int n = items->count;

  // The largest amount the routine's tables are built for.
  double amount = std::trunc(capacity);
  // The zero-one tables must also reach the heaviest item: capacity 10 with a weight of 500 makes
  // the amount 500, and that is what the size check has to see.
  if (kind == Knapsack::ZeroOne)
    for (int i = 1; i <= n; ++i) amount = std::max(amount, static_cast<double>(items->weights[i]));
  if (!AllocationFits(amount, n)) {
    Ui().ShowMessage(kKnapsackTooLargeMessage);
    return;
  }
  if (kind == Knapsack::Unbounded) {
    // As many copies as could ever fit; a capacity below 1 fits none anyway,
    // however far below it lies.
    const int copies = static_cast<int>(std::min(std::trunc(std::fabs(capacity)), 1e7)) + 9;
    for (int i = 1; i <= n; ++i) items->counts[i] = copies;
  }

  tb.BeginComputing(item);
  // After this call weights is read as the pieces chosen of each item, no longer as the input
  // weights; code that needs those afterwards must copy them first.
  const double best = kind == Knapsack::ZeroOne
                          ? KnapsackZeroOneByDP(n, items->weights, items->values, capacity)
                          : KnapsackByDP(n, items->weights, items->counts, items->values, capacity);
  tb.EndComputing();

  const bool assembly = kind == Knapsack::Bounded;
  // Items fill rows 5 to n + 4 and the total row n + 5: three items take rows 5 to 7, the total
  // row 8.
  ResultReport& r = tb.NewResultReport(n + 7, 4, assembly ? "货物装配" : "背包问题");
  r.Set(1, 2, "价值最高=");
  r.SetValue(2, 2, best);
  r.Set(1, 3, assembly ? "货物装配量：" : "货物装入量：");
  r.Set(1, 4, "序号");
  r.Set(2, 4, "装配件数");
  // Wider than the int entries, so that adding up many large counts does not overflow.
  long long chosen = 0;
  for (int i = 1; i <= n; ++i) {
    r.Set(1, i + 4, Numbered("物件", i));
    r.Set(2, i + 4, std::to_string(items->weights[i]));
    chosen += items->weights[i];
  }
  r.Set(1, n + 5, "实际装配件数 ");
  r.Set(2, n + 5, std::to_string(chosen));
  tb.ShowResultReport();
}

}  // namespace

void YCFX2Click(TaskBench& tb) {
  const int rows = tb.DataRows(), cols = tb.DataCols();
  if (rows < 1 || cols < 1) return;
  // After the check above, only a grid of one cell gets here with a sum below 3.
  if (rows + cols < 3) {
    Ui().ShowMessage(kNoSelectionMessage);
    return;
  }
  const std::string answer =
      Ui().InputBoxOrDefault("输入框", "输入整数(投资总额)                        ", "1");
  const double entered = static_cast<double>(StrToFloat(answer));
  if (entered <= 0) {
    Ui().ShowMessage(kAmountNotPositiveMessage);
    return;
  }
  // Caps the amount at rows units for each project: 5 rows and 3 projects take at most 15, even
  // when 100 is entered. The cast comes before the product, which therefore cannot overflow int.
  const double amount = std::min(entered, static_cast<double>(rows) * cols);
  // The size checked is never below the row count: an amount of 2 on 5 rows is checked as 5.
  if (!AllocationFits(std::max(std::trunc(amount), static_cast<double>(rows)), cols)) {
    Ui().ShowMessage(kInvestmentTooLargeMessage);
    return;
  }

  tb.BeginComputing("YCFX2");
  arrays table = tb.ReadMatrix();
  // This element carries the capped amount into AllocateByDP and is read afterwards as the largest
  // gain, so it must be set after ReadMatrix and before the call.
  table[0][0] = amount;
  arrayi alloc(cols + 2, 0);
  AllocateByDP(rows, cols, table, alloc);
  tb.EndComputing();

  ResultReport& r = tb.NewResultReport(cols + 7, 4, "动态规划");
  r.Set(1, 2, "拟投资总额：");
  // Shows the amount as typed, not the capped one, so the total actually invested further down can
  // be smaller.
  r.SetValue(2, 2, entered);
  r.Set(1, 3, "最大收益=");
  r.SetValue(2, 3, table[0][0]);
  r.Set(1, 4, "项目：");
  r.Set(2, 4, "投资数量");
  long long invested = 0;
  for (int j = 1; j <= cols; ++j) {
    r.Set(1, j + 4, Numbered("项目", j));
    r.Set(2, j + 4, std::to_string(alloc[j]));
    invested += alloc[j];
  }
  r.Set(1, cols + 5, "实际投资总额 ");
  r.SetValue(2, cols + 5, static_cast<long double>(invested));
  tb.ShowResultReport();
}

void YCFX3Click(TaskBench& tb) { RunKnapsack(tb, "YCFX3", Knapsack::Bounded); }

void YCFX9Click(TaskBench& tb) { RunKnapsack(tb, "YCFX9", Knapsack::ZeroOne); }

void YCFX10Click(TaskBench& tb) { RunKnapsack(tb, "YCFX10", Knapsack::Unbounded); }

// The keys repeat the item names that the commands pass to BeginComputing; rename both together.
TaskCommandTable AllocationCommands() {
  return {
      {"YCFX2", YCFX2Click},
      {"YCFX3", YCFX3Click},
      {"YCFX9", YCFX9Click},
      {"YCFX10", YCFX10Click},
  };
}

}  // namespace numora
