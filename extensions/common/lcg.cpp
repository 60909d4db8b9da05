/*
 * Advances a caller's state or one of the library's own, one step per uniform value and twelve per
 * normal one.
 */
#include "extensions/common/lcg.h"

#include <cmath>

namespace numora::ext {

namespace {

double g_uniform_state = 0;
double g_normal_state = 0;

double Step(double& s) {
  s = 2053 * s + 13849;
  // The remainder modulo 65536: from state 0 the steps give 13849, then 28445846 - 434 * 65536 =
  // 3222.
  s = s - 65536 * std::trunc(s / 65536);
  return s;
}

}  // namespace

double LcgUniform(double& state) { return Step(state) / 65536; }

double LcgNormal(double& state, double mu, double sigma) {
  double sum = 0;
  for (int i = 0; i < 12; ++i) sum += Step(state) / 65536;
  // Twelve uniform values sum to mean 6 and variance 1.
  return (sum - 6) * sigma + mu;
}

double LcgUniform() { return LcgUniform(g_uniform_state); }
double LcgNormal(double mu, double sigma) { return LcgNormal(g_normal_state, mu, sigma); }

void ResetLcgStates() {
  g_uniform_state = 0;
  g_normal_state = 0;
}

}  // namespace numora::ext
