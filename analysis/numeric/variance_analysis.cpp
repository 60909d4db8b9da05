#include "analysis/numeric/variance_analysis.h"

namespace numora {

namespace {

double Quotient(double a, double b) { return b != 0 ? a / b : 0; }

}  // namespace

ColumnSummary SummariseColumns(const ObservedBlock& b) {
  ColumnSummary s;
  s.n.assign(b.p + 2, 0);
  s.Tc.assign(b.p + 2, 0);
  s.m.assign(b.p + 2, 0);
  s.v.assign(b.p + 2, 0);
  s.S.assign(b.q + 2, 0);
  for (int r = 1; r <= b.q; ++r) {
    for (int c = 1; c <= b.p; ++c) {
      s.S[r] += b.x[r][c];
      if (!b.valid[r][c]) continue;
      s.n[c] += 1;
      s.Tc[c] += b.x[r][c];
    }
  }
  for (int c = 1; c <= b.p; ++c) {
    s.N += s.n[c];
    s.T += s.Tc[c];
    s.m[c] = Quotient(s.Tc[c], s.n[c]);
  }
  s.g = Quotient(s.T, s.N);
  for (int c = 1; c <= b.p; ++c) {
    double squares = 0;
    for (int r = 1; r <= b.q; ++r)
      if (b.valid[r][c]) squares += (b.x[r][c] - s.m[c]) * (b.x[r][c] - s.m[c]);
    s.v[c] = s.n[c] - 1 != 0 ? squares / (s.n[c] - 1) : squares;
  }
  return s;
}

OneWayAnova OneWay(const ObservedBlock& b, const ColumnSummary& s) {
  OneWayAnova a;
  double A = 0, Q = 0;
  for (int c = 1; c <= b.p; ++c) {
    a.BG += s.n[c] * (s.m[c] - s.g) * (s.m[c] - s.g);
    a.df2 += s.n[c] - 1;
    if (s.n[c] != 0) A += s.Tc[c] * s.Tc[c] / s.n[c];
    for (int r = 1; r <= b.q; ++r) {
      if (!b.valid[r][c]) continue;
      const double x = b.x[r][c];
      a.WG += (x - s.m[c]) * (x - s.m[c]);
      Q += x * x;
    }
  }
  a.df1 = b.p - 1;
  a.df3 = a.df1 + a.df2;
  a.MS1 = Quotient(a.BG, a.df1);
  a.MS2 = Quotient(a.WG, a.df2);
  a.F = Quotient(a.MS1, a.MS2);
  const double C = Quotient(s.T * s.T, s.N);
  a.SS1 = A - C;
  a.SS2 = Q - A;
  a.SS3 = Q - C;
  return a;
}

TwoWayAnova TwoWay(const ObservedBlock& b, const ColumnSummary& s, int J, int K) {
  const int q = b.q;
  TwoWayAnova t;
  arrays e(q + 1, J + 1);
  arrayd row_mean(q + 1, 0), level_mean(J + 1, 0);
  for (int r = 1; r <= q; ++r) {
    for (int j = 1; j <= J; ++j) {
      double sum = 0;
      for (int k = 1; k <= K; ++k) sum += b.x[r][(j - 1) * K + k];
      e[r][j] = sum / K;
      row_mean[r] += e[r][j];
      level_mean[j] += e[r][j];
    }
  }
  for (int r = 1; r <= q; ++r) row_mean[r] /= J;
  for (int j = 1; j <= J; ++j) level_mean[j] = Quotient(level_mean[j], q);

  for (int r = 1; r <= q; ++r) {
    for (int j = 1; j <= J; ++j) {
      for (int k = 1; k <= K; ++k) {
        const int c = (j - 1) * K + k;
        const double x = b.x[r][c];
        if (b.valid[r][c]) t.SST += (x - s.g) * (x - s.g);
        t.SSE += (x - e[r][j]) * (x - e[r][j]);
      }
    }
  }
  double rows = 0, levels = 0;
  for (int r = 1; r <= q; ++r) rows += (row_mean[r] - s.g) * (row_mean[r] - s.g);
  for (int j = 1; j <= J; ++j) levels += (level_mean[j] - s.g) * (level_mean[j] - s.g);
  t.SSR = static_cast<double>(J) * K * rows;
  t.SSC = static_cast<double>(q) * K * levels;
  t.SSI = t.SST - t.SSR - t.SSC - t.SSE;

  t.dfR = q - 1;
  t.dfC = J - 1;
  t.dfI = static_cast<double>(q - 1) * (J - 1);
  t.dfE = static_cast<double>(q) * J * (K - 1);
  t.dfT = static_cast<double>(q) * J * K - 1;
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
