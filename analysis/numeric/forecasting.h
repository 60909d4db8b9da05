// Forecasting routines of the forecast menu: Brown's single, double and
// triple exponential smoothing, and the moving average carried forward over
// its own forecasts.
//
// Series are 1-based with a spare element 0.
#pragma once

#include <cstdint>

#include "core/numeric/arrays.h"

namespace numora {

// The three smoothed series, the fitted series and the forecasts of
// exponential smoothing (64-bit reals; series indexed 1..n, each n + 5 long).
struct SmoothingResult {
  arrayd s1, s2, s3;
  // F[t]: the one-step forecast of the triple smoothing made at t.
  arrayd fitted;
  double single = 0;  // S1[n]
  double twice = 0;   // a2 + b2 T
  double thrice = 0;  // a3 + b3 T + c3 T^2
};

// Smooths y[1..n] (n >= 1) with the constant alpha (0..1) and forecasts T
// periods ahead. With alpha = 1 the trend and curvature terms are 0 (no
// division by 1 - alpha).
SmoothingResult ExponentialSmoothing(const arrayd& y, int n, double alpha, int periods);

// The periods of a smoothing forecast: below 1 gives 1, above n gives n.
int ClampSmoothingPeriods(int periods, int n);

// v[1..n] holds the series; v[n + i] := the mean of v[i..i + n - 1] for
// i = 1..k, so the window of the whole series length slides over the
// forecasts already made. Sums and forecasts in 80-bit reals. v is enlarged
// when it cannot hold n + k elements.
void MovingAverageForecast(arraydd& v, int n, int k);

// The forecast count of a moving average: 1..1000.
inline constexpr int kMaxMovingAveragePeriods = 1000;
int ClampMovingAveragePeriods(int periods);

}  // namespace numora
