#include "analysis/numeric/lad_regression.h"

#include <cmath>

namespace numora {

namespace {

double Sign(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

}  // namespace

void HeapSortDoubles(std::int32_t n, arrayd& V) {
  // With one element the classic loop never reaches its end condition.
  if (n < 2) return;
  std::int32_t l = n / 2 + 1, ir = n;
  for (;;) {
    double held;
    if (l > 1) {
      held = V[--l];
    } else {
      held = V[ir];
      V[ir] = V[1];
      if (--ir == 1) {
        V[1] = held;
        return;
      }
    }
    std::int32_t i = l, j = l + l;
    while (j <= ir) {
      if (j < ir && V[j] < V[j + 1]) ++j;
      if (held < V[j]) {
        V[i] = V[j];
        i = j;
        j += j;
      } else {
        break;
      }
    }
    V[i] = held;
  }
}

SlopeBalance LadSlopeBalance(double t, std::int32_t n, const arrayd& x, const arrayd& y) {
  SlopeBalance result;
  if (n < 1) return result;
  arrayd v(n + 1, 0.0);
  for (std::int32_t j = 1; j <= n; ++j) v[j] = y[j] - t * x[j];
  HeapSortDoubles(n, v);
  const std::int32_t lo = (n + 1) / 2, hi = n + 1 - lo;
  result.intercept = (v[lo] + v[hi]) / 2;
  for (std::int32_t j = 1; j <= n; ++j) {
    const double d = y[j] - (t * x[j] + result.intercept);
    result.deviation_sum += std::fabs(d);
    result.balance += Sign(d) * x[j];
  }
  return result;
}

void LadRegression(const arrayd& X, const arrayd& Y, std::int32_t n, double& A, double& B,
                   double& MeanAbsDev) {
  A = 0;
  B = 0;
  if (n < 1) return;
  const arrayd x(X.begin(), X.begin() + n + 1), y(Y.begin(), Y.begin() + n + 1);
  if (n == 1) {
    A = y[1];
    MeanAbsDev = 0;
    return;
  }

  double sx = 0, sy = 0, sxy = 0, sxx = 0;
  for (std::int32_t j = 1; j <= n; ++j) {
    sx += x[j];
    sy += y[j];
    sxy += x[j] * y[j];
    sxx += x[j] * x[j];
  }
  const double del = n * sxx - sx * sx;
  double a = 0, b = 0;
  if (del != 0) {
    a = (sxx * sy - sx * sxy) / del;
    b = (n * sxy - sx * sy) / del;
  }
  double chisq = 0;
  for (std::int32_t j = 1; j <= n; ++j) {
    const double r = y[j] - (b * x[j] + a);
    chisq += r * r;
  }
  const double sigb = (chisq * del >= 0 && del != 0) ? std::sqrt(chisq / del) : 0.0;

  SlopeBalance last;
  const auto balance = [&](double t) {
    last = LadSlopeBalance(t, n, x, y);
    return last.balance;
  };

  double b1 = b;
  double f1 = balance(b1);
  double b2 = b + std::fabs(3 * sigb) * Sign(f1);
  double f2 = balance(b2);
  // Without spread the bracket cannot widen (b2 stays b1): the median line
  // at the least-squares slope, just evaluated, is the answer.
  if (b2 != b1) {
    while (f1 * f2 > 0) {
      b = 2 * b2 - b1;
      b1 = b2;
      f1 = f2;
      b2 = b;
      f2 = balance(b2);
    }
    const double tolerance = 0.01 * sigb;
    while (std::fabs(b2 - b1) > tolerance) {
      b = (b1 + b2) / 2;
      if (b == b1 || b == b2) break;
      const double f = balance(b);
      if (f * f1 >= 0) {
        f1 = f;
        b1 = b;
      } else {
        b2 = b;
      }
    }
  }
  A = last.intercept;
  B = b;
  MeanAbsDev = last.deviation_sum / n;
}

}  // namespace numora
