/*
 * Compares texts byte by byte with ASCII capitals folded to lower case, and sorts by that
 * comparison. When one text begins with the other, the shorter comes first.
 */
#include "analysis/numeric/text_order.h"

#include <algorithm>

namespace numora {

namespace {

unsigned char Fold(char ch) {
  // Unsigned, so bytes from 128 up sort after ASCII instead of as negative numbers.
  const auto u = static_cast<unsigned char>(ch);
  return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

}  // namespace

int CompareTextNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = Fold(a[i]), y = Fold(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

void SortTextsNoCase(std::vector<std::string>& texts) {
  std::stable_sort(texts.begin(), texts.end(),
                   [](const std::string& a, const std::string& b) { return CompareTextNoCase(a, b) < 0; });
}

}  // namespace numora
