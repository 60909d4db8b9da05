// The row rotation of jacobi_rotation.h for AVX-512: two blocks at a time,
// their high parts gathered into one register and their low parts into
// another. Each element goes through the same operations as in
// jacobi_rotation.cpp, the exact products' errors taken from fused
// multiply-adds, so the bits are the same. Built with -ffp-contract=off.
#include <immintrin.h>

#include "analysis/numeric/jacobi_rotation.h"

namespace numora::jacobi_rotation::widest {

void RotateRows(double* x, double* y, std::size_t blocks, const double* cs) {
  const __m512d ch = _mm512_set1_pd(cs[0]), cl = _mm512_set1_pd(cs[1]);
  const __m512d sh = _mm512_set1_pd(cs[2]), sl = _mm512_set1_pd(cs[3]);
  // Elements 0-3 of the first operand and 0-3 of the second, and 4-7 of each.
  const __m512i lower = _mm512_setr_epi64(0, 1, 2, 3, 8, 9, 10, 11);
  const __m512i upper = _mm512_setr_epi64(4, 5, 6, 7, 12, 13, 14, 15);
  for (std::size_t b = 0; b + 2 <= blocks; b += 2) {
    double* xb = x + b * 8;
    double* yb = y + b * 8;
    const __m512d x0 = _mm512_loadu_pd(xb), x1 = _mm512_loadu_pd(xb + 8);
    const __m512d y0 = _mm512_loadu_pd(yb), y1 = _mm512_loadu_pd(yb + 8);
    const __m512d xh = _mm512_permutex2var_pd(x0, lower, x1), xl = _mm512_permutex2var_pd(x0, upper, x1);
    const __m512d yh = _mm512_permutex2var_pd(y0, lower, y1), yl = _mm512_permutex2var_pd(y0, upper, y1);
    // The four products, each as its high part and an unnormalised rest.
    const __m512d cx = xh * ch, cx_rest = _mm512_fmsub_pd(xh, ch, cx) + (xh * cl + xl * ch);
    const __m512d sy = yh * sh, sy_rest = _mm512_fmsub_pd(yh, sh, sy) + (yh * sl + yl * sh);
    const __m512d sx = xh * sh, sx_rest = _mm512_fmsub_pd(xh, sh, sx) + (xh * sl + xl * sh);
    const __m512d cy = yh * ch, cy_rest = _mm512_fmsub_pd(yh, ch, cy) + (yh * cl + yl * ch);
    // x' = cx - sy and y' = sx + cy: the exact sum of the high parts (Knuth),
    // then the rests, renormalised (Dekker).
    const __m512d minus_sy = -sy;
    __m512d s = cx + minus_sy, bb = s - cx;
    __m512d rest = ((cx - (s - bb)) + (minus_sy - bb)) + (cx_rest - sy_rest);
    const __m512d nxh = s + rest, nxl = rest - (nxh - s);
    s = sx + cy;
    bb = s - sx;
    rest = ((sx - (s - bb)) + (cy - bb)) + (sx_rest + cy_rest);
    const __m512d nyh = s + rest, nyl = rest - (nyh - s);
    _mm512_storeu_pd(xb, _mm512_permutex2var_pd(nxh, lower, nxl));
    _mm512_storeu_pd(xb + 8, _mm512_permutex2var_pd(nxh, upper, nxl));
    _mm512_storeu_pd(yb, _mm512_permutex2var_pd(nyh, lower, nyl));
    _mm512_storeu_pd(yb + 8, _mm512_permutex2var_pd(nyh, upper, nyl));
  }
}

}  // namespace numora::jacobi_rotation::widest
