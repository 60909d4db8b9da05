// Sin, Cos, Tan, Asin, Acos, Atan, Sqrt, Exp, Ln and Lg over arrays: a new
// object of the argument's own type and shape holding the function of each
// element within 1 ulp (domain errors give the C library's results, no
// report).
#pragma once

#include <cstdint>

#include "extensions/math/elementary_kernels.h"

namespace numora::math {

double Sin(int32_t m, double* xx, void* caller);
double Cos(int32_t m, double* xx, void* caller);
double Tan(int32_t m, double* xx, void* caller);
double Asin(int32_t m, double* xx, void* caller);
double Acos(int32_t m, double* xx, void* caller);
double Atan(int32_t m, double* xx, void* caller);
double Sqrt(int32_t m, double* xx, void* caller);
double Exp(int32_t m, double* xx, void* caller);
double Ln(int32_t m, double* xx, void* caller);
double Lg(int32_t m, double* xx, void* caller);

}  // namespace numora::math
