// The row rotation of jacobi_rotation.cpp built for AVX2 with fused
// multiply-add.
#define NUMORA_WIDE_JACOBI
#include "analysis/numeric/jacobi_rotation.cpp"
