// Sin, Cos, Tan, Asin, Acos, Atan, Sqrt, Exp, Ln and Lg over arrays: a new
// object of the argument's own type and shape holding the C library's
// function of each element (domain errors give its results, no report).
#pragma once

#include <cstdint>

namespace numora::math {

enum class Elementary { Sin, Cos, Tan, Asin, Acos, Atan, Sqrt, Exp, Ln, Lg };

// out[i] = f(in[i]); out may be in.
void ApplyElementary(Elementary f, const double* in, double* out, int64_t count);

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
