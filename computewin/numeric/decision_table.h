// Decision table under uncertainty: per alternative the worst, best and mean
// payoff, and the regret table. Plain C++ over the shared array types.
#pragma once

#include "core/numeric/arrays.h"

namespace numora {

// P[1..M][1..N]: payoff of alternative i (row) in state j (column); P needs
// at least 4 columns. On return P[i][1], P[i][2], P[i][3] hold the minimum,
// maximum and mean payoff of alternative i (overwriting those payoffs),
// Regret[i][j] := |column maximum of j - payoff| and Regret[i][0] the largest
// regret of alternative i. Regret is sized by the caller like P.
void DecisionTable(int& M, int& N, arrays& P, arrays& Regret);

}  // namespace numora
