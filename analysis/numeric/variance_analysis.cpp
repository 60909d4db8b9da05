/*
 * Computes one-way and two-way analyses of variance from a block whose cells carry validity flags.
 * SummariseColumns comes first and picks a shift, the first valid value; the analyses work on
 * values less that shift, so a large common offset does not use up the precision of the squares.
 * OneWay and TwoWay therefore need the summary of the very block they are given. Mean squares and
 * F ratios go through Quotient, which gives 0 for a zero divisor.
 */
#include "analysis/numeric/variance_analysis.h"

#include <cmath>
#include <vector>

#include "analysis/numeric/compensated_sum.h"

namespace numora {

namespace {

long double Quotient(long double a, long double b) { return b != 0 ? a / b : 0; }

// Sum of squared deviations d_i, corrected by the deviations' own sum: the
// mean they are taken from carries a rounding error, and sum d^2 - (sum d)^2 / n
// takes it out (the corrected two-pass formula).
class SquaredDeviations {
 public:
  void Add(long double d) {
    sum_ += d;
    squares_ += d * d;
    ++count_;
  }
  long double Value() const {
    if (count_ == 0) return 0;
    // Deviations 1, 2, 3 have sum 6 and squares 14, so the result is 14 - 36 / 3 = 2, the same as
    // about their own mean. An error common to all deviations thus drops out.
    const long double v = squares_ - sum_ * sum_ / count_;
    // Rounding can push nearly equal deviations slightly below 0, which no sum of squares may be.
    return v > 0 ? v : 0;
  }

