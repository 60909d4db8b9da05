// Ordering of cell texts for the text sorts: case-insensitive, letters of the
// Latin alphabet folded, other characters by their code points.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace numora {

// Negative, zero or positive as a sorts before, with or after b.
int CompareTextNoCase(std::string_view a, std::string_view b);

// Sorts the texts ascending by CompareTextNoCase; texts equal apart from
// case keep their order.
void SortTextsNoCase(std::vector<std::string>& texts);

}  // namespace numora
