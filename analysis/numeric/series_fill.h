// The series fill of the data-processing menu: each column of a block is
// overwritten by a series continued from the numbers at its head, fitted by
// least squares against their row positions 1, 2, 3, ...
//
// V is the block as an extended matrix, V[t][j] for row t = 1..n and column
// j (1-based, empty cells 0). Qt-free.
#pragma once

#include <cstdint>

#include "core/numeric/arrays.h"

namespace numora {

enum class SeriesKind {
  Arithmetic,  // 等差序列
  Geometric,   // 等比序列
  Linear,      // 线性序列: always the fitted line
  Auto,        // 自动填充: the fitted quadratic
};

struct SeriesFillSettings {
  SeriesKind kind = SeriesKind::Arithmetic;
  bool trend = false;  // 预测趋势: arithmetic and geometric series keep the fit
  long double step = 0;
  bool step_given = false;
  long double end = 0;  // the value the series reaches at the last row
  bool end_given = false;
};

// How a column's values reach the grid.
enum class SeriesWrite {
  Formatted,  // the report formatter's text of each value
  Plain,      // general float text (an auto fill that had nothing to fit)
  Untouched,  // the column keeps its cells (a geometric head that is not positive)
};

struct SeriesColumn {
  SeriesWrite write = SeriesWrite::Formatted;
  arraydd values;  // positions 1..n (element 0 spare)
};

// The length of the column's head: the last row t with V[t][j] not 0, 0 when
// the column holds no non-zero value.
std::int32_t LeadingLength(std::int32_t n, const arrayss& V, std::int32_t j);

// Intercept and slope of the least-squares line through (t, y[t]), t = 1..e:
// both 0 without points, (y[1], 0) with one point, RegressionCore otherwise.
struct LineFit {
  long double b0 = 0;
  long double b1 = 0;
};
LineFit FitLine(std::int32_t e, const arraydd& y);

// The values of column j of the n-row block under the settings.
SeriesColumn FillSeriesColumn(std::int32_t n, const arrayss& V, std::int32_t j, const SeriesFillSettings& s);

}  // namespace numora
