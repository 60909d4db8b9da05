// The program's one order of texts, shared by the grid's text sorts and the
// notepad's line sort: the locale's collation without regard to case (under
// a Chinese locale Chinese sorts by pinyin); under the C locale, which has no
// collation, code-point order of the case-folded texts. The locale is
// QLocale's default: the system's unless the program chose another.
#pragma once

#include <QStringList>
#include <cstddef>
#include <string>
#include <vector>

namespace numora {

// The positions of the texts in ascending order; texts the order holds equal
// keep their order.
std::vector<std::size_t> TextOrder(const QStringList& texts);

// The texts sorted ascending in that order.
void SortByTextOrder(QStringList& texts);
void SortByTextOrder(std::vector<std::string>& utf8_texts);

}  // namespace numora
