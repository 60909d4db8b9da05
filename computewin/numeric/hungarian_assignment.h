// Assignment of n persons to n tasks by the Hungarian method: the pairing
// whose total efficiency is smallest (or largest).
#pragma once

#include "core/numeric/arrays.h"

namespace numora {

// Start of every minimum search: an element at or above it is never paired.
inline constexpr long double kHungarianBig = 3e100L;
// Elements whose magnitude is below this count as zeros.
inline constexpr long double kHungarianZero = 1e-8L;

// W[0 .. n-1][0 .. n-1]: person i (row) on task j (column), 80-bit; the
// routine destroys it. dir below 0 minimises and becomes -1, any other value
// maximises and becomes 1. n is left as n - 1.
//
// S[1 .. n] receives the task (1-based) of each person as a real and S[0]
// the total of those elements of W as entered. S[0 .. n + 2] are set to 0 on
// entry (S is lengthened when shorter), so an all-zero S means no pairing:
// then flag is 1. That happens when some person can only be paired through
// elements at or above kHungarianBig (or that are not numbers).
//
// Rows and columns are first reduced by their minima; each person is then
// paired along a path of zero elements, the uncovered elements being lowered
// (and the doubly covered raised) by their smallest value while no such path
// exists. On ties the lower task number wins, so equal elements pair person
// i with task i.
void HungarianAssign(int& flag, int& n, int& dir, arrayss& W, arraydd& S);

}  // namespace numora
