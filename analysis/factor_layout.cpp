/*
 * Splits the text at its first X and converts each trimmed side, so "3X5" gives J = 3, K = 5.
 */
#include "analysis/factor_layout.h"

#include "platform/field_text.h"
#include "platform/number_text.h"

namespace numora {

FactorLayout ParseFactorLayout(std::string_view text) {
  FactorLayout layout;
  const std::string_view t = Trimmed(text);
  if (t.empty()) return layout;
  const std::size_t x = t.find('X');
  const std::string_view before = x == std::string_view::npos ? std::string_view() : Trimmed(t.substr(0, x));
  const std::string_view after = x == std::string_view::npos ? t : Trimmed(t.substr(x + 1));
  // Skipping an empty side keeps its default of 1: "X4" gives 1 and 4.
  if (!before.empty()) layout.J = StrToInt(before);
  if (!after.empty()) layout.K = StrToInt(after);
  return layout;
}

}  // namespace numora
