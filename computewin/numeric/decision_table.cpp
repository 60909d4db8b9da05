/*
 * Makes three passes over the payoffs: row summaries into local vectors, regrets from the column
 * maxima, then the summaries into P, last because they overwrite payoffs the regrets still read.
 */
#include "computewin/numeric/decision_table.h"

#include <cmath>
#include <vector>

namespace numora {

void DecisionTable(int& M, int& N, arrays& P, arrays& Regret) {
  std::vector<double> lowest(M + 1), highest(M + 1), mean(M + 1);
  for (int i = 1; i <= M; ++i) {
    double lo = 3e38, hi = -3e38, sum = 0;
    for (int j = 1; j <= N; ++j) {
      const double p = P[i][j];
      if (p < lo) lo = p;
      if (p > hi) hi = p;
      sum += p;
    }
    lowest[i] = lo;
    highest[i] = hi;
    // With no states the mean stays 0 instead of dividing by zero.
    mean[i] = N != 0 ? sum / N : sum;
  }
  for (int j = 1; j <= N; ++j) {
    double c = -3e38;
    for (int i = 1; i <= M; ++i)
      if (P[i][j] > c) c = P[i][j];
    // Payoffs 5 and 8 in one column give regrets 3 and 0.
    for (int i = 1; i <= M; ++i) Regret[i][j] = std::fabs(c - P[i][j]);
  }
  for (int i = 1; i <= M; ++i) {
    double largest = -3e38;
    for (int j = 1; j <= N; ++j)
      if (Regret[i][j] > largest) largest = Regret[i][j];
    Regret[i][0] = largest;
  }
  for (int i = 1; i <= M; ++i) {
    P[i][1] = lowest[i];
    P[i][2] = highest[i];
    P[i][3] = mean[i];
  }
}

}  // namespace numora
