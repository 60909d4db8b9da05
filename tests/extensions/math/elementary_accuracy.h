// The element-wise functions' arguments with their exact values rounded
// correctly (fixtures/elementary_accuracy.inc, from mpmath), and the check
// that a result lies within 1 ulp of the exact value.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "extensions/math/elementary_kernels.h"

namespace mathtest::accuracy {

struct Case {
  double x;
  double want;  // f(x) rounded correctly
  bool exact;   // want is f(x) itself: nothing less will do
};

#include "tests/extensions/math/fixtures/elementary_accuracy.inc"

struct Function {
  numora::math::Elementary which;
  const char* name;
  std::span<const Case> cases;
  const double* at_infinities_and_nan;  // f(+inf), f(-inf), f(NaN)
};

using numora::math::Elementary;
inline const Function kFunctions[] = {
    {Elementary::Sin, "Sin", kSinCases, kSinAtInfinitiesAndNan},
    {Elementary::Cos, "Cos", kCosCases, kCosAtInfinitiesAndNan},
    {Elementary::Tan, "Tan", kTanCases, kTanAtInfinitiesAndNan},
    {Elementary::Asin, "Asin", kAsinCases, kAsinAtInfinitiesAndNan},
    {Elementary::Acos, "Acos", kAcosCases, kAcosAtInfinitiesAndNan},
    {Elementary::Atan, "Atan", kAtanCases, kAtanAtInfinitiesAndNan},
    {Elementary::Sqrt, "Sqrt", kSqrtCases, kSqrtAtInfinitiesAndNan},
    {Elementary::Exp, "Exp", kExpCases, kExpAtInfinitiesAndNan},
    {Elementary::Ln, "Ln", kLnCases, kLnAtInfinitiesAndNan},
    {Elementary::Lg, "Lg", kLgCases, kLgAtInfinitiesAndNan},
};

// The cases with +inf, -inf and NaN after them.
inline std::vector<Case> AllCases(const Function& f) {
  std::vector<Case> cases(f.cases.begin(), f.cases.end());
  const double edges[3] = {INFINITY, -INFINITY, NAN};
  for (int k = 0; k < 3; ++k) cases.push_back({edges[k], f.at_infinities_and_nan[k], true});
  return cases;
}

// The doubles in order as integers: neighbours differ by 1, -0 and +0 by 1.
inline int64_t Ordinal(double x) {
  const auto bits = std::bit_cast<int64_t>(x);
  return bits >= 0 ? bits : -(bits & INT64_MAX) - 1;
}

// Empty when `got` is a right value of the case: NaN where the value is NaN,
// the value itself where it is exact or infinite (a zero with its sign), and
// otherwise within 1 ulp of it; else what is wrong.
inline std::string Misses(const Case& c, double got) {
  char text[160];
  if (std::isnan(c.want) || std::isnan(got)) {
    if (std::isnan(c.want) == std::isnan(got)) return {};
  } else if (c.exact || std::isinf(c.want) || std::isinf(got)) {
    if (std::bit_cast<uint64_t>(got) == std::bit_cast<uint64_t>(c.want)) return {};
  } else {
    const int64_t apart = Ordinal(got) - Ordinal(c.want);
    if (apart >= -1 && apart <= 1) return {};
  }
  std::snprintf(text, sizeof text, "f(%.17g) = %.17g, want %.17g%s", c.x, got, c.want,
                c.exact ? " exactly" : " within 1 ulp");
  return text;
}

}  // namespace mathtest::accuracy
