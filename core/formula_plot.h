// "函数绘图": Y = f(X) evaluated from a start to an end value in steps, each
// point added to the chart's series.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "core/chart_series.h"

namespace numora {

class TParser;

// The formula inputs of the chart window, as typed.
struct FormulaPlotInputs {
  std::string formula = "ln(x)";
  std::string start = "1";
  std::string end = "100";
  std::string step = "0.01";
};

// Most points one plot may produce.
inline constexpr std::size_t kMaxFormulaPlotPoints = 1'000'000;

inline constexpr const char* kStepNotPositiveMessage = "步长必须大于0";
inline constexpr const char* kTooManyPointsMessage = "绘图点数太多，请加大步长或缩小范围";

// A range the plot refuses: a step that is not positive, or one so small
// that the points would exceed kMaxFormulaPlotPoints or X would stop advancing.
class PlotRangeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Compiles the formula into `parser` (compile errors end it), clears the
// series, converts start, end and step (ConversionError ends it) and adds
// (x, f(x)) while x <= end, x advancing by repeated addition of the step.
// An evaluation error ends it with the points added so far left in place.
void PlotFormula(TParser& parser, ChartSeries& series, const FormulaPlotInputs& inputs);

}  // namespace numora
