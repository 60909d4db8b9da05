// Definite integral of a formula in x by the composite Boole rule.
#pragma once

#include <string>

#include "core/numeric/expression_parser.h"

namespace numora {

struct BooleIntegralResult {
  long double value = 0;
  int intervals = 0;         // N, a multiple of 4
  bool span_capped = false;  // |b - a| > 1000000: N was chosen for 1000000
};

// At least 10004 intervals, more for a wide span; the formula is compiled
// once and evaluated at each of the N + 1 nodes through the variable "x".
BooleIntegralResult BooleIntegral(TParser& parser, const std::string& formula, long double a, long double b);

}  // namespace numora
