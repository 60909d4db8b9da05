// Assignment of n persons to n tasks by the Hungarian method: the pairing
// whose total efficiency is smallest (or largest).
#pragma once

#include "core/numeric/arrays.h"

namespace numora {

// Start of every minimum search: an element at or above it is never paired.
inline constexpr long double kHungarianBig = 3e100L;
// Two values closer than this, relative to the magnitude of the terms they
// were computed from, are equal (a reduced element that close to 0 is a zero).
inline constexpr long double kHungarianZero = 1e-8L;

// W[0 .. n-1][0 .. n-1]: person i (row) on task j (column), 80-bit; the
// routine only reads it. dir below 0 minimises and becomes -1, any other
// value maximises and becomes 1. n is left as n - 1.
//
// S[1 .. n] receives the task (1-based) of each person as a real and S[0]
// the total of those elements of W as entered. S[0 .. n + 2] are set to 0 on
// entry (S is lengthened when shorter), so an all-zero S means no pairing:
// then flag is 1. That happens when some person can only be paired through
// elements at or above kHungarianBig (or that are not numbers).
//
// Rows and columns are first reduced by their minima; each person is then
// paired along the cheapest path of alternately unpaired and paired
// elements, the offsets of the rows and columns it reaches moving by its
// cost. Ties are decided relative to the scale of the elements, so a matrix
// and its multiple by any factor pair alike; on ties the lower task number
// wins, so equal elements pair person i with task i.
void HungarianAssign(int& flag, int& n, int& dir, arrayss& W, arraydd& S);

}  // namespace numora
