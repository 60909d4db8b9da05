// The plot model without an engine: the keyword language, the evaluation of
// items into points, the automatic ranges, the layout and the bitmap file.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "extensions/plot2d/bmp_file.h"
#include "extensions/plot2d/dialog_logic.h"
#include "extensions/plot2d/plot_evaluation.h"
#include "extensions/plot2d/plot_keyword_parser.h"
#include "extensions/plot2d/plot_keywords.h"
#include "extensions/plot2d/plot_layout.h"
#include "extensions/plot2d/plot_polylines.h"
#include "tests/extensions/plot2d/fake_script_engine.h"

namespace plot2dtest {
namespace {

using namespace numora::plot2d;

// Everything a plot test needs: the fake engine, the state that keyword lists change, and two
// ready functions, one of x alone and one that is zero on the unit circle. A typical test passes a
// keyword list to Run, then calls EvaluateItems on the same state and engine, and reads the points
// from state.items. The engine must stay declared before the handles, because their initialisers
// call it; the two strings get the indexes 0 and 1 in this way.
struct Fixture {
  FakeScriptEngine engine;
  PlotState state;
  PlotCall call;
  double square = engine.Define(u"sq", 1, [](double* p) { return p[0] * p[0]; });
  double circle = engine.Define(u"circle", 2, [](double* p) { return p[0] * p[0] + p[1] * p[1] - 1; });
  double title = engine.String(u"标题");
  double label = engine.String(u"x轴");

