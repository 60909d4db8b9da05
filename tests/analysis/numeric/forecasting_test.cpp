#include "analysis/numeric/forecasting.h"

#include <gtest/gtest.h>

#include <vector>

namespace numora {
namespace {

arrayd Series(std::vector<double> values) {
  arrayd y(values.size() + 5, 0.0);
  for (std::size_t i = 0; i < values.size(); ++i) y[i + 1] = values[i];
  return y;
}

// Worked by hand for 1, 2, 3 and alpha 0.5 (every step exact in binary).
TEST(ExponentialSmoothing, SmoothsThreeTimesAndForecasts) {
  const arrayd y = Series({1, 2, 3});
  struct Case {
    int periods;
    double twice, thrice;
  };
  const Case cases[] = {{1, 3.25, 4.0}, {2, 3.75, 5.25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.periods);
    const SmoothingResult r = ExponentialSmoothing(y, 3, 0.5, c.periods);
    EXPECT_EQ(r.s1, (arrayd{0, 1, 1.5, 2.25, 0, 0, 0, 0}));
    EXPECT_EQ(r.s2, (arrayd{0, 1, 1.25, 1.75, 0, 0, 0, 0}));
    EXPECT_EQ(r.s3, (arrayd{0, 1, 1.125, 1.4375, 0, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(r.single, 2.25);
    EXPECT_DOUBLE_EQ(r.twice, c.twice);
    EXPECT_DOUBLE_EQ(r.thrice, c.thrice);
    // The fitted value at t is the triple smoothing's one-step forecast made at t.
    EXPECT_DOUBLE_EQ(r.fitted[1], 1);
    EXPECT_DOUBLE_EQ(r.fitted[3], 4.0);
  }
}

TEST(ExponentialSmoothing, BoundaryConstants) {
  const arrayd y = Series({4, -2, 7, 5});
  // alpha 1: every smoothing is the series itself and nothing divides by 0.
  const SmoothingResult one = ExponentialSmoothing(y, 4, 1.0, 3);
  for (int t = 1; t <= 4; ++t) {
    EXPECT_EQ(one.s1[t], y[t]);
    EXPECT_EQ(one.s3[t], y[t]);
    EXPECT_EQ(one.fitted[t], y[t]);
  }
  EXPECT_EQ(one.single, 5);
  EXPECT_EQ(one.twice, 5);
  EXPECT_EQ(one.thrice, 5);
  // alpha 0: everything stays at the first value.
  const SmoothingResult zero = ExponentialSmoothing(y, 4, 0.0, 3);
  for (int t = 1; t <= 4; ++t) {
    EXPECT_EQ(zero.s2[t], 4);
    EXPECT_EQ(zero.fitted[t], 4);
  }
  EXPECT_EQ(zero.twice, 4);
  EXPECT_EQ(zero.thrice, 4);
  // A single observation.
  const SmoothingResult single = ExponentialSmoothing(Series({3}), 1, 0.3, 1);
  EXPECT_DOUBLE_EQ(single.thrice, 3);
  EXPECT_DOUBLE_EQ(single.fitted[1], 3);
}

TEST(MovingAverageForecast, SlidesOverItsOwnForecasts) {
  arraydd v(20, 0.0L);
  v[1] = 1, v[2] = 2, v[3] = 3;
  MovingAverageForecast(v, 3, 2);
  EXPECT_EQ(v[4], 2.0L);
  EXPECT_EQ(v[5], 7.0L / 3);
  EXPECT_EQ(v[6], 0.0L);

  // A vector too short for the forecasts grows.
  arraydd short_vector = {0, 10, 20};
  MovingAverageForecast(short_vector, 2, 3);
  ASSERT_EQ(short_vector.size(), 6u);
  EXPECT_EQ(short_vector[3], 15.0L);
  EXPECT_EQ(short_vector[4], 17.5L);
  EXPECT_EQ(short_vector[5], 16.25L);
}

TEST(ForecastPeriods, AreClamped) {
  const std::pair<int, int> smoothing[] = {{0, 1}, {-4, 1}, {3, 3}, {7, 5}};
  for (auto [in, out] : smoothing) EXPECT_EQ(ClampSmoothingPeriods(in, 5), out) << in;
  const std::pair<int, int> moving[] = {{0, 1}, {-1, 1}, {2, 2}, {1000, 1000}, {5000, 1000}};
  for (auto [in, out] : moving) EXPECT_EQ(ClampMovingAveragePeriods(in), out) << in;
}

}  // namespace
}  // namespace numora
