// The formula plot's loop and the chart series' ordering.
#include "core/formula_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "core/chart_series.h"
#include "core/numeric/expression_errors.h"
#include "core/numeric/expression_parser.h"
#include "platform/errors.h"
#include "platform/number_text.h"

namespace numora {
namespace {

TEST(ChartSeries, KeepsXAscendingAndEqualXInArrivalOrder) {
  ChartSeries s;
  s.AddXY(3, 30);
  s.AddXY(1, 10);
  s.AddXY(2, 20);
  s.AddXY(1, 11);  // after the earlier 1
  s.AddXY(5, 50);
  s.AddXY(-1, -10);
  const std::vector<ChartPoint> expected{{-1, -10}, {1, 10}, {1, 11}, {2, 20}, {3, 30}, {5, 50}};
  EXPECT_EQ(s.Points(), expected);
  s.Clear();
  EXPECT_EQ(s.Count(), 0u);
}

TEST(ChartSeries, AddingPointsInOneGoGivesTheOrderOfAddingThemOneByOne) {
  std::mt19937 gen(17);
  std::uniform_int_distribution<int> x(-5, 5), count(0, 40);
  for (int trial = 0; trial < 300; ++trial) {
    ChartSeries one_by_one, in_one_go;
    for (int held = count(gen) / 4; held > 0; --held) {  // points from before
      const double px = x(gen);
      one_by_one.AddXY(px, held);
      in_one_go.AddXY(px, held);
    }
    std::vector<ChartPoint> points;
    for (int i = count(gen); i > 0; --i) points.push_back({trial % 2 ? static_cast<double>(x(gen)) : i, 100.0 + i});
    for (const ChartPoint& p : points) one_by_one.AddXY(p.x, p.y);
    in_one_go.AddPoints(points);
    ASSERT_EQ(in_one_go.Points(), one_by_one.Points()) << "trial " << trial;
  }
}

TEST(FormulaPlot, DefaultInputsGive9900PointsAndMissTheEndByAccumulation) {
  TParser parser;
  ChartSeries series;
  PlotFormula(parser, series, FormulaPlotInputs{});
  const auto& p = series.Points();
  ASSERT_EQ(p.size(), 9900u);
  EXPECT_EQ(p.front().x, 1.0);
  EXPECT_EQ(p.front().y, 0.0);
  // x is the running sum of 0.01, not 1 + k * 0.01.
  double x = 1;
  for (std::size_t k = 0; k < p.size(); ++k, x += 0.01) ASSERT_EQ(p[k].x, x) << k;
  EXPECT_LT(p.back().x, 100.0);
  EXPECT_NEAR(p.back().x, 99.99, 1e-9);
  EXPECT_NEAR(p.back().y, std::log(p.back().x), 1e-12);
}

TEST(FormulaPlot, StartAfterEndLeavesAnEmptyChartWhateverTheStep) {
  TParser parser;
  ChartSeries series;
  series.AddXY(1, 1);  // from an earlier plot
  PlotFormula(parser, series, {"x", "5", "4", "0"});
  EXPECT_EQ(series.Count(), 0u);
}

TEST(FormulaPlot, EndIsPlottedWhenTheSumHitsItExactly) {
  TParser parser;
  ChartSeries series;
  PlotFormula(parser, series, {"x*x", "0", "2", "0.5"});
  const std::vector<ChartPoint> expected{{0, 0}, {0.5, 0.25}, {1, 1}, {1.5, 2.25}, {2, 4}};
  EXPECT_EQ(series.Points(), expected);
}

// What each bad input ends the command with, and whether the earlier points
// were cleared first (the formula is compiled before the series is cleared,
// the numbers converted after).
TEST(FormulaPlot, BadInputsEndTheCommand) {
  enum class Raised { Compile, Conversion, Range };
  struct Case {
    FormulaPlotInputs inputs;
    Raised raised;
    bool earlier_points_kept;
  };
  const Case cases[] = {
      {{"ln(x", "1", "2", "0.5"}, Raised::Compile, true},
      {{"ln(x)", "abc", "2", "0.5"}, Raised::Conversion, false},
      {{"ln(x)", "1", "", "0.5"}, Raised::Conversion, false},
      {{"ln(x)", "1", "2", "0,5"}, Raised::Conversion, false},
      {{"x", "1", "2", "0"}, Raised::Range, false},
      {{"x", "1", "2", "-0.5"}, Raised::Range, false},
      {{"x", "0", "1", "1e-7"}, Raised::Range, false},        // ten million points
      {{"x", "-1e308", "1e308", "1"}, Raised::Range, false},  // the span overflows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inputs.formula + " " + c.inputs.start + " " + c.inputs.end + " " + c.inputs.step);
    TParser parser;
    ChartSeries series;
    series.AddXY(7, 7);
    switch (c.raised) {
      case Raised::Compile:
        EXPECT_THROW(PlotFormula(parser, series, c.inputs), EMathParserError);
        break;
      case Raised::Conversion:
        EXPECT_THROW(PlotFormula(parser, series, c.inputs), ConversionError);
        break;
      case Raised::Range:
        EXPECT_THROW(PlotFormula(parser, series, c.inputs), PlotRangeError);
        break;
    }
    EXPECT_EQ(series.Count(), c.earlier_points_kept ? 1u : 0u);
  }
}

TEST(FormulaPlot, StepLostBelowPrecisionIsRefusedWithTheTooManyPointsMessage) {
  TParser parser;
  ChartSeries series;
  try {
    // 100,000 steps by the estimate, but 1 is lost beside 1e20: x would never move.
    PlotFormula(parser, series, {"x", "1e20", "1.000000000000001e20", "1"});
    FAIL() << "no error";
  } catch (const PlotRangeError& e) {
    EXPECT_STREQ(e.what(), kTooManyPointsMessage);
  }
  // The first point was added before the step was found to be lost.
  EXPECT_EQ(series.Count(), 1u);
}

TEST(FormulaPlot, EvaluationErrorKeepsThePointsComputedBeforeIt) {
  TParser parser;
  ChartSeries series;
  EXPECT_THROW(PlotFormula(parser, series, {"ln(1-x)", "0", "2", "0.5"}), MathError);
  ASSERT_EQ(series.Count(), 2u);  // x = 0 and 0.5; ln(0) at x = 1 ends it
  EXPECT_EQ(series.Points()[1].x, 0.5);
  EXPECT_NEAR(series.Points()[1].y, std::log(0.5), 1e-15);
}

TEST(FormulaPlot, RecompilesEachPlotAndReadsTheVariableX) {
  TParser parser;
  ChartSeries series;
  PlotFormula(parser, series, {"2*X+1", "1", "3", "1"});
  PlotFormula(parser, series, {"x^2", "1", "3", "1"});
  const std::vector<ChartPoint> expected{{1, 1}, {2, 4}, {3, 9}};
  EXPECT_EQ(series.Points(), expected);
}

}  // namespace
}  // namespace numora
