// The plane rotation of two rows of double-doubles that the Jacobi sweeps
// (jacobi_eigen.cpp) spend their time in.
//
// A row is a run of blocks of eight doubles: the high parts of four
// consecutive elements, then their low parts. The rotation is written once
// over dd::Lanes and built twice: for the baseline processor, whose exact
// products split their factors (Dekker), and, on x86-64, for AVX2 with fused
// multiply-add, whose exact products take the error from one fused operation;
// on x86-64 a third form for AVX-512 (jacobi_rotation_widest.cpp) takes two
// blocks at a time. All give the same bits; RotateRows takes the widest the
// processor has.
#pragma once

#include <cstddef>

namespace numora::jacobi_rotation {

// x := c x - s y and y := s x + c y over `blocks` blocks of the rows x and y;
// cs holds the high and low parts of c, then those of s.
void RotateRows(double* x, double* y, std::size_t blocks, const double* cs);

namespace baseline {
void RotateRows(double* x, double* y, std::size_t blocks, const double* cs);
}
namespace widest {  // an even number of blocks
void RotateRows(double* x, double* y, std::size_t blocks, const double* cs);
}
namespace wide {
void RotateRows(double* x, double* y, std::size_t blocks, const double* cs);
}

}  // namespace numora::jacobi_rotation