  int32_t Run(std::vector<double> args) { return RunPlotKeywords(state, engine, args, nullptr, call); }
};

// Samples the table at both ends and at places in between. A word's place and its value are
// separate things: place 23 holds the value 27, so an entry inserted in the middle would shift
// places without touching the values.
TEST(PlotConstantsTable, HasTheSixtyFourWordsInRegistrationOrder) {
  const auto constants = PlotConstants();
  ASSERT_EQ(constants.size(), 64u);
  EXPECT_EQ(std::u16string(constants[0].name), u"Iclear");
  EXPECT_EQ(std::u16string(constants[23].name), u"Iaxisshape");
  EXPECT_EQ(constants[23].value, 27);
  EXPECT_EQ(std::u16string(constants[24].name), u"Aline");
  EXPECT_EQ(std::u16string(constants[45].name), u"Vblue");
  EXPECT_EQ(constants[45].value, 16711680);
  EXPECT_EQ(std::u16string(constants[60].name), u"Vhexagram");
  EXPECT_EQ(constants[60].value, 12);
  EXPECT_EQ(std::u16string(constants[63].name), u"Vaxisequal");
}

// Each case runs one argument list on a fresh state.
struct KeywordCase {
  const char* what;
  // A function instead of a plain list, because the handles exist only once the fixture does; it
  // may also prepare the state before the run.
  std::function<std::vector<double>(Fixture&)> args;
  int32_t code;
  // May be null when the code alone matters. It also runs after a refused list, to see which part
  // of the list took effect.
  std::function<void(const Fixture&)> check;
};

// The codes in this table: 1 for a key that is unknown or not allowed at that place, 2 for a
// missing value, 3 for a value out of range, 4 for a handle that is no function and 6 for a string
// index outside the table. 0 means that the whole list was carried out.
TEST(PlotKeywords, TableOfListsCodesAndEffects) {
  const KeywordCase cases[] = {
      {"ranges and flags",
       [](Fixture&) {
         // The y range 1, 1 is accepted: equal ends are no error here, and ApplyAutomaticRanges
         // widens such a range later.
         return std::vector<double>{kIx, -2, 3, kIy, 1, 1, kIgrid, 1, kIxdynamic, 1, kIydynamic, 0};
       },
       0,
       [](const Fixture& f) {
         EXPECT_EQ(f.state.xmin, -2);
         EXPECT_EQ(f.state.xmax, 3);
         EXPECT_EQ(f.state.ymin, 1);
         EXPECT_TRUE(f.state.grid && f.state.x_dynamic && !f.state.y_dynamic);
       }},
      {"Ix 1, 0 stops after Iclear reset the state",
       [](Fixture& f) {
         f.state.title = u"old";
         // Keywords take effect one by one. Iclear has already emptied the title when the reversed
         // range is refused; the refused 0 is not stored, so xmax is still 1, and Igrid behind it
         // is never reached.
         return std::vector<double>{kIclear, kIx, 1, 0, kIgrid, 1};
       },
       3,
       [](const Fixture& f) {
         EXPECT_TRUE(f.state.title.empty());
         EXPECT_EQ(f.state.xmax, 1);
         EXPECT_FALSE(f.state.grid);
       }},
      {"a range of NaN",
       [](Fixture&) {
         return std::vector<double>{kIy, NAN, 1};
       },
       3, nullptr},
      {"Ix without its second value",
       [](Fixture&) {
         return std::vector<double>{kIx, 0};
       },
       2, nullptr},
      {"key 4", [](Fixture&) { return std::vector<double>{4}; }, 1, nullptr},
      {"key 24", [](Fixture&) { return std::vector<double>{24}; }, 1, nullptr},
      {"key 28", [](Fixture&) { return std::vector<double>{28}; }, 1, nullptr},
      {"key -1", [](Fixture&) { return std::vector<double>{-1}; }, 1, nullptr},
      {"an option key outside an item", [](Fixture&) { return std::vector<double>{kAline}; }, 1, nullptr},
      {"keys are truncated toward zero",
       [](Fixture&) {
         // 21.9 is read as 21, which switches the grid on, and 3.7 as 3, which suppresses showing.
         return std::vector<double>{21.9, 1, 3.7};
       },
       0, [](const Fixture& f) { EXPECT_TRUE(f.state.grid && !f.call.show); }},
      {"-0.5 is Iclear",
       [](Fixture&) {
         // Truncation toward zero turns -0.5 into 0, the clearing key, and so undoes the grid just
         // set. Rounding down would give -1, which is refused.
         return std::vector<double>{kIgrid, 1, -0.5};
       },
       0, [](const Fixture& f) { EXPECT_FALSE(f.state.grid); }},
      {"axis numbers 0",
       [](Fixture&) {
         // 0.9 is cut to 0 before the check, and at least one scale interval is needed.
         return std::vector<double>{kIaxisnums, 0.9};
       },
       3, nullptr},
      {"axis digits 1",
       [](Fixture&) {
         return std::vector<double>{kIaxisdigits, 1};
       },
       0, [](const Fixture& f) { EXPECT_EQ(f.state.axis_digits, 1); }},
      {"border -1",
       [](Fixture&) {
         return std::vector<double>{kIborderpixels, -1};
       },
       3, nullptr},
      {"border 0",
       [](Fixture&) {
         return std::vector<double>{kIborderpixels, 0};
       },
       0, [](const Fixture& f) { EXPECT_EQ(f.state.border_pixels, 0); }},
      {"axis shape 3",
       [](Fixture&) {
         return std::vector<double>{kIaxisshape, 3};
       },
       3, nullptr},
      {"axis shape 2 and ratios",
       [](Fixture&) {
         // The ratios are stored as given, even negative or zero ones.
         return std::vector<double>{kIaxisshape, 2, kIaxisratio, -1, 0};
       },
       0,
       [](const Fixture& f) {
         EXPECT_EQ(f.state.axis_shape, 2);
         EXPECT_EQ(f.state.ratio_x, -1);
         EXPECT_EQ(f.state.ratio_y, 0);
       }},
      {"title and labels",
       [](Fixture& f) {
         return std::vector<double>{kItitle, f.title, kIlable, f.label, f.title};
       },
       0,
       [](const Fixture& f) {
         EXPECT_EQ(f.state.title, u"标题");
         EXPECT_EQ(f.state.x_label, u"x轴");
         EXPECT_EQ(f.state.y_label, u"标题");
       }},
      {"a string index outside the table",
       [](Fixture&) {
         // The fixture's table holds two strings, so the valid indexes are 0 and 1.
         return std::vector<double>{kItitle, 7};
       },
       6, nullptr},
      {"timer",
       [](Fixture&) {
         return std::vector<double>{kItimer, 1, 250.7};
       },
       0,
       [](const Fixture& f) {
         EXPECT_TRUE(f.state.timer_on);
         EXPECT_EQ(f.state.timer_interval, 250);
       }},
      {"no-show and hand-closing",
       [](Fixture&) {
         return std::vector<double>{kIhand, kInoshow};
       },
       0,
       [](const Fixture& f) {
         EXPECT_FALSE(f.call.show);
         EXPECT_FALSE(f.call.auto_close);
       }},
      {"an item of a handle that is no function",
       [](Fixture&) {
         return std::vector<double>{kIufun, 77};
       },
       4, nullptr},
      {"an item without its handle", [](Fixture&) { return std::vector<double>{kIufun}; }, 2, nullptr},
      {"item options",
       [](Fixture& f) {
         // Fractions are cut off (7.8 points become 7, colour 255.5 becomes 255) and a thickness
         // of 250 is limited to 100. The reversed range 3, -3 is kept for an item, although Ix
         // would refuse it.
         return std::vector<double>{kIufun,  f.square, kAdots,  7.8,    kArange, 3, -3,
                                    kAcolor, 255.5,    kAthick, 250,    kAshape, 9, kAcut,
                                    0,       kAlegend, f.label, kIgrid, 1};
       },
       0,
       [](const Fixture& f) {
         ASSERT_EQ(f.state.items.size(), 1u);
         const PlotItem& item = *f.state.items[0];
         EXPECT_EQ(item.name, u"sq");
         EXPECT_EQ(item.points, 7);
         EXPECT_EQ(item.range_a, 3);
         EXPECT_EQ(item.range_b, -3);
         EXPECT_EQ(item.color, 255u);
         EXPECT_EQ(item.thickness, 100);
         EXPECT_EQ(item.shape, 0);  // a line accepts 0..6 only
         EXPECT_FALSE(item.cut);
         EXPECT_EQ(item.legend, u"x轴");
         EXPECT_TRUE(f.state.grid);  // the first argument that is no option is a keyword again
       }},
      {"shape 9 of a dot item",
       [](Fixture& f) { return std::vector<double>{kIufun, f.square, kAdot, kAshape, 9, kAthick, -4}; }, 0,
       [](const Fixture& f) {
         // Dots accept the shape 9 that a line ignores, and a thickness below 0 is raised to 0
         // without an error.
         EXPECT_EQ(f.state.items[0]->shape, 9);
         EXPECT_EQ(f.state.items[0]->thickness, 0);
       }},
      {"an implicit curve's defaults",
       [](Fixture& f) { return std::vector<double>{kIy, -2, 5, kIifun, f.circle, kAshape, 12}; }, 0,
       [](const Fixture& f) {
         // An implicit curve takes its own range from the y range in force when the item is made,
         // which is why Iy has to come first in the list. It starts out as dots, so shape 12 is
         // accepted at once.
         const PlotItem& item = *f.state.items[0];
         EXPECT_FALSE(item.line);
         EXPECT_EQ(item.points, 100);
         EXPECT_EQ(item.range_a, -2);
         EXPECT_EQ(item.range_b, 5);
         EXPECT_EQ(item.shape, 12);
         EXPECT_EQ(item.dots_max, 10000);
         EXPECT_EQ(item.precision, 1e-6);
       }},
      {"precision 0",
       [](Fixture& f) {
         return std::vector<double>{kIifun, f.circle, kAprecision, 0};
       },
       3, [](const Fixture& f) { EXPECT_EQ(f.state.items.size(), 1u); }},
      {"points above the cap (2e9 grew memory without end)",
       [](Fixture& f) {
         return std::vector<double>{kIufun, f.square, kAdots, 2e9};
       },
       3, [](const Fixture& f) { EXPECT_EQ(f.state.items[0]->points, 500); }},
      {"points at the cap",
       [](Fixture& f) {
         return std::vector<double>{kIufun, f.square, kAdots, kMaxPlotPoints};
       },
       0, [](const Fixture& f) { EXPECT_EQ(f.state.items[0]->points, kMaxPlotPoints); }},
      {"dots max 0.5",
       [](Fixture& f) {
         return std::vector<double>{kIifun, f.circle, kAdotsmax, 0.5};
       },
       3, nullptr},
      {"an option without its value",
       [](Fixture& f) {
         return std::vector<double>{kIufun, f.square, kArange, 1};
       },
       2, nullptr},
      {"a legend outside the string table",
       [](Fixture& f) {
         return std::vector<double>{kIufun, f.square, kAlegend, -1};
       },
       6, nullptr},
      {"the same function again replaces its item at the end",
       [](Fixture& f) {
         // The second Iufun for the same function removes the old item and appends a new one with
         // default options, so its 3 points are back to 500 and the circle moves to the front.
         return std::vector<double>{kIufun, f.square, kAdots, 3, kIifun, f.circle, kIufun, f.square};
       },
       0,
       [](const Fixture& f) {
         ASSERT_EQ(f.state.items.size(), 2u);
         EXPECT_EQ(f.state.items[0]->name, u"circle");
         EXPECT_EQ(f.state.items[1]->name, u"sq");
         EXPECT_EQ(f.state.items[1]->points, 500);
       }},
      {"parameters, replaced by name",
       [](Fixture& f) {
         // The list ends as circle 3, square 4: setting a function again drops its old entry and
         // appends the new one.
         return std::vector<double>{kIsetpara, f.square, 2, kIsetpara, f.circle, 3, kIsetpara, f.square, 4};
       },
       0,
       [](const Fixture& f) {
         ASSERT_EQ(f.state.parameters.size(), 2u);
         EXPECT_EQ(f.state.parameters[0].name, u"circle");
         EXPECT_EQ(f.state.parameters[1].value, 4);
       }},
      {"a parameter that is no function",
       [](Fixture&) {
         return std::vector<double>{kIsetpara, 99, 1};
       },
       4, nullptr},
  };
  for (const KeywordCase& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    // The arguments are built before Run starts, since building them can change the state that Run
    // then meets.
    const std::vector<double> args = c.args(f);
    EXPECT_EQ(f.Run(args), c.code);
    if (c.check) c.check(f);
  }
}

TEST(PlotEvaluation, SamplesFunctionsAndParametricCurves) {
  Fixture f;
  // A parametric function reads the curve parameter from p[0] and leaves x in p[1] and y in p[2];
  // the samples come from those slots, not from the returned 0.
  const double param = f.engine.Define(u"p", 3, [](double* p) {
    p[1] = std::cos(p[0]);
    p[2] = std::sin(p[0]);
    return 0;
  });
  ASSERT_EQ(f.Run({kIx, 0.1, 0.3, kIufun, f.square, kAdots, 2, kIpfun, param, kArange, 2 * std::numbers::pi,
                   0, kAdots, 5}),
            0);
  // False means that nothing had to be reported. True comes back when an item was dropped for a
  // reason worth telling, as the tests below show.
  EXPECT_FALSE(EvaluateItems(f.state, f.engine));
  const PlotItem& two = *f.state.items[0];
  EXPECT_EQ(two.x, (std::vector<double>{0.1, 0.3}));
  EXPECT_DOUBLE_EQ(two.y[1], 0.09);
  EXPECT_EQ(two.xlo, 0.1);
  EXPECT_EQ(two.xhi, 0.3);
  EXPECT_DOUBLE_EQ(two.ylo, 0.01);
  const PlotItem& ring = *f.state.items[1];
  ASSERT_EQ(ring.Count(), 5u);
  // The range was given backwards, from 2 pi to 0, yet it is sampled upwards: the five positions
  // are 0, pi/2, pi, 3 pi/2 and 2 pi. Hence x[2] is cos(pi) = -1 and y[1] is sin(pi/2) = 1;
  // sampled downwards, y[1] would be -1.
  EXPECT_NEAR(ring.x[2], -1, 1e-15);
  EXPECT_NEAR(ring.y[1], 1, 1e-15);
  EXPECT_NEAR(ring.xlo, -1, 1e-15);
  EXPECT_NEAR(ring.yhi, 1, 1e-15);
}

// The comparisons are exact on purpose. Adding up steps of a rounded width could end a little
// beside 0.3 or beyond it, outside the range where the function is meant to be evaluated.
TEST(PlotEvaluation, SamplePositionsEndExactlyAtTheRange) {
  for (int n : {2, 3, 7, 500}) {
    EXPECT_EQ(SamplePosition(0.1, 0.3, 0, n), 0.1);
    EXPECT_EQ(SamplePosition(0.1, 0.3, n - 1, n), 0.3);
    for (int i = 0; i < n; ++i) EXPECT_LE(SamplePosition(0.1, 0.3, i, n), 0.3);
  }
  // A single sample has no step, since n - 1 is 0, and takes the low end.
  EXPECT_EQ(SamplePosition(2, 5, 0, 1), 2);
}

TEST(PlotEvaluation, TakesArraysFromArrayFunctions) {
  Fixture f;
  const double xs = f.engine.Array({1, 2, 3, 4});
  const double ys = f.engine.Array({5, -6, 7, 8});
  const double shorter = f.engine.Array({1, 2});
  double count = 3;
  // An array function puts the two array handles into p[0] and p[1] and the number of points into
  // p[2]. count is captured by reference, so the loop at the end can change what the same function
  // delivers.
  const double good = f.engine.Define(u"good", 3, [&](double* p) {
    p[0] = xs;
    p[1] = ys;
    p[2] = count;
    return 1;
  });
  // The count 2 would fit both arrays, but one has four elements and the other two. Arrays of
  // unequal length get the item removed and reported.
  const double uneven = f.engine.Define(u"uneven", 3, [&](double* p) {
    p[0] = xs;
    p[1] = shorter;
    p[2] = 2;
    return 1;
  });
  ASSERT_EQ(f.Run({kIgarray, good, kIgarray, uneven}), 0);
  EXPECT_TRUE(EvaluateItems(f.state, f.engine));
  ASSERT_EQ(f.state.items.size(), 1u);
  const PlotItem& item = *f.state.items[0];
  EXPECT_EQ(item.x, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(item.y, (std::vector<double>{5, -6, 7}));
  EXPECT_EQ(item.ylo, -6);
  EXPECT_EQ(item.xhi, 3);
  // 0 points, or 5 out of arrays of 4, leave the item in the list without points and without a
  // report, unlike the unequal arrays above. A later evaluation with a valid count can fill it
  // again.
  for (double n : {0.0, 5.0}) {
    count = n;
    EXPECT_FALSE(EvaluateItems(f.state, f.engine));
    EXPECT_EQ(f.state.items[0]->Count(), 0u) << n;
  }
}

// The list is built while the function is still in order and the change comes afterwards, so it is
// the evaluation that has to notice it. The circle item is there to show that only the affected
// item goes.
TEST(PlotEvaluation, RemovesItemsWhoseFunctionIsGoneRenamedOrOfTheWrongForm) {
  struct Case {
    const char* what;
    std::function<void(Fixture&)> change;
    // What EvaluateItems must return. A deleted function is dropped silently, while the other
    // changes are reported.
    bool reported;
  };
  const Case cases[] = {
      {"deleted", [](Fixture& f) { f.engine.Forget(f.square); }, false},
      {"renamed", [](Fixture& f) { f.engine.functions[f.square].name = u"other"; }, true},
      {"two parameters now", [](Fixture& f) { f.engine.counts[f.square] = 2; }, true},
      {"no points to sample", [](Fixture& f) { f.state.items[0]->points = 0; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    ASSERT_EQ(f.Run({kIufun, f.square, kIifun, f.circle, kAdots, 10}), 0);
    c.change(f);
    EXPECT_EQ(EvaluateItems(f.state, f.engine), c.reported);
    ASSERT_EQ(f.state.items.size(), 1u);
    EXPECT_EQ(f.state.items[0]->name, u"circle");
  }
}

TEST(PlotEvaluation, ImplicitUnitCircleHasPointsOnBothHalves) {
  Fixture f;
  ASSERT_EQ(f.Run({kIx, -1, 1, kIy, -1, 1, kIifun, f.circle}), 0);
  EXPECT_FALSE(EvaluateItems(f.state, f.engine));
  const PlotItem& item = *f.state.items[0];
  ASSERT_GT(item.Count(), 50u);
  // After an evaluation points no longer holds the requested number but the number of points found
  // on the curve.
  EXPECT_EQ(item.points, static_cast<int32_t>(item.Count()));
  int upper = 0, lower = 0;
  for (std::size_t i = 0; i < item.Count(); ++i) {
    EXPECT_NEAR(std::hypot(item.x[i], item.y[i]), 1, 1e-6) << i;
    // The band from -0.1 to 0.1 counts for neither half, so points at the far left and right of
    // the circle cannot make up for a missing arc.
    upper += item.y[i] > 0.1;
    lower += item.y[i] < -0.1;
  }
  EXPECT_GT(upper, 20);
  EXPECT_GT(lower, 20);
  EXPECT_NEAR(item.ylo, -1, 1e-6);
  EXPECT_NEAR(item.xhi, 1, 1e-6);
  // No point twice on one sweep line.
  for (std::size_t i = 1; i < item.Count(); ++i) {
    if (item.x[i] == item.x[i - 1]) {
      // The y range is 2 wide, so two points with the same x must be more than a 3000th of it
      // apart, about 0.00067. A closer pair would be one root found twice.
      EXPECT_GT(std::fabs(item.y[i] - item.y[i - 1]), 2.0 / 3000);
    }
  }
}

TEST(PlotEvaluation, ImplicitCurveStopsAtItsLargestNumberOfPoints) {
  Fixture f;
  ASSERT_EQ(f.Run({kIx, -1, 1, kIifun, f.circle, kArange, -1, 1, kAdotsmax, 30}), 0);
  EvaluateItems(f.state, f.engine);
  // The same circle gives more than 50 points without a limit, so exactly 30 means that the search
  // stopped there.
  EXPECT_EQ(f.state.items[0]->Count(), 30u);
}

TEST(PlotEvaluation, ImplicitCurveThatFoundNothingFindsItsPointsAgainLater) {
  Fixture f;
  // With r2 = -1 the function is x^2 + y^2 + 1, which has no zero anywhere; setting it to 1 later
  // turns the same item into the unit circle.
  double r2 = -1;
  const double ring = f.engine.Define(u"ring", 2, [&](double* p) { return p[0] * p[0] + p[1] * p[1] - r2; });
  ASSERT_EQ(f.Run({kIx, -1, 1, kIifun, ring, kArange, -1, 1}), 0);
  EvaluateItems(f.state, f.engine);
  EXPECT_EQ(f.state.items[0]->Count(), 0u);
  r2 = 1;
  // As points receives the number found, a 0 written back by the first evaluation would leave
  // nothing to sample here. The original density has to survive an evaluation without a result.
  EvaluateItems(f.state, f.engine);
  EXPECT_GT(f.state.items[0]->Count(), 0u);
}

TEST(PlotEvaluation, RunErrorEndsTheSweeps) {
  Fixture f;
  const double failing = f.engine.Define(u"failing", 2, [&](double* p) {
    // The error is pending from the first call on. Fewer than 20 calls in all shows that the
    // search checks for it inside a sweep, well before the 100 sample positions of a sweep are
    // used up.
    f.engine.run_error = true;
    return p[0] * p[0] + p[1] * p[1] - 1;
  });
  ASSERT_EQ(f.Run({kIx, -1, 1, kIifun, failing, kArange, -1, 1}), 0);
  EvaluateItems(f.state, f.engine);
  EXPECT_LT(f.engine.functions[failing].calls, 20);
}

TEST(PlotEvaluation, DynamicArraysRefreshOnTheirOwnTerms) {
  Fixture f;
  const double xs = f.engine.Array({1, 2});
  const double ys = f.engine.Array({3, 4});
  double result = 1;
  // A dynamic array function has a fourth parameter, which ends up in the item's precision. The
  // value it returns decides whether the item stays active.
  const double input = f.engine.Define(u"in", 4, [&](double* p) {
    p[0] = xs;
    p[1] = ys;
    p[2] = 2;
    p[3] = 0.5;
    return result;
  });
  const double output = f.engine.Define(u"out", 4, [&](double* p) {
    p[0] = xs;
    p[1] = ys;
    p[2] = 1;
    return 1;
  });
  ASSERT_EQ(f.Run({kIiarray, input, kIoarray, output}), 0);
  // Plot's evaluation leaves them alone.
  EXPECT_FALSE(EvaluateItems(f.state, f.engine));
  EXPECT_EQ(f.engine.total_calls, 0);
  // Only the input array becomes active. The output array waits for a refresh that covers
  // everything.
  ActivateInputArrays(f.state);
  EXPECT_TRUE(f.state.items[0]->active);
  EXPECT_FALSE(f.state.items[1]->active);
  // Returning 0 ends the activity, but the points delivered by that same call are still taken: the
  // item has 2 points and is inactive afterwards.
  result = 0;
  EXPECT_FALSE(RefreshDynamicArrays(f.state, f.engine, RefreshMode::kTimer));
  EXPECT_FALSE(f.state.items[0]->active);
  EXPECT_EQ(f.state.items[0]->precision, 0.5);
  EXPECT_EQ(f.state.items[0]->Count(), 2u);
  EXPECT_EQ(f.state.items[1]->Count(), 0u);  // inactive: not refreshed by the timer
  EXPECT_FALSE(AnyActiveInputArray(f.state));
  // kAll also reaches inactive items, so the output array gets its one point now.
  EXPECT_FALSE(RefreshDynamicArrays(f.state, f.engine, RefreshMode::kAll));
  EXPECT_EQ(f.state.items[1]->Count(), 1u);
  // With three parameters the function no longer has the form of a dynamic array, so its item is
  // removed and reported.
  f.engine.counts[output] = 3;
  EXPECT_TRUE(RefreshDynamicArrays(f.state, f.engine, RefreshMode::kAll));
  EXPECT_EQ(f.state.items.size(), 1u);
}

TEST(PlotEvaluation, NestedPlotCallClearingTheItemsDoesNotBreakTheEvaluation) {
  Fixture f;
  double clearing = 0;
  clearing = f.engine.Define(u"clearing", 1, [&](double* p) {
    // The function being sampled empties the very list that the evaluation is walking through. The
    // evaluation must therefore keep hold of the current item and must not rely on the list or its
    // length after a call.
    f.state.Reset();
    return p[0];
  });
  ASSERT_EQ(f.Run({kIufun, clearing, kIufun, f.square}), 0);
  EXPECT_FALSE(EvaluateItems(f.state, f.engine));
  EXPECT_TRUE(f.state.items.empty());
}

TEST(AutomaticRanges, FollowTheVisibleItemsAndWidenEmptyRanges) {
  Fixture f;
  // The points are (-3, NaN) and (2, 9), so just the second one can count.
  const double xs = f.engine.Array({-3, 2});
  const double ys = f.engine.Array({NAN, 9});
  const double arrays = f.engine.Define(u"arr", 4, [&](double* p) {
    p[0] = xs;
    p[1] = ys;
    p[2] = 2;
    return 1;
  });
  ASSERT_EQ(f.Run({kIx, 0, 1, kIxdynamic, 1, kIufun, f.square, kAdots, 3, kIoarray, arrays}), 0);
  EvaluateItems(f.state, f.engine);
  RefreshDynamicArrays(f.state, f.engine, RefreshMode::kAll);
  ApplyAutomaticRanges(f.state);
  // The point with a NaN coordinate counts for no range.
  EXPECT_DOUBLE_EQ(f.state.xmin, 1.8);
  EXPECT_DOUBLE_EQ(f.state.xmax, 2.2);
  EXPECT_EQ(f.state.ymin, 0);
  EXPECT_EQ(f.state.ymax, 9);

  struct Widening {
    double v, lo, hi;
  };
  // An empty range grows by a tenth of its magnitude on both sides, and by 0.1 at 0, where a tenth
  // would be nothing. For -2 the ends must still come out in order, -2.2 before -1.8.
  for (const Widening& w : {Widening{0, -0.1, 0.1}, Widening{2, 1.8, 2.2}, Widening{-2, -2.2, -1.8}}) {
    PlotState s;
    // With y no longer automatic, this shows that a fixed empty range is widened as well.
    s.y_dynamic = false;
    s.xmin = s.xmax = w.v;
    s.ymin = s.ymax = w.v;
    ApplyAutomaticRanges(s);
    EXPECT_DOUBLE_EQ(s.xmin, w.lo);
    EXPECT_DOUBLE_EQ(s.xmax, w.hi);
    EXPECT_DOUBLE_EQ(s.ymin, w.lo);
    EXPECT_DOUBLE_EQ(s.ymax, w.hi);
  }
}

// A made-up font of 6 by 10 pixels for every character, so that the margins can be worked out by
// hand: "0.1" is 18 wide.
TextExtent SixByTen(const std::u16string& text) { return {static_cast<int>(text.size()) * 6, 10}; }

TEST(PlotLayoutTest, PlotRectangleMarginsAndShapes) {
  PlotState s;  // scale numbers "0.", "0.1", ... "1.": W = 18, H = 10
  auto f = PlotLayout(s, {0, 0, 400, 300}, SixByTen);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->scale_width, 18);
  // Left is the border, the widest scale number and a gap. The plot thus runs from 53 to 375 and
  // from 35 to 255, which is 322 by 220 pixels, the sizes used in the checks on shape below.
  EXPECT_EQ(f->plot.left, 25 + 18 + 10);
  EXPECT_EQ(f->plot.top, 35);
  EXPECT_EQ(f->plot.right, 375);
  EXPECT_EQ(f->plot.bottom, 300 - 20 - 25);

  EXPECT_EQ(f->intervals, 10);
  // A huge number of scale intervals is laid out as one per pixel at most.
  s.axis_numbers = 1'000'000'000;
  int measured = 0;
  f = PlotLayout(s, {0, 0, 400, 300}, [&](const std::u16string& t) {
    ++measured;
    return SixByTen(t);
  });
  EXPECT_EQ(f->intervals, 400);
  // 400 intervals have 401 scale numbers. Counting the measurements shows that the limit applies
  // before the texts are measured, not just to the result.
  EXPECT_EQ(measured, 401);
  s.axis_numbers = 10;

  // A window too small for the margins gives no layout at all instead of a rectangle turned inside
  // out.
  EXPECT_FALSE(PlotLayout(s, {0, 0, 37, 300}, SixByTen));
  EXPECT_TRUE(PlotLayout(s, {0, 0, 400, 38}, SixByTen) == std::nullopt);

  s.axis_shape = kVaxissquare;
  f = PlotLayout(s, {0, 0, 400, 300}, SixByTen);
  EXPECT_EQ(f->plot.left, 53);
  EXPECT_EQ(f->plot.Width(), f->plot.Height());

  s.axis_shape = kVaxisequal;
  // One unit must take the same number of pixels on both axes: the width stays 322 for 4 units of
  // x, which leaves 322 / 4 = 80 pixels for the single unit of y.
  s.xmax = 4;  // y spans a quarter of x: the height shrinks to a quarter of the width
  f = PlotLayout(s, {0, 0, 400, 300}, SixByTen);
  EXPECT_EQ(f->plot.right, 375);
  EXPECT_EQ(f->plot.Height(), 322 / 4);
  // Now y spans four times as much as x, so the height of 220 is kept and the width shrinks to 55.
  s.xmax = 0.25;
  f = PlotLayout(s, {0, 0, 400, 300}, SixByTen);
  EXPECT_EQ(f->plot.bottom, 255);
  EXPECT_EQ(f->plot.Width(), 220 / 4);
}

TEST(PlotLayoutTest, MappingTruncatesAndClamps) {
  PlotState s;
  s.xmin = -1;
  s.xmax = 1;
  const PixelRect r{10, 20, 110, 70};
  struct Case {
    double x, y;
    int px, py;
    bool outside;
  };
  for (const Case& c :
       {Case{-1, 0, 10, 70, false}, Case{1, 1, 110, 20, false}, Case{0.999, 0.5, 109, 45, false},
        Case{2, 0.5, 110, 45, true}, Case{0, -3, 60, 70, true}, Case{NAN, 0.5, 10, 45, true}}) {
    // Pixel rows count downwards, so y = 1 lies at the top, 20, and y = 0 at 70. x = 0.999 falls
    // 99.95 pixels from the left and is cut to 99, giving 109. Points beyond the range move to the
    // nearest edge and are flagged, and a NaN lands on the left edge, also flagged.
    const MappedPoint m = MapPoint(s, r, c.x, c.y);
    EXPECT_EQ(m.x, c.px) << c.x;
    EXPECT_EQ(m.y, c.py) << c.y;
    EXPECT_EQ(m.outside, c.outside) << c.x << "," << c.y;
  }
  EXPECT_EQ(ScaleText(2, 0, 1, 5, 10, 3), u"1.");
  EXPECT_EQ(ScaleText(1, 0, 1, 10, 3, 3), u"1.");
}

TEST(PlotPolylines, RunsOfJoinedPointsAreOnePolylineEach) {
  PlotState s;
  s.xmin = 0;
  s.xmax = 10;
  s.ymin = 0;
  s.ymax = 10;
  const PixelRect r{0, 0, 100, 100};
  const struct {
    const char* what;
    std::vector<double> y;
    bool cut;
    // Point i has x = i, and 10 units cover 100 pixels, so it lies at pixel 10 * i. In the case
    // with infinities, point 3 stands alone between two breaks and therefore appears in no run.
    std::vector<std::vector<int>> runs;  // the x pixels of each polyline
  } cases[] = {
      // Drawn as separate segments before, a dashed pen started again at each.
      {"a whole curve", {1, 2, 3, 4}, true, {{0, 10, 20, 30}}},
      // A NaN drew a line from the bottom edge before.
      {"a NaN breaks the curve", {1, NAN, 3, 4, 5}, true, {{20, 30, 40}}},
      {"infinities too", {1, 2, INFINITY, 4, -INFINITY, 6, 7}, true, {{0, 10}, {50, 60}}},
      {"with the cut flag the segment to a point outside is left out", {1, 20, 3, 4}, true, {{10, 20, 30}}},
      {"without it the curve runs to the edge", {1, 20, 3, 4}, false, {{0, 10, 20, 30}}},
      {"a lone point draws nothing", {1, NAN, 3}, true, {}},
  };
  for (const auto& c : cases) {
    PlotItem item;
    // With cut set, the segment that ends in the outside point is dropped, but the next one still
    // starts from it, moved to the edge. That is why the run begins at 10 and not at 20.
    item.cut = c.cut;
    for (std::size_t i = 0; i < c.y.size(); ++i) {
      item.x.push_back(static_cast<double>(i));
      item.y.push_back(c.y[i]);
    }
    std::vector<std::vector<int>> runs;
    ForEachPolyline(s, r, item, [&](std::span<const PixelPoint> run) {
      runs.emplace_back();
      for (const PixelPoint& p : run) runs.back().push_back(p.x);
    });
    EXPECT_EQ(runs, c.runs) << c.what;
  }
}

// The pixels a polyline covers with a one-pixel pen: every segment from end
// to end, a polyline of one repeated point its pixel.
std::vector<bool> Rasterize(const std::vector<std::vector<PixelPoint>>& runs, const PixelRect& r) {
  // The right and bottom edges belong to the plot, hence one column and one row more than the
  // width and height.
  const int w = r.Width() + 1;
  std::vector<bool> pixels(static_cast<std::size_t>(w) * (r.Height() + 1));
  // There is no bounds check, so the points must already lie inside r; MapPoint's clamping to the
  // edges takes care of that.
  auto set = [&](int x, int y) { pixels[static_cast<std::size_t>(y - r.top) * w + (x - r.left)] = true; };
  for (const auto& run : runs)
    for (std::size_t i = 0; i + 1 < run.size(); ++i) {
      int x0 = run[i].x, y0 = run[i].y;
      const int x1 = run[i + 1].x, y1 = run[i + 1].y;
      const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
      const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
      // Bresenham's line: err weighs the two directions against each other, dy being negative, and
      // both tests can pass in one round, which makes a diagonal step. From (0, 0) to (3, 1) err
      // starts at 3 - 1 = 2 and the pixels are (0, 0), (1, 0), (2, 1) and (3, 1).
      for (int err = dx + dy;;) {
        set(x0, y0);
        // Tested after the pixel is set, so that a segment whose two ends coincide still marks its
        // pixel.
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
      }
    }
  return pixels;
}

TEST(PlotPolylines, DenseCurvesDrawTheSamePixelsWithAFewPointsPerColumn) {
  PlotState s;
  s.xmin = 0, s.xmax = 10, s.ymin = 0, s.ymax = 10;
  // Off the origin and not square, so that a forgotten offset or exchanged axes would change the
  // picture.
  const PixelRect r{3, 5, 103, 85};
  uint64_t seed = 12345;
  auto noise = [&] {  // uniform in [0, 1)
    // The seed is fixed, so each run tests the same points; the unsigned product wraps around by
    // design. The top 53 bits fit a double exactly, so the scaled result never reaches 1.
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(seed >> 11) * 0x1p-53;
  };
  const struct {
    const char* what;
    std::size_t n;
    std::function<std::pair<double, double>(std::size_t, std::size_t)> point;
    bool cut;
    // Where x never goes back, the points of one column follow each other and can be thinned out
    // together. The spiral and the scatter return to earlier columns, so no bound on their number
    // is tested.
    bool x_in_order;  // then at most four points per column are drawn
  } cases[] = {
      {"a noisy wave", 20000, [&](std::size_t i, std::size_t n) {
         const double x = 10.0 * i / n;
         return std::pair{x, 5 + 4 * std::sin(50 * x) + noise() - 0.5};
       }, true, true},
      {"beyond the plot, cut", 20000, [&](std::size_t i, std::size_t n) {
         const double x = 10.0 * i / n;
         return std::pair{x, 5 + 9 * std::sin(7 * x) + 3 * noise()};
       }, true, true},
      {"beyond the plot, clamped to its edges", 20000, [&](std::size_t i, std::size_t n) {
         const double x = 10.0 * i / n;
         return std::pair{x, 5 + 9 * std::sin(7 * x) + 3 * noise()};
       }, false, true},
      {"broken by NaNs", 20000, [&](std::size_t i, std::size_t n) {
         const double x = 10.0 * i / n;
         return std::pair{x, i % 777 == 5 ? NAN : 10 * noise()};
       }, true, true},
      {"a spiral back and forth", 50000, [&](std::size_t i, std::size_t n) {
         const double t = 40 * std::numbers::pi * i / n, a = 4.9 * i / n;
         return std::pair{5 + a * std::cos(t), 5 + a * std::sin(t)};
       }, true, false},
      {"all on one pixel", 1000, [&](std::size_t, std::size_t) {
         return std::pair{5 + 0.01 * noise(), 5 + 0.01 * noise()};
       }, true, true},
      {"a scatter joined up, in several chunks", 200000, [&](std::size_t, std::size_t) {
         return std::pair{10 * noise(), 10 * noise()};
       }, true, false},
  };
  for (const auto& c : cases) {
    PlotItem item;
    item.cut = c.cut;
    for (std::size_t i = 0; i < c.n; ++i) {
      // The points are generated once and stored, because noise() moves on with every call. Both
      // levels of detail below must draw the very same item.
      const auto [x, y] = c.point(i, c.n);
      item.x.push_back(x);
      item.y.push_back(y);
    }
    std::vector<std::vector<PixelPoint>> every, decimated;
    std::size_t drawn = 0;
    ForEachPolyline(s, r, item, [&](std::span<const PixelPoint> run) {
      every.emplace_back(run.begin(), run.end());
    }, PlotDetail::kEveryPoint);
    ForEachPolyline(s, r, item, [&](std::span<const PixelPoint> run) {
      // A run of one point would draw nothing. Long runs come in chunks, and the next chunk has to
      // repeat the last point of the one before: Rasterize joins points only within a run, so a
      // missing link would leave a gap in the picture.
      EXPECT_GE(run.size(), 2u);
      EXPECT_LE(run.size(), kPolylineChunk);
      drawn += run.size();
      decimated.emplace_back(run.begin(), run.end());
    });
    // The pixels are compared and not the points, as the thinned curve may leave out any point
    // whose pixels are covered anyway.
    EXPECT_TRUE(Rasterize(decimated, r) == Rasterize(every, r)) << c.what;
    if (c.x_in_order) {
      // r has 101 columns. An unbroken curve may thus use 4 * (101 + 1) = 408 points out of 20000;
      // each further run adds 4, because a break can split a column between two runs.
      EXPECT_LE(drawn, 4 * (r.Width() + 1 + every.size())) << c.what;
    }

    // Dots: each pixel once, the same pixels.
    std::vector<PixelPoint> all, once;
    ForEachDot(s, r, item, [&](PixelPoint p) { all.push_back(p); }, PlotDetail::kEveryPoint);
    ForEachDot(s, r, item, [&](PixelPoint p) { once.push_back(p); });
    auto key = [](const PixelPoint& p) { return std::pair{p.x, p.y}; };
    std::set<std::pair<int, int>> all_pixels, once_pixels;
    for (const PixelPoint& p : all) all_pixels.insert(key(p));
    for (const PixelPoint& p : once) once_pixels.insert(key(p));
    EXPECT_EQ(once_pixels, all_pixels) << c.what;
    // The sets above hide repetitions, so the sizes are compared too: a pixel delivered twice
    // would make the list longer than its set.
    EXPECT_EQ(once.size(), once_pixels.size()) << c.what;
  }
}

TEST(PlotLayoutTest, LegendRowsAreSharedByEqualTexts) {
  PlotState s;
  for (const char16_t* legend : {u"a", u"", u"b", u"a"}) {
    s.items.push_back(std::make_shared<PlotItem>());
    s.items.back()->legend = legend;
  }
  s.items.push_back(std::make_shared<PlotItem>());
  s.items.back()->legend = u"c";
  s.items.back()->visible = false;
  // Rows are numbered in the order in which new texts appear, so both items with "a" share row 0
  // and "b" gets row 1. The invisible item gets -1 and takes up no row.
  const LegendRows rows = LegendRowsOf(s);
  EXPECT_EQ(rows.rows, 2);
  EXPECT_EQ(rows.row_of_item, (std::vector<int>{0, -1, 1, 0, -1}));
}

TEST(BitmapFile, HeadersAndPaddedRowsBottomFirst) {
  const std::vector<uint32_t> pixels = {0xff0000, 0x00ff00, 0x0000ff, 0x123456};  // 2 x 2
  const std::vector<uint8_t> bmp = EncodeBmp24(2, 2, pixels);
  // A row of two pixels is 6 bytes, padded to 8 because bitmap rows are a multiple of 4 bytes
  // long. With 14 + 40 bytes of headers the file has 54 + 2 * 8 = 70.
  ASSERT_EQ(bmp.size(), 54u + 2 * 8);
  // Header numbers are stored lowest byte first.
  auto u32 = [&](int at) { return bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 | bmp[at + 3] << 24; };
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(u32(2), 70);
  EXPECT_EQ(u32(10), 54);
  EXPECT_EQ(u32(14), 40);
  EXPECT_EQ(u32(18), 2);
  EXPECT_EQ(u32(22), 2);
  EXPECT_EQ(bmp[26], 1);
  EXPECT_EQ(bmp[28], 24);
  // Bottom row first, blue-green-red, padded to 8 bytes.
  const std::vector<uint8_t> rows(bmp.begin() + 54, bmp.end());
  // The third and fourth pixels come first: 0x0000ff becomes ff 00 00 and 0x123456 becomes 56 34
  // 12, then two bytes of padding. The first two pixels follow in the same way.
  EXPECT_EQ(rows, (std::vector<uint8_t>{0xff, 0, 0, 0x56, 0x34, 0x12, 0, 0, 0, 0, 0xff, 0, 0xff, 0, 0, 0}));
}

}  // namespace
}  // namespace plot2dtest

namespace plot2dtest {
namespace {

using namespace numora::plot2d;

TEST(DialogLogic, RangeStepsAndWidening) {
  EXPECT_EQ(MovedLow(0, 1, 0.5), 0.5);
  // Moving one end onto the other is refused, since the range would become empty; the caller gets
  // no value and can keep the old end.
  EXPECT_EQ(MovedLow(0, 1, 1), std::nullopt);
  EXPECT_EQ(MovedHigh(0, 1, -0.5), 0.5);
  EXPECT_EQ(MovedHigh(0, 1, -1), std::nullopt);
  struct Case {
    double lo, hi, step;
    bool widen;
    double new_lo, new_hi;
  };
  for (const Case& c : {Case{0, 1, 0.1, true, -0.1, 1.1}, Case{0, 1, 0.25, false, 0.25, 0.75},
                        Case{0, 1, -0.25, true, 0.25, 0.75},     // a negative step narrows
                        Case{0, 1, -0.5, true, 0.25, 0.75},      // the ends meet: moved apart
                        Case{0, 1, 0.75, false, 0.25, 0.75}}) {  // the ends cross: exchanged
    double lo = c.lo, hi = c.hi;
    // Both ends move by the step, outwards or inwards: 0 to 1 becomes -0.1 to 1.1 with a step of
    // 0.1. Narrowing by 0.75 gives 0.75 and 0.25, which are exchanged so that the low end stays
    // below the high one.
    WidenRange(lo, hi, c.step, c.widen);
    EXPECT_DOUBLE_EQ(lo, c.new_lo) << c.step;
    EXPECT_DOUBLE_EQ(hi, c.new_hi) << c.step;
  }
}

TEST(DialogLogic, PointEntriesPicksAndSortedInsertion) {
  const auto entries = PointEntries({0.5, 2, 1e20}, {-2.5, 0, 1});
  ASSERT_TRUE(entries);
  EXPECT_EQ(*entries, (std::vector<std::u16string>{u"0.5 , -2.5", u"2. , 0.", u"1.e+020 , 1."}));
  // The list texts are read back into numbers, so the format must survive the round trip,
  // including the trailing point and the exponent of three digits.
  EXPECT_EQ(EntryX((*entries)[0]), 0.5);
  EXPECT_EQ(EntryY((*entries)[0]), -2.5);
  EXPECT_EQ(EntryX((*entries)[2]), 1e20);
  // The x values must strictly increase: equal neighbours are refused as well as falling ones.
  EXPECT_FALSE(PointEntries({1, 1}, {0, 0}));
  EXPECT_FALSE(PointEntries({2, 1}, {0, 0}));

  const std::vector<double> xs = {0, 1, 3};
  EXPECT_EQ(PickEntry(xs, 0.5), 1);  // exactly halfway: the right one
  EXPECT_EQ(PickEntry(xs, 0.49), 0);
  EXPECT_EQ(PickEntry(xs, 3), 2);
  // Positions left of the first entry or right of the last pick nothing, even when an entry is
  // close by.
  EXPECT_EQ(PickEntry(xs, -1), -1);
  EXPECT_EQ(PickEntry(xs, 4), -1);

  // The result is the index at which the new value keeps the list sorted: 2 goes between 1 and 3,
  // at index 2. A value already present gives -1, so no x can occur twice, and one beyond the end
  // gives the length of the list.
  EXPECT_EQ(SortedInsertIndex(xs, 2), 2);
  EXPECT_EQ(SortedInsertIndex(xs, 1), -1);
  EXPECT_EQ(SortedInsertIndex(xs, 9), 3);
  EXPECT_EQ(SortedInsertIndex({}, 9), 0);

  EXPECT_EQ(FieldValue(u"1.5e2"), 150);
  EXPECT_EQ(FieldValue(u" -3 "), -3);
  EXPECT_EQ(FieldValue(u"abc"), 0);
  // The whole text has to be a number, apart from spaces around it. "1,5" gives 0 and not the 1 in
  // front of the comma, so a caller cannot tell a bad entry from a typed 0.
  EXPECT_EQ(FieldValue(u"1,5"), 0);
  EXPECT_EQ(FieldValue(u""), 0);
}

}  // namespace
}  // namespace plot2dtest
