// Coordinate grids from one-dimensional arrays. meshgrid(x, y, X, Y) stores
// into the cells X and Y two new len(y) x len(x) arrays with X[i][j] = x[j]
// and Y[i][j] = y[i]; ndgrid(x1 .. xn, X1 .. Xn) stores n new arrays of the
// sizes len(x1) .. len(xn) where element (j1 .. jn) of Xi is xi[ji]. Both
// return their first argument. Run errors "math::meshgrid" and
// "math::ndgrid": 1 argument count, 2 no array, 3 not one-dimensional,
// 4 a grid could not be made.
#pragma once

#include <cstdint>
#include <span>

namespace numora::math {

// Fills the grid of dimension `axis` (counted from 0) for these sizes:
// element (j0 .. jn-1) = values[j_axis].
void FillGrid(std::span<const int32_t> sizes, int32_t axis, const double* values, double* out);

double Meshgrid(int32_t m, double* xx, void* caller);
double Ndgrid(int32_t m, double* xx, void* caller);

}  // namespace numora::math