 private:
  long double sum_ = 0, squares_ = 0, count_ = 0;
};

// The first valid value of the block, 0 when it has none.
long double FirstValid(const ObservedBlock& b) {
  for (int c = 1; c <= b.p; ++c)
    for (int r = 1; r <= b.q; ++r)
      if (b.valid[r][c]) return b.x[r][c];
  return 0;
}

}  // namespace

ColumnSummary SummariseColumns(const ObservedBlock& b) {
  ColumnSummary s;
  s.n.assign(b.p + 2, 0);
  s.Tc.assign(b.p + 2, 0);
  s.m.assign(b.p + 2, 0);
  s.v.assign(b.p + 2, 0);
  s.m_shifted.assign(b.p + 2, 0);
  s.squares.assign(b.p + 2, 0);
  s.S.assign(b.q + 2, 0);
  s.shift = FirstValid(b);

  // Row by row, as the block is laid out in memory.
  std::vector<CompensatedSum> columns(b.p + 2), shifted(b.p + 2);
  for (int r = 1; r <= b.q; ++r) {
    CompensatedSum row;
    for (int c = 1; c <= b.p; ++c) {
      const long double x = b.x[r][c];
      // The row total takes each cell before the validity test, while the column figures below
      // take valid cells only.
      row.Add(x);
      if (!b.valid[r][c]) continue;
      s.n[c] += 1;
      columns[c].Add(x);
      // Values 1000001, 1000002, 1000003 enter as 0, 1, 2; their shifted mean is 1 and the
      // reported mean 1000002.
      shifted[c].Add(x - s.shift);
    }
    s.S[r] = row.Value();
  }
  CompensatedSum total, total_shifted;
  for (int c = 1; c <= b.p; ++c) {
    s.Tc[c] = columns[c].Value();
    total.Add(s.Tc[c]);
    total_shifted.Add(shifted[c].Value());
    s.N += s.n[c];
    s.m_shifted[c] = Quotient(shifted[c].Value(), s.n[c]);
    // Without the test an empty column would report the shift as its mean.
    s.m[c] = s.n[c] != 0 ? s.shift + s.m_shifted[c] : 0;
  }
  s.T = total.Value();
  s.g_shifted = Quotient(total_shifted.Value(), s.N);
  s.g = s.N != 0 ? s.shift + s.g_shifted : 0;

  std::vector<SquaredDeviations> squares(b.p + 2);
  // A second pass, because the deviations need the finished column means.
  for (int r = 1; r <= b.q; ++r)
    for (int c = 1; c <= b.p; ++c)
      if (b.valid[r][c]) squares[c].Add((b.x[r][c] - s.shift) - s.m_shifted[c]);
  for (int c = 1; c <= b.p; ++c) {
    s.squares[c] = squares[c].Value();
    // A single value keeps its undivided sum, and an empty column divides 0 by -1, which is still
    // zero.
    s.v[c] = s.n[c] - 1 != 0 ? s.squares[c] / (s.n[c] - 1) : s.squares[c];
  }
  return s;
}

OneWayAnova OneWay(const ObservedBlock& b, const ColumnSummary& s) {
  OneWayAnova a;
  CompensatedSum between, within;
  SquaredDeviations total;
  for (int c = 1; c <= b.p; ++c) {
    // Both means are less the same shift, so it cancels here.
    const long double d = s.m_shifted[c] - s.g_shifted;
    if (s.n[c] != 0) between.Add(s.n[c] * d * d);
    within.Add(s.squares[c]);
    a.df2 += s.n[c] - 1;
  }
  // The total is summed from the observations themselves, not taken as BG + WG.
  for (int r = 1; r <= b.q; ++r)
    for (int c = 1; c <= b.p; ++c)
      if (b.valid[r][c]) total.Add((b.x[r][c] - s.shift) - s.g_shifted);
  a.BG = between.Value();
  a.WG = within.Value();
  a.df1 = b.p - 1;
  a.df3 = a.df1 + a.df2;
  a.MS1 = Quotient(a.BG, a.df1);
  a.MS2 = Quotient(a.WG, a.df2);
  a.F = Quotient(a.MS1, a.MS2);
  a.SS1 = a.BG;
  a.SS2 = a.WG;
  a.SS3 = total.Value();
  return a;
}

// Each row holds K replicates for each of J levels, so the block needs at least J * K columns, and
// J and K must be at least 1.
TwoWayAnova TwoWay(const ObservedBlock& b, const ColumnSummary& s, int J, int K) {
  const int q = b.q;
  const long double h = s.shift, g = s.g_shifted;
  TwoWayAnova t;
  // Cell, row and level means, all less the shift; an empty cell counts 0.
  arrayss e(q + 1, J + 1);
  arraydd row_mean(q + 1, 0), level_mean(J + 1, 0);
  bool complete = true;
  for (int r = 1; r <= q; ++r) {
    for (int j = 1; j <= J; ++j) {
      CompensatedSum sum;
      for (int k = 1; k <= K; ++k) {
        // Level j owns K adjacent columns: with K = 3, level 2 starts at column 4.
        const int c = (j - 1) * K + k;
        sum.Add(b.x[r][c] - h);
        complete = complete && b.valid[r][c];
      }
      e[r][j] = sum.Value() / K;
      row_mean[r] += e[r][j];
      level_mean[j] += e[r][j];
    }
  }
  for (int r = 1; r <= q; ++r) row_mean[r] /= J;
  // Quotient covers a block without rows.
  for (int j = 1; j <= J; ++j) level_mean[j] = Quotient(level_mean[j], q);

  SquaredDeviations total;
  CompensatedSum residual;
  for (int r = 1; r <= q; ++r) {
    for (int j = 1; j <= J; ++j) {
      SquaredDeviations cell;
      for (int k = 1; k <= K; ++k) {
        const int c = (j - 1) * K + k;
        const long double y = b.x[r][c] - h;
        if (b.valid[r][c]) total.Add(y - g);
        cell.Add(y - e[r][j]);
      }
      residual.Add(cell.Value());
    }
  }
  t.SST = total.Value();
  t.SSE = residual.Value();
  CompensatedSum rows, levels;
  for (int r = 1; r <= q; ++r) rows.Add((row_mean[r] - g) * (row_mean[r] - g));
  for (int j = 1; j <= J; ++j) levels.Add((level_mean[j] - g) * (level_mean[j] - g));
  // Each row mean stands for J * K cells; J is widened first so that the product cannot overflow
  // int.
  t.SSR = static_cast<long double>(J) * K * rows.Value();
  t.SSC = static_cast<long double>(q) * K * levels.Value();
  if (complete) {
    // Every cell observed: the interaction is its own sum of squares, which
    // the difference of the others would leave to their rounding.
    CompensatedSum interaction;
    for (int r = 1; r <= q; ++r) {
      for (int j = 1; j <= J; ++j) {
        // The shift enters twice with plus and twice with minus, so it cancels.
        const long double d = e[r][j] - row_mean[r] - level_mean[j] + g;
        interaction.Add(d * d);
      }
    }
    t.SSI = K * interaction.Value();
  } else {
    // With an empty cell the interaction is what the total leaves, so the four parts still add up
    // to SST.
    t.SSI = t.SST - t.SSR - t.SSC - t.SSE;
  }

  // For q = 4, J = 3, K = 2 these are 3, 2, 6 and 12, which add up to dfT = 23. With K = 1, dfE is
  // 0, so MSE and the three F ratios become 0.
  t.dfR = q - 1;
  t.dfC = J - 1;
  t.dfI = static_cast<long double>(q - 1) * (J - 1);
  t.dfE = static_cast<long double>(q) * J * (K - 1);
  t.dfT = static_cast<long double>(q) * J * K - 1;
  t.MSR = Quotient(t.SSR, t.dfR);
  t.MSC = Quotient(t.SSC, t.dfC);
  t.MSI = Quotient(t.SSI, t.dfI);
  t.MSE = Quotient(t.SSE, t.dfE);
  t.MST = Quotient(t.SST, t.dfT);
  t.FR = Quotient(t.MSR, t.MSE);
  t.FC = Quotient(t.MSC, t.MSE);
  t.FI = Quotient(t.MSI, t.MSE);
  return t;
}

}  // namespace numora
