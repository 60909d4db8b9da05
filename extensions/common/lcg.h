// The small linear congruential generator s = (2053 s + 13849) mod 65536 of
// the extension libraries: a uniform value s / 65536 in [0, 1), and an
// approximately normal value from the sum of twelve uniform ones.
#pragma once

namespace numora::ext {

// One step on the given state; returns the new state / 65536.
double LcgUniform(double& state);
// Twelve steps on the given state: (sum - 6) * sigma + mu.
double LcgNormal(double& state, double mu, double sigma);

// The library's two process-wide states (each its own), both 0 after
// ResetLcgStates, which a library calls when it is loaded.
double LcgUniform();
double LcgNormal(double mu, double sigma);
void ResetLcgStates();

}  // namespace numora::ext
