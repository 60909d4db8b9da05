/*
 * Looks up a task by its code and captions row 0 and column 0 of the grid for that task's kind of
 * input. Write first settles the column count where the template depends on it, then takes R and
 * C, the data rows and columns without the header, and derives each caption's place from them.
 * Several templates number a whole row or column in a loop and then overwrite its first or last
 * cells with special captions, so the order of statements within a case matters.
 */
#include "computewin/task_template.h"

#include <string>
#include <string_view>

#include "computewin/task_codes.h"
#include "platform/grid_document.h"

namespace numora {

namespace {

std::string Num(int n) { return std::to_string(n); }

// Joins the parts around the number: Cap("X", 3, "系数") gives "X3系数", and without a suffix
// Cap("方程", 2) gives "方程2".
std::string Cap(std::string_view prefix, int n, std::string_view suffix = {}) {
  std::string s(prefix);
  s += Num(n);
  s += suffix;
  return s;
}

// Row 0 of column c and column 0 of row r.
void Head(GridDocument& g, int c, std::string_view text) { g.SetCell(c, 0, text); }
void Side(GridDocument& g, int r, std::string_view text) { g.SetCell(0, r, text); }

void NumberRows(GridDocument& g, int R) {
  for (int i = 1; i <= R; ++i) Side(g, i, Num(i));
}

void NumberCols(GridDocument& g, int C) {
  for (int j = 1; j <= C; ++j) Head(g, j, Num(j));
}

void Write(GridDocument& g, TaskTemplate kind) {
  // Resizing first, then R and C of the grid as it is.
  if (kind == TaskTemplate::WeightedMean && g.ColCount() < 3) g.SetColCount(3);
  // A grid of 5 rows gets 6 columns, so R = 4 and C = 5: one column for the initial state, then a
  // square of 4 by 4.
  if (kind == TaskTemplate::Markov) g.SetColCount(g.RowCount() + 1);
  // Two columns more than data rows: 5 rows give 7 columns, so R = 4 and C = 6, a 4 by 4 square
  // followed by demand and output.
  if (kind == TaskTemplate::InputOutput) g.SetColCount(g.RowCount() + 2);
  // Read only after the resizing above; a C taken earlier would put the captions at the old right
  // edge.
  const int R = g.RowCount() - 1;
  const int C = g.ColCount() - 1;

  switch (kind) {
    case TaskTemplate::LinearEquations:
      for (int j = 1; j <= C; ++j) Head(g, j, Cap("X", j, "系数"));
      // Replaces the coefficient caption the loop has just put in the last column: C = 3 ends as
      // X1系数, X2系数, 方程右常数.
      Head(g, C, "方程右常数");
      for (int i = 1; i <= R; ++i) Side(g, i, Cap("方程", i));
      break;
    case TaskTemplate::Regression:
      for (int j = 1; j <= C; ++j) Head(g, j, Cap("X", j));
      Head(g, C, "Y");
      for (int i = 1; i <= R; ++i) Side(g, i, Cap("数据", i));
      break;
    case TaskTemplate::WeightedMean:
      for (int j = 1; j <= C; ++j) Head(g, j, Cap("X", j - 1));
      // The loop counts from X0 so that column 2 becomes X1; the X0 it leaves in column 1 is
      // overwritten here.
      Head(g, 1, "权数");
      for (int i = 1; i <= R; ++i) Side(g, i, Cap("数据", i));
      break;
    case TaskTemplate::Markov:
      for (int j = 2; j <= C; ++j) Head(g, j, Cap("X", j - 1));
      Head(g, 1, "初始状态");
      NumberRows(g, R);
      break;
    case TaskTemplate::ProjectNetwork:
    case TaskTemplate::Network:
      Head(g, 0, "序号");
      Head(g, 1, "开始代号");
      Head(g, 2, "结束代号");
      Head(g, 3, kind == TaskTemplate::ProjectNetwork ? "作业时间" : "数量");
      NumberRows(g, R);
      break;
    case TaskTemplate::LinearProgram:
      Head(g, 0, "系数");
      for (int j = 1; j <= C - 2; ++j) Head(g, j, Cap("X", j));
      // The variables stop at C - 2 to leave room for the relation and the constant: C = 5 gives
      // X1 to X3, then columns 4 and 5. The guards keep both out of column 0 when the grid is
      // narrow.
      if (C > 1) Head(g, C - 1, ">=<");
      if (C > 0) Head(g, C, "常数");
      for (int i = 2; i <= R; ++i) Side(g, i, Cap("条件", i - 1));
      if (R > 0) Side(g, 1, "目标函数");
      break;
    case TaskTemplate::Investment:
      Head(g, 0, "投资数");
      for (int j = 1; j <= C; ++j) Head(g, j, Cap("项目", j));
      NumberRows(g, R);
      break;
    case TaskTemplate::CargoAssembly:
      Head(g, 1, "货物重量");
      Head(g, 2, "货物件数");
      Head(g, 3, "单件价值");
      NumberRows(g, R);
      break;
    case TaskTemplate::Strategy:
      Head(g, 0, "尝付矩阵");
      NumberCols(g, C);
      NumberRows(g, R);
      break;
    case TaskTemplate::Decision:
      NumberCols(g, C);
      NumberRows(g, R);
      break;
    case TaskTemplate::InputOutput:
      Head(g, 0, "投入产出表");
      for (int j = 1; j <= C; ++j) Head(g, j, Cap("投入", j));
      // Overwrites the last two of the captions the loop gave all C columns.
      Head(g, C - 1, "最终需求量");
      Head(g, C, "目前总产量");
      for (int i = 1; i <= R; ++i) Side(g, i, Cap("产出", i));
      break;
    case TaskTemplate::Assignment:
      Head(g, 0, "指派问题");
      for (int j = 1; j <= C; ++j) Head(g, j, Cap("业务", j));
      for (int i = 1; i <= R; ++i) Side(g, i, Cap("人员", i));
      break;
    case TaskTemplate::Transportation:
      Head(g, 0, "运输矩阵");
      for (int j = 1; j <= C - 2; ++j) Head(g, j, Cap("销地", j));
      if (C > 1) Head(g, C - 1, ">=<");
      if (C > 0) Head(g, C, "产量");
      for (int i = 1; i <= R - 1; ++i) Side(g, i, Cap("产地", i));
      Side(g, R, "销量");
      // The loop has already named this row as an origin, so the relation must come after it: R =
      // 4 leaves origins in rows 1 and 2, the relation in row 3 and the demand in row 4.
      if (R > 1) Side(g, R - 1, ">=<");
      break;
    case TaskTemplate::Knapsack:
      Head(g, 1, "货物重量");
      Head(g, 2, "单件价值");
      for (int i = 1; i <= R; ++i) Side(g, i, Cap("货物", i));
      break;
  }
}

}  // namespace

void ApplyTaskTemplate(GridDocument& grid, int code) {
  const TaskSpec* task = FindTask(code);
  if (!task) return;
  GridDocument::UpdateScope batch(grid);
  Write(grid, task->input_template);
}

}  // namespace numora
