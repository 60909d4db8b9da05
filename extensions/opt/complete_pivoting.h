// Gaussian elimination with complete pivoting for a small dense system
// M w = b. A pivot counts as zero when adding its size to 1 leaves 1: the
// matrix is then taken for singular.
#pragma once

#include <cstdint>
#include <vector>

namespace numora::qnopt {

// m: k * k values, m[row * k + col]; both m and b are overwritten. On success
// w holds the solution (k values). False when the matrix is singular in the
// sense above.
bool SolveCompletePivoting(std::vector<double>& m, std::vector<double>& b, int32_t k, std::vector<double>& w);

}  // namespace numora::qnopt
