// The arithmetic of the math module's operators on plain row-major data:
// element by element between two arrays or between an array and a number,
// and the matrix product summed in extended precision.
#pragma once

#include <cstdint>
#include <functional>

namespace numora::math {

enum class Operator { Add, Subtract, Multiply, Divide, Power };

// a op b for one pair of reals (pow for Power; no report for x / 0 or a pow
// outside its domain: the floating-point result stands).
double Apply(Operator op, double a, double b);

// out[i] = a[i] op b[i] for i < count. out may be a or b.
void ElementWise(Operator op, const double* a, const double* b, double* out, int64_t count);
// out[i] = a[i] op x.
void ElementWiseArrayNumber(Operator op, const double* a, double x, double* out, int64_t count);
// out[i] = x op a[i].
void ElementWiseNumberArray(Operator op, double x, const double* a, double* out, int64_t count);

// out (rows x cols) = a (rows x inner) times b (inner x cols), each element
// the dot product of a row of a and a column of b, multiplied and summed in
// extended precision from the first term to the last. b is first copied,
// transposed, into a buffer; when that buffer cannot be had its columns are
// read in place (same results). out must not overlap a or b.
//
// `stop`, when given, is asked between rows, about every few million
// multiplications: when it answers true the product ends there, the rows not
// computed set to 0, and the result is false.
bool MatrixProduct(const double* a, const double* b, double* out, int64_t rows, int64_t inner, int64_t cols,
                   const std::function<bool()>& stop = {});

}  // namespace numora::math
