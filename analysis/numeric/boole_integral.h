// Definite integral of a formula in x by the composite Boole rule.
#pragma once

#include <cstddef>
#include <string>

#include "core/numeric/expression_parser.h"

namespace numora {

struct BooleIntegralResult {
  long double value = 0;
  int intervals = 0;         // N of the first, uniform rule, a multiple of 4
  long long evaluations = 0;  // of f, the first rule's included
  bool span_capped = false;  // |b - a| > 1000000: the first N was chosen for 1000000
  bool converged = true;     // false: the accuracy was not reached within the limits below
};

// The most evaluations of f the rule makes, and the most panels it keeps
// waiting to be halved (their memory): an integrand that needs more is too
// rough for the rule.
inline constexpr long long kBooleMaxEvaluations = 1LL << 23;
inline constexpr std::size_t kBooleMaxOpenPanels = std::size_t{1} << 18;
// The accuracy asked for: the estimated error within this part of the
// integral of |f|.
inline constexpr long double kBooleTolerance = 1e-10L;

// The first rule is uniform with at least 10004 intervals, more for a wide
// span (as many as the span has units, up to 1000000). Each of its panels of
// 4 intervals is then compared with the rule over its two halves, and the
// panel whose two values differ most is halved, again and again, until the
// differences add up to kBooleTolerance of the integral of |f|: the step
// follows the accuracy reached, not the span, so a narrow peak in a wide span
// is resolved and not stepped over at a step of 1. value is the sum of the
// finer rules. The formula is compiled once and evaluated through "x".
BooleIntegralResult BooleIntegral(TParser& parser, const std::string& formula, long double a, long double b);

}  // namespace numora
