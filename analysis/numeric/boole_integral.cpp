#include "analysis/numeric/boole_integral.h"

#include <cmath>
#include <queue>
#include <vector>

namespace numora {

namespace {

// Boole's rule over one panel of width w from its 5 equally spaced values.
long double Boole(long double w, long double v0, long double v1, long double v2, long double v3, long double v4) {
  return (w / 90) * (7 * v0 + 32 * v1 + 12 * v2 + 32 * v3 + 7 * v4);
}

// A panel with its 9 equally spaced values: the rule over the whole (coarse)
// and over its two halves (fine); their difference estimates the error.
struct Panel {
  double left, width;
  double v[9];
  double fine, error, magnitude;
};

struct LargerError {
  bool operator()(const Panel& p, const Panel& q) const { return p.error < q.error; }
};

}  // namespace

BooleIntegralResult BooleIntegral(TParser& parser, const std::string& formula, long double a, long double b) {
  BooleIntegralResult result;
  long double span = std::fabs(b - a);
  if (span > 1000000) {
    result.span_capped = true;
    span = 1000000;
  }
  long double n0 = std::trunc(span);
  if (n0 < 10000) n0 = 10000;
  const int panels = static_cast<int>(std::trunc(n0 / 4)) + 1;
  const int n = 4 * panels;
  const long double h = (b - a) / n;
  result.intervals = n;

  double* x = parser.SetVariable("x", static_cast<double>(a));
  parser.SetExpression(formula);
  auto f = [&](long double node) {
    ++result.evaluations;
    *x = static_cast<double>(node);
    return parser.Value();
  };

  // The first, uniform rule; its nodes' values are kept for the panels.
  std::vector<double> nodes(static_cast<std::size_t>(n) + 1);
  nodes[0] = f(a);
  for (int k = 1; k < n; ++k) nodes[k] = f(a + k * h);
  nodes[n] = f(b);

  // A panel from its 5 values at the quarters (the 4 midpoints evaluated).
  auto make = [&](long double left, long double width, const double (&five)[5]) {
    Panel p{static_cast<double>(left), static_cast<double>(width), {}, 0, 0, 0};
    for (int k = 0; k < 5; ++k) p.v[2 * k] = five[k];
    for (int k = 0; k < 4; ++k) p.v[2 * k + 1] = f(left + (2 * k + 1) * width / 8);
    const long double coarse = Boole(width, p.v[0], p.v[2], p.v[4], p.v[6], p.v[8]);
    const long double fine = Boole(width / 2, p.v[0], p.v[1], p.v[2], p.v[3], p.v[4]) +
                             Boole(width / 2, p.v[4], p.v[5], p.v[6], p.v[7], p.v[8]);
    p.fine = static_cast<double>(fine);
    p.error = static_cast<double>(std::fabs(fine - coarse));
    long double sum = 0;
    for (int k = 0; k < 9; ++k) sum += std::fabs(p.v[k]) * (k == 0 || k == 8 ? 0.5L : 1);
    p.magnitude = static_cast<double>(sum * std::fabs(width) / 8);
    return p;
  };

  // The integral of |f|, from the first rule's nodes (trapezoids); it only
  // decides which panels are settled at once. The accuracy is judged against
  // the panels' own integrals of |f|, which follow their refinement.
  long double magnitude = (std::fabs(nodes[0]) + std::fabs(nodes[n])) / 2;
  for (int k = 1; k < n; ++k) magnitude += std::fabs(nodes[k]);
  magnitude *= std::fabs(h);
  long double scale = 0;

  // Panels whose error is a thousandth of their share of the tolerance are
  // settled at once; the others wait in a queue, the largest error first.
  long double settled = 0, settled_error = 0, open = 0, open_error = 0;
  std::priority_queue<Panel, std::vector<Panel>, LargerError> queue;
  const auto share = [&](long double width) {
    return kBooleTolerance * magnitude * std::fabs(width) / std::fabs(b - a) / 1000;
  };
  const auto place = [&](const Panel& p) {
    scale += p.magnitude;
    if (p.error <= share(p.width)) {
      settled += p.fine;
      settled_error += p.error;
    } else {
      open += p.fine;
      open_error += p.error;
      queue.push(p);
    }
  };
  for (int j = 0; j < panels; ++j) {
    const double five[5] = {nodes[4 * j], nodes[4 * j + 1], nodes[4 * j + 2], nodes[4 * j + 3], nodes[4 * j + 4]};
    place(make(a + 4 * j * h, 4 * h, five));
  }
  std::vector<double>().swap(nodes);

  while (!queue.empty() && settled_error + open_error > kBooleTolerance * scale) {
    if (result.evaluations + 8 > kBooleMaxEvaluations || queue.size() >= kBooleMaxOpenPanels) {
      result.converged = false;
      break;
    }
    const Panel p = queue.top();
    queue.pop();
    open -= p.fine;
    open_error -= p.error;
    scale -= p.magnitude;
    const long double half = static_cast<long double>(p.width) / 2;
    const double left[5] = {p.v[0], p.v[1], p.v[2], p.v[3], p.v[4]};
    const double right[5] = {p.v[4], p.v[5], p.v[6], p.v[7], p.v[8]};
    place(make(p.left, half, left));
    place(make(p.left + half, half, right));
    // The running sums drift as panels come and go: add them up afresh
    // before believing they are small enough.
    if (settled_error + open_error <= kBooleTolerance * scale) {
      auto copy = queue;
      open = open_error = 0;
      for (; !copy.empty(); copy.pop()) {
        open += copy.top().fine;
        open_error += copy.top().error;
      }
    }
  }
  result.value = settled + open;
  return result;
}

}  // namespace numora
