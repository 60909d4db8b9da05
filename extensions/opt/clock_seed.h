// The seed of the sampling searches' random state: the processor clock of
// the run-time library in milliseconds, modulo 1000, divided by 1000.
#pragma once

#include <ctime>

namespace numora::qnopt {

inline double ClockSeed() {
  const auto ms = static_cast<long long>(static_cast<double>(std::clock()) * 1000.0 / CLOCKS_PER_SEC);
  return static_cast<double>(ms % 1000) / 1000.0;
}

}  // namespace numora::qnopt
