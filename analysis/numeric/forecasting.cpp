/*
 * Exponential smoothing runs one recurrence three times, each pass reading the previous pass's
 * output, and extrapolates from the last smoothed values. The moving average appends its forecasts
 * to the input vector, where later windows read them. Neither forecast applies the clamps itself.
 */
#include "analysis/numeric/forecasting.h"

#include <algorithm>

namespace numora {

namespace {

// One pass of exponential smoothing: out[1] = in[1], out[t] = a in[t] + (1 - a) out[t - 1].
void Smooth(const arrayd& in, int n, double alpha, arrayd& out) {
  out[1] = in[1];
  for (int t = 2; t <= n; ++t) out[t] = alpha * in[t] + (1 - alpha) * out[t - 1];
}

}  // namespace

// The upper bound is applied last and wins when n is below 1: periods 5 with n = 0 gives 0.
int ClampSmoothingPeriods(int periods, int n) {
  if (periods < 1) periods = 1;
  if (periods > n) periods = n;
  return periods;
}

SmoothingResult ExponentialSmoothing(const arrayd& y, int n, double alpha, int periods) {
  SmoothingResult r;
  const std::size_t size = static_cast<std::size_t>(std::max(n, 1)) + 5;
  r.s1.assign(size, 0.0);
  r.s2.assign(size, 0.0);
  r.s3.assign(size, 0.0);
  r.fitted.assign(size, 0.0);
  if (n < 1) return r;
  Smooth(y, n, alpha, r.s1);
  Smooth(r.s1, n, alpha, r.s2);
  Smooth(r.s2, n, alpha, r.s3);

  const double rest = 1 - alpha;
  const double s1 = r.s1[n], s2 = r.s2[n], s3 = r.s3[n];
  const double t = periods;

  const double a2 = 2 * s1 - s2;
  // With alpha = 1 each pass copies its input, so s1 = s2 and the quotient would be 0 / 0.
  const double b2 = rest != 0 ? alpha * (s1 - s2) / rest : 0;
  r.twice = a2 + b2 * t;

  const double a3 = 3 * (s1 - s2) + s3;
  const double k = rest != 0 ? alpha / (2 * rest * rest) : 0;
  const double b3 = k * ((6 - 5 * alpha) * s1 - 2 * (5 - 4 * alpha) * s2 + (4 - 3 * alpha) * s3);
  const double c3 = alpha * k * (s1 - 2 * s2 + s3);
  r.thrice = a3 + b3 * t + c3 * t * t;
  r.single = s1;

  for (int i = 1; i <= n; ++i) {
    double bt = 0, ct = 0;
    if (rest != 0) {
      bt = alpha * ((6 - 5 * alpha) * r.s1[i] - 2 * (5 - 4 * alpha) * r.s2[i] + (4 - 3 * alpha) * r.s3[i]) /
           rest / rest / 2;
      ct = alpha * alpha * (r.s1[i] - 2 * r.s2[i] + r.s3[i]) / rest / rest / 2;
    }
    // One period ahead, so at i = n this is the thrice formula with t = 1.
    r.fitted[i] = (3 * r.s1[i] - 3 * r.s2[i] + r.s3[i]) + bt + ct;
  }
  return r;
}

int ClampMovingAveragePeriods(int periods) { return std::clamp(periods, 1, kMaxMovingAveragePeriods); }

void MovingAverageForecast(arraydd& v, int n, int k) {
  if (n < 1 || k < 1) return;
  if (v.size() < static_cast<std::size_t>(n + k + 1)) v.resize(n + k + 1, 0.0L);
  // Ascending order is required, as window i reads the i - 1 forecasts before it: 1, 2, 3 gives 2,
  // then (2 + 3 + 2) / 3.
  for (int i = 1; i <= k; ++i) {
    long double sum = 0;
    for (int j = i; j <= i + n - 1; ++j) sum += v[j];
    v[n + i] = sum / n;
  }
}

}  // namespace numora
