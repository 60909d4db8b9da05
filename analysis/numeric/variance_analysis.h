// One-way and two-way analysis of variance over a block whose empty cells are
// missing observations: x[r][c] holds the value (0 when empty) and
// valid[r][c] is 1 for a cell holding text, 0 for an empty one.
//
// Every sum of squares is a sum of squared deviations from the means it is
// about, formed in extended precision about a shift (one of the values): data
// far from 0 (a spread of 1 around 1e12) keep every digit of their spread,
// and the sums, mean squares and F of one table agree with each other.
#pragma once

#include <cstdint>

#include "core/numeric/arrays.h"

namespace numora {

// The block: rows 1..q, columns 1..p.
struct ObservedBlock {
  int q = 0;
  int p = 0;
  arrayss x;
  arrayid valid;
};

// Counts, sums and moments of the columns. Sums over "valid" cells skip the
// empty ones; the row sums count them as 0.
struct ColumnSummary {
  long double N = 0;  // valid cells in all
  arraydd n;          // valid cells of column c
  long double T = 0;  // valid sum of all cells
  arraydd Tc;         // valid sum of column c
  arraydd S;          // sum of row r over every column
  long double g = 0;  // grand mean T / N (0 when N = 0)
  arraydd m;          // column means (0 for a column without cells)
  arraydd v;          // column variances, divisor n_c - 1 (undivided when n_c = 1)
  // The same about the shift: the means less the shift, and the valid sum of
  // squared deviations of column c from its mean.
  long double shift = 0;
  long double g_shifted = 0;
  arraydd m_shifted;
  arraydd squares;
};

ColumnSummary SummariseColumns(const ObservedBlock& b);

struct OneWayAnova {
  long double BG = 0, WG = 0;             // between and within sums about the means
  long double df1 = 0, df2 = 0, df3 = 0;  // p - 1, sum of (n_c - 1), their sum
  long double MS1 = 0, MS2 = 0, F = 0;    // BG / df1, WG / df2, MS1 / MS2
  long double SS1 = 0, SS2 = 0, SS3 = 0;  // the printed sums: BG, WG and the total about the grand mean
};

// Groups are the columns. Values that cannot be computed (a zero divisor)
// stay 0.
OneWayAnova OneWay(const ObservedBlock& b, const ColumnSummary& s);

// Two-way analysis with replication: column (j - 1) K + k holds replicate k
// of level j of the column factor; the rows are the levels of the row factor.
struct TwoWayAnova {
  long double SSR = 0, SSC = 0, SSI = 0, SSE = 0, SST = 0;
  long double dfR = 0, dfC = 0, dfI = 0, dfE = 0, dfT = 0;
  long double MSR = 0, MSC = 0, MSI = 0, MSE = 0, MST = 0;
  long double FR = 0, FC = 0, FI = 0;
};

// Needs J, K >= 1 and J * K <= b.p; only the first J * K columns are used.
TwoWayAnova TwoWay(const ObservedBlock& b, const ColumnSummary& s, int J, int K);

}  // namespace numora
