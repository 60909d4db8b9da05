#include "analysis/numeric/lad_regression.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

namespace {

// One candidate slope through a pivot: the value, the weight and the point
// the slope leads to.
struct Slope {
  double value;
  double weight;
  std::int32_t point;
};

// The points and the walk from line to line.
class LadSearch {
 public:
  LadSearch(const arrayd& X, const arrayd& Y, std::int32_t n) : x_(X.begin() + 1, X.begin() + 1 + n),
                                                                  y_(Y.begin() + 1, Y.begin() + 1 + n) {}

  struct Line {
    std::int32_t pivot = 0;  // a point on the line
    std::int32_t other = 0;  // a second point on it
    double slope = 0;
    long double deviation = 0;  // sum of the absolute residuals
  };

  // The best line through point p: its slope is a lower weighted median of
  // the slopes (y_i - y_p) / (x_i - x_p) with the weights |x_i - x_p|, which
  // minimises the sum of |x_i - x_p| |slope_i - b|, the deviation sum of the
  // lines through p. Points with x_i = x_p add the same to every such line.
  Line TurnAbout(std::int32_t p) {
    slopes_.clear();
    long double total = 0;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(x_.size()); ++i) {
      const double dx = x_[i] - x_[p];
      if (dx == 0) continue;
      slopes_.push_back({(y_[i] - y_[p]) / dx, std::fabs(dx), i});
      total += std::fabs(dx);
    }
    Line line;
    line.pivot = p;
    line.other = p;
    if (slopes_.empty()) return line;
    const long double half = total / 2;
    std::size_t lo = 0, hi = slopes_.size();
    long double below = 0;  // weight of the slopes known to lie before lo
    const auto by_value = [](const Slope& a, const Slope& b) { return a.value < b.value; };
    while (hi - lo > 1) {
      const std::size_t mid = lo + (hi - lo) / 2;
      std::nth_element(slopes_.begin() + lo, slopes_.begin() + mid, slopes_.begin() + hi, by_value);
      long double left = 0;
      for (std::size_t k = lo; k < mid; ++k) left += slopes_[k].weight;
      if (below + left >= half) {
        hi = mid;
      } else {
        below += left;
        lo = mid;
      }
    }
    line.slope = slopes_[lo].value;
    line.other = slopes_[lo].point;
    line.deviation = Deviation(p, line.slope);
    return line;
  }

  // Sum of |y_i - y_p - b (x_i - x_p)|; a residual that is rounding noise
  // next to the values it came from counts as 0.
  long double Deviation(std::int32_t p, double b) const {
    long double sum = 0;
    for (std::size_t i = 0; i < x_.size(); ++i) sum += std::fabs(Residual(p, b, static_cast<std::int32_t>(i)));
    return sum;
  }

  // y_i - y_p - b (x_i - x_p), 0 when it is within kOnLine of its terms.
  long double Residual(std::int32_t p, double b, std::int32_t i) const {
    const long double dy = static_cast<long double>(y_[i]) - y_[p];
    const long double shift = static_cast<long double>(b) * (static_cast<long double>(x_[i]) - x_[p]);
    const long double r = dy - shift;
    return std::fabs(r) <= kOnLine * (std::fabs(dy) + std::fabs(shift)) ? 0.0L : r;
  }

  // A point on the line whose turn may still gain (the line fails the
  // optimality condition there), or -1 when there is none. Turning about a
  // point z on the line gains nothing exactly when
  //   |sum over the points off the line of sign(r_i) (x_i - x_z)|
  //     <= sum over the points on the line of |x_i - x_z|,
  // and a line that passes this test at each of its points is optimal.
  std::int32_t Violator(const Line& line) {
    const std::int32_t n = static_cast<std::int32_t>(x_.size());
    long double s0 = 0, s1 = 0;
    on_line_.clear();
    for (std::int32_t i = 0; i < n; ++i) {
      const long double r = Residual(line.pivot, line.slope, i);
      if (i == line.pivot || i == line.other || r == 0) {
        on_line_.push_back({static_cast<double>(x_[i]), 0, i});
        continue;
      }
      const long double sign = r > 0 ? 1 : -1;
      s0 += sign;
      s1 += sign * x_[i];
    }
    // Sums of |x_i - x_z| over the points on the line, from prefix sums of
    // their sorted x.
    std::sort(on_line_.begin(), on_line_.end(),
              [](const Slope& a, const Slope& b) { return a.value < b.value; });
    const std::size_t k = on_line_.size();
    prefix_.assign(k + 1, 0.0L);
    for (std::size_t j = 0; j < k; ++j) prefix_[j + 1] = prefix_[j] + on_line_[j].value;
    std::int32_t worst = -1;
    long double worst_excess = 0;
    for (std::size_t j = 0; j < k; ++j) {
      const long double xz = on_line_[j].value;
      const long double spread = (xz * j - prefix_[j]) + ((prefix_[k] - prefix_[j + 1]) - xz * (k - j - 1));
      const long double excess = std::fabs(s1 - xz * s0) - spread;
      if (excess > worst_excess) {
        worst_excess = excess;
        worst = on_line_[j].point;
      }
    }
    return worst;
  }

  double X(std::int32_t i) const { return x_[i]; }
  double Y(std::int32_t i) const { return y_[i]; }

 private:
  // A residual within this fraction of the values it came from puts the
  // point on the line.
  static constexpr long double kOnLine = 1e-13L;

  std::vector<double> x_, y_;
  std::vector<Slope> slopes_, on_line_;
  std::vector<long double> prefix_;
};

}  // namespace

void LadRegression(const arrayd& X, const arrayd& Y, std::int32_t n, double& A, double& B,
                   double& MeanAbsDev) {
  A = 0;
  B = 0;
  if (n < 1) return;
  if (n == 1) {
    A = Y[1];
    MeanAbsDev = 0;
    return;
  }
  const arrayd x(X.begin(), X.begin() + n + 1), y(Y.begin(), Y.begin() + n + 1);
  if (std::all_of(x.begin() + 2, x.end(), [&x](double v) { return v == x[1]; })) {
    // Every line through the points' column is as good as its horizontal
    // one: the median of y.
    const SlopeBalance level = LadSlopeBalance(0, n, x, y);
    A = level.intercept;
    MeanAbsDev = level.deviation_sum / n;
    return;
  }

  LadSearch search(x, y, n);
  // Start at the point with the median x.
  std::vector<std::int32_t> order(n);
  for (std::int32_t i = 0; i < n; ++i) order[i] = i;
  std::nth_element(order.begin(), order.begin() + n / 2, order.end(),
                   [&search](std::int32_t a, std::int32_t b) { return search.X(a) < search.X(b); });
  LadSearch::Line line = search.TurnAbout(order[n / 2]);
  // Each turn that is taken lowers the deviation sum strictly, so no line
  // comes back; the bound only guards against rounding.
  for (std::int32_t step = 0; step < 4 * n + 100 && line.deviation > 0; ++step) {
    const std::int32_t z = search.Violator(line);
    if (z < 0) break;
    const LadSearch::Line turned = search.TurnAbout(z);
    if (!(turned.deviation < line.deviation)) break;
    line = turned;
  }
  B = line.slope;
  A = search.Y(line.pivot) - line.slope * search.X(line.pivot);
  MeanAbsDev = static_cast<double>(line.deviation / n);
}

}  // namespace numora
