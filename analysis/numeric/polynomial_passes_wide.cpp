// The passes of polynomial_passes.cpp built for AVX2 with fused multiply-add.
#define NUMORA_WIDE_PASSES
#include "analysis/numeric/polynomial_passes.cpp"
