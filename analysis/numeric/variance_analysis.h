// One-way and two-way analysis of variance over a block whose empty cells are
// missing observations: x[r][c] holds the value (0 when empty) and
// valid[r][c] is 1 for a cell holding text, 0 for an empty one.
#pragma once

#include <cstdint>

#include "core/numeric/arrays.h"

namespace numora {

// The block: rows 1..q, columns 1..p.
struct ObservedBlock {
  int q = 0;
  int p = 0;
  arrays x;
  arrayid valid;
};

// Counts, sums and moments of the columns. Sums over "valid" cells skip the
// empty ones; the row sums count them as 0.
struct ColumnSummary {
  double N = 0;  // valid cells in all
  arrayd n;      // valid cells of column c
  double T = 0;  // valid sum of all cells
  arrayd Tc;     // valid sum of column c
  arrayd S;      // sum of row r over every column
  double g = 0;  // grand mean T / N (0 when N = 0)
  arrayd m;      // column means (0 for a column without cells)
  arrayd v;      // column variances, divisor n_c - 1 (undivided when n_c = 1)
};

ColumnSummary SummariseColumns(const ObservedBlock& b);

struct OneWayAnova {
  double BG = 0, WG = 0;             // between and within sums about the means
  double df1 = 0, df2 = 0, df3 = 0;  // p - 1, sum of (n_c - 1), their sum
  double MS1 = 0, MS2 = 0, F = 0;    // BG / df1, WG / df2, MS1 / MS2
  double SS1 = 0, SS2 = 0, SS3 = 0;  // the printed sums by the shortcut formulas
};

// Groups are the columns. Values that cannot be computed (a zero divisor)
// stay 0.
OneWayAnova OneWay(const ObservedBlock& b, const ColumnSummary& s);

// Two-way analysis with replication: column (j - 1) K + k holds replicate k
// of level j of the column factor; the rows are the levels of the row factor.
struct TwoWayAnova {
  double SSR = 0, SSC = 0, SSI = 0, SSE = 0, SST = 0;
  double dfR = 0, dfC = 0, dfI = 0, dfE = 0, dfT = 0;
  double MSR = 0, MSC = 0, MSI = 0, MSE = 0, MST = 0;
  double FR = 0, FC = 0, FI = 0;
};

// Needs J, K >= 1 and J * K <= b.p; only the first J * K columns are used.
TwoWayAnova TwoWay(const ObservedBlock& b, const ColumnSummary& s, int J, int K);

}  // namespace numora
