#include "analysis/numeric/row_sort.h"

#include <utility>
#include <vector>

namespace numora {

void SortRowsByColumn(std::int32_t n, std::int32_t c, std::int32_t k, arrays& P, const arrays& S) {
  if (k < 0 || k > c || n < 1) return;
  const bool ascending = S[0][0] >= 0;
  std::vector<std::int32_t> idx(static_cast<std::size_t>(n) + 1);
  std::vector<double> key(static_cast<std::size_t>(n) + 1);
  for (std::int32_t i = 0; i <= n; ++i) {
    idx[i] = i;
    key[i] = S[i][k];
  }
  for (std::int32_t i = 1; i <= n - 1; ++i) {
    for (std::int32_t j = i + 1; j <= n; ++j) {
      const bool before = ascending ? key[j] < key[i] : key[j] > key[i];
      if (before) {
        std::swap(idx[i], idx[j]);
        std::swap(key[i], key[j]);
      }
    }
  }
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 0; j <= c; ++j) P[i][j] = S[idx[i]][j];
}

}  // namespace numora
