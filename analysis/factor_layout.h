// The layout of a two-factor analysis of variance as its dialog offers and
// the user edits it: "JXK", J levels of the column factor with K replicates
// each.
#pragma once

#include <string_view>

namespace numora {

// The layout typed as "JXK": parts around the first upper-case X, trimmed,
// each 1 when empty; a text without X reads as "X" followed by the text.
// Throws ConversionError for a part that is not an integer.
struct FactorLayout {
  int J = 1;
  int K = 1;
};
FactorLayout ParseFactorLayout(std::string_view text);

}  // namespace numora
