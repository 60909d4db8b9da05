#include "computewin/numeric/allocation_dp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace numora {

bool AllocationFits(double units, std::int64_t projects) {
  constexpr double kMaxElements = 5e6, kMaxSteps = 5e9;
  if (!(units <= kMaxElements)) return false;  // also NaN
  const double u = std::max(units, 0.0) + 9, p = static_cast<double>(std::max<std::int64_t>(projects, 0)) + 9;
  return u * p <= kMaxElements && u * u / 2 * p <= kMaxSteps;
}

void AllocateByDP(int Units, int Projects, arrays& Table, arrayi& Alloc) {
  const double amount = std::trunc(Table[0][0]);
  if (!(amount >= 1)) {
    // Nothing to allocate: the return of no units is 0 and no project gets any.
    Table[0][0] = 0;
    for (int j = 1; j <= Projects; ++j) Alloc[j] = 0;
    return;
  }
  const int K = static_cast<int>(amount);
  const int U = std::max(Units, K);
  arrays r(U + 2, Projects + 2);
  for (int a = 1; a <= Units; ++a)
    for (int j = 1; j <= Projects; ++j) r[a][j] = Table[a][j];
  std::vector<double> F(U + 1, 0.0), G(U + 1, 0.0);
  arrayid D(U + 1, Projects + 2);

  for (int j = 1; j <= Projects; ++j) {
    for (int a = 1; a <= U; ++a) {
      double best = -1e38;
      for (int k = 0; k <= a; ++k) {
        const double x = r[k][j] + F[a - k];
        if (x >= best) {  // the largest k wins a tie
          best = x;
          D[a][j] = k;
        }
      }
      G[a] = best;
    }
    for (int a = 1; a <= U; ++a) F[a] = G[a];
  }

  Table[0][0] = F[K];
  int a = K;
  for (int j = Projects; j >= 1; --j) {
    Alloc[j] = D[a][j];
    a -= D[a][j];
  }
}

double KnapsackByDP(int Items, arrayi& Weights, arrayi& Counts, arrayd& Values, double Capacity) {
  std::int64_t J = 0;
  for (int i = 1; i <= Items; ++i) J = std::max(J, std::int64_t{Weights[i]} * Counts[i]);
  const double limit = std::trunc(Capacity) + 2;
  if (limit < static_cast<double>(J)) J = static_cast<std::int64_t>(std::max(limit, 0.0));
  const int units = static_cast<int>(J);

  arrays table(units + 2, Items + 2);
  for (int i = 1; i <= Items; ++i) {
    const std::int64_t w = Weights[i];
    if (w < 1) continue;  // no amount of units holds it
    for (std::int64_t k = 1; k <= Counts[i] && k * w <= J; ++k) table[k * w][i] = k * Values[i];
  }
  table[0][0] = Capacity;
  arrayi alloc(Items + 2, 0);
  AllocateByDP(units, Items, table, alloc);

  // The units an item received buy copies only when they are a whole number
  // of its weight within its count; otherwise they are units nobody needed
  // (an item worth nothing or less can be handed them on a tie) and buy none.
  for (int i = 1; i <= Items; ++i) {
    const int g = alloc[i], w = Weights[i];
    Weights[i] = w >= 1 && g >= 1 && g % w == 0 && g / w <= Counts[i] ? g / w : 0;
  }
  return table[0][0];
}

double KnapsackZeroOneByDP(int Items, arrayi& Weights, arrayd& Values, double Capacity) {
  int W = -100000000;
  for (int i = 1; i <= Items; ++i) W = std::max(W, Weights[i]);
  if (W <= 0) W = 1;

  arrays table(W + 9, Items + 9);
  for (int i = 1; i <= Items; ++i)
    if (Weights[i] >= 0) table[Weights[i]][i] = Values[i];
  table[0][0] = Capacity;
  arrayi alloc(Items + 9, 0);
  AllocateByDP(W, Items, table, alloc);

  for (int i = 1; i <= Items; ++i) Weights[i] = alloc[i] == Weights[i] ? 1 : 0;
  return table[0][0];
}

}  // namespace numora
