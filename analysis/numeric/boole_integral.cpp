#include "analysis/numeric/boole_integral.h"

#include <cmath>

namespace numora {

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
    *x = static_cast<double>(node);
    return parser.Value();
  };
  const long double first = f(a);
  long double odd = 0, two = 0, four = 0;
  for (int k = 1; k < n; ++k) {
    const long double v = f(a + k * h);
    if (k % 2 == 1)
      odd += v;
    else if (k % 4 == 2)
      two += v;
    else
      four += v;
  }
  const long double last = f(b);
  result.value = (2 * h / 45) * (7 * first + 32 * odd + 12 * two + 14 * four + 7 * last);
  return result;
}

}  // namespace numora
