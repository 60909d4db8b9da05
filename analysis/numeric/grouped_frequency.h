// Grouped frequency table of a sorted pool: k groups of equal width between
// its smallest and largest value, with the working-origin sums of the
// grouped mean and standard deviation.
#pragma once

#include <cstdint>
#include <vector>

#include "core/numeric/arrays.h"

namespace numora {

struct FrequencyGroup {
  double lower = 0;  // L(i) = min + h(i - 1)
  double upper = 0;  // U(i) = min + h i
  std::int32_t count = 0;
  double centre = 0;  // (L + U) / 2
  double x = 0;       // (centre - origin) / h
  double fx = 0;      // count * x
  double fxx = 0;     // count * x^2
};

struct GroupedFrequency {
  double width = 0;                    // h
  double origin = 0;                   // centre of the first group with the largest count
  std::vector<FrequencyGroup> groups;  // groups[0] is group 1
  std::int32_t total = 0;              // sum of the counts
  double sum_fx = 0;
  double sum_fxx = 0;
  double grouped_mean = 0;
  double grouped_sd = 0;
  double mean = 0;  // of the values themselves
  double sd = 0;
};

// a[1..n] sorted ascending, 1 <= k. Group 1 takes min <= x <= U(1), group
// i > 1 takes L(i) < x <= U(i); the last group also takes every value above
// U(k), which the rounding of min + h k can leave just below the largest.
GroupedFrequency GroupFrequencies(std::int32_t n, const arrayd& a, std::int32_t k);

}  // namespace numora
