#include "core/formula_plot.h"

#include "core/numeric/expression_parser.h"
#include "platform/number_text.h"

namespace numora {

void PlotFormula(TParser& parser, ChartSeries& series, const FormulaPlotInputs& inputs) {
  parser.SetExpression(inputs.formula);
  series.Clear();
  double x = static_cast<double>(StrToFloat(inputs.start));
  const double end = static_cast<double>(StrToFloat(inputs.end));
  const double step = static_cast<double>(StrToFloat(inputs.step));
  if (!(x <= end)) return;  // nothing to plot
  if (!(step > 0)) throw PlotRangeError(kStepNotPositiveMessage);
  // The span over the step estimates the count; an overflowing span gives inf.
  if ((end - x) / step >= static_cast<double>(kMaxFormulaPlotPoints)) throw PlotRangeError(kTooManyPointsMessage);

  while (x <= end) {
    if (series.Count() >= kMaxFormulaPlotPoints) throw PlotRangeError(kTooManyPointsMessage);
    parser.X = x;
    const double y = static_cast<double>(parser.Value());
    series.AddXY(x, y);
    const double next = x + step;
    if (next == x) throw PlotRangeError(kTooManyPointsMessage);  // the step is lost below x's precision
    x = next;
  }
}

}  // namespace numora
