// Per-variable grids of candidate values spaced geometrically: dense near 0,
// sparse toward large magnitudes, never nearer to 0 than a smallest
// magnitude; and their adaptation toward where good points cluster.
#pragma once

#include <cstdint>
#include <vector>

namespace numora::qnopt {

// count candidates (at least 3) for the range lower < upper; min0 > 0 is the
// smallest magnitude used next to 0. Non-decreasing, from lower to upper.
std::vector<double> BuildCandidates(double lower, double upper, int64_t count, double min0);

// Rebuilds a grid from the values that good points take in its variable:
// each candidate gets a share of the grid's size in proportion to the points
// nearest to it, and a candidate with a share of c becomes c candidates
// spaced around it, reaching a quarter of the way toward its neighbours (a
// third, with 0 in the middle, where that window holds 0). The grid keeps its
// size, stays inside lower..upper and non-decreasing, and has no magnitude
// below min0 but 0.
void AdaptCandidates(std::vector<double>& candidates, const std::vector<double>& values, double lower,
                     double upper, double min0);

}  // namespace numora::qnopt
