/*
 * Checks the rotation of two rows of double-doubles, x' = c x - s y and y' = s x + c y, in two
 * stages. The baseline build is compared element by element with the same rotation in long double.
 * The build that RotateRows picks for this processor must then reproduce the baseline's bytes,
 * which carries the accuracy over to it.
 */
#include "analysis/numeric/jacobi_rotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "analysis/numeric/double_pair.h"

namespace numora::jacobi_rotation {
namespace {

// Rows of double-doubles in blocks of four high parts and four low parts.
std::vector<double> RandomRow(std::size_t blocks, std::mt19937_64& gen) {
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  std::vector<double> row(blocks * 8);
  for (std::size_t b = 0; b < blocks; ++b)
    for (int l = 0; l < 4; ++l) {
      // The four lanes are scaled by 2^-10, 2^-3, 2^4 and 2^11.
      const long double v = static_cast<long double>(value(gen)) * std::ldexp(1.0L, static_cast<int>(l * 7 - 10)) /
                            3;  // 64 bits, various scales
      SplitExactly(v, row[b * 8 + l], row[b * 8 + 4 + l]);
    }
  return row;
}

TEST(JacobiRotation, EveryBuildGivesTheSameBitsAndTheExactRotation) {
  std::mt19937_64 gen(7);
  const long double c = std::cos(0.3L), s = std::sin(0.3L);
  double cs[4];
  SplitExactly(c, cs[0], cs[1]);
  SplitExactly(s, cs[2], cs[3]);
  for (std::size_t blocks : {1u, 2u, 5u, 16u}) {
    SCOPED_TRACE(blocks);
    const std::vector<double> x = RandomRow(blocks, gen), y = RandomRow(blocks, gen);
    // The rotation overwrites both rows, so x and y are kept as inputs for the reference and the
    // second build.
    std::vector<double> bx = x, by = y;
    baseline::RotateRows(bx.data(), by.data(), blocks, cs);
    // Each element the rotation in 80-bit arithmetic, to its rounding.
    for (std::size_t b = 0; b < blocks; ++b)
      for (int l = 0; l < 4; ++l) {
        const std::size_t h = b * 8 + l, lo = h + 4;
        const long double xv = Joined(x[h], x[lo]), yv = Joined(y[h], y[lo]);
        // The bound follows the size of the inputs, not of the result, because c x - s y can
        // nearly cancel.
        const long double tol = 1e-18L * (std::fabs(xv) + std::fabs(yv));
        EXPECT_LE(std::fabs(Joined(bx[h], bx[lo]) - (c * xv - s * yv)), tol);
        EXPECT_LE(std::fabs(Joined(by[h], by[lo]) - (s * xv + c * yv)), tol);
      }
    std::vector<double> rx = x, ry = y;
    RotateRows(rx.data(), ry.data(), blocks, cs);  // the build this processor takes
    // Bytes are compared because == would accept 0 for -0.
    EXPECT_EQ(0, std::memcmp(rx.data(), bx.data(), rx.size() * sizeof(double)));
    EXPECT_EQ(0, std::memcmp(ry.data(), by.data(), ry.size() * sizeof(double)));
  }
}

}  // namespace
}  // namespace numora::jacobi_rotation
