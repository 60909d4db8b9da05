// Reference values computed with mpmath by integral_reference.py.
#pragma once

namespace integral_reference {

// An integrand in x, its lower and upper limits as typed, the integral and
// the integral of |f| (the scale its accuracy is judged at).
struct Integral {
  const char* formula;
  const char* lower;
  const char* upper;
  double value;
  double magnitude;
};

inline const Integral kIntegrals[] = {
    {"exp(-x)", "0", "20000", 1.0, 1.0},
    {"1/(1+x^2)", "-1e5", "1e5", 3.1415726535897939, 3.1415726535897939},
    {"1/(1+x^2)", "1e5", "-1e5", -3.1415726535897939, 3.1415726535897939},
    {"exp(-x^2)", "-5e4", "5e4", 1.772453850905516, 1.772453850905516},
    {"x*exp(-x)", "0", "1e5", 1.0, 1.0},
    {"1/x", "1", "1e6", 13.815510557964274, 13.815510557964274},
    {"cos(x)", "0", "10000", -0.30561438888825214, 6366.3454348539359},
    {"sqrt(x)", "0", "1", 0.66666666666666667, 0.66666666666666667},
    {"x", "0", "1", 0.5, 0.5},
    {"exp(-x^2)", "-3e6", "3e6", 1.772453850905516, 1.772453850905516},
};

}  // namespace integral_reference
