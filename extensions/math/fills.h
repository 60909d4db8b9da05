// Filling arrays by kind: 0 zeros, 1 ones, 2 the identity pattern, 3 uniform
// numbers of the library's uniform generator, 4 normal numbers (mean 0,
// deviation 1) of its normal generator; and the script functions zeros,
// ones, eye, rand and randn, which fill an array in place or make a new
// matrix of given rows and columns.
#pragma once

#include <cstdint>

namespace numora::math {

enum class FillKind : int32_t { Zeros = 0, Ones = 1, Identity = 2, Uniform = 3, Normal = 4 };

// Fills count values row-major; the identity pattern is that of `rows` x
// `cols` (1 where the row equals the column) over the first rows * cols values.
void FillByKind(FillKind kind, double* data, int64_t count, int64_t rows, int64_t cols);

double Zeros(int32_t m, double* xx, void* caller);
double Ones(int32_t m, double* xx, void* caller);
double Eye(int32_t m, double* xx, void* caller);
double Rand(int32_t m, double* xx, void* caller);
double Randn(int32_t m, double* xx, void* caller);

}  // namespace numora::math
