/*
 * Sorts positions instead of strings: TextOrder builds one comparison key per text and
 * stable-sorts indices by those keys. Both SortByTextOrder overloads then move their strings into
 * a new list by following the indices. The UTF-8 overload makes QStrings only to get the order, so
 * what it hands back are the caller's own bytes.
 */
#include "platform/text_order.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <numeric>
#include <utility>

namespace numora {

std::vector<std::size_t> TextOrder(const QStringList& texts) {
  const std::size_t n = static_cast<std::size_t>(texts.size());
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  const QLocale locale;
  if (locale.language() == QLocale::C) {
    // UTF-8 bytes keep code-point order.
    std::vector<std::string> keys(n);
    // Comparing UTF-16 units would put U+10000 (first unit D800) before U+E000; as UTF-8 the lead
    // bytes F0 and EE sort them correctly.
    for (std::size_t i = 0; i < n; ++i) keys[i] = texts[static_cast<qsizetype>(i)].toCaseFolded().toStdString();
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  } else {
    // Each text's key made once; comparing keys is far cheaper than
    // collating the texts at every comparison.
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(n);
    for (const QString& text : texts) keys.push_back(collator.sortKey(text));
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a].compare(keys[b]) < 0; });
  }
  return order;
}

void SortByTextOrder(QStringList& texts) {
  const std::vector<std::size_t> order = TextOrder(texts);
  QStringList sorted;
  sorted.reserve(texts.size());
  // order[k] is the source of output k: {"b", "a"} gives {1, 0}. Each index occurs once, so no
  // string is read after being moved from.
  for (const std::size_t i : order) sorted.push_back(std::move(texts[static_cast<qsizetype>(i)]));
  texts = std::move(sorted);
}

void SortByTextOrder(std::vector<std::string>& utf8_texts) {
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(utf8_texts.size()));
  for (const std::string& text : utf8_texts)
    texts.push_back(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  const std::vector<std::size_t> order = TextOrder(texts);
  std::vector<std::string> sorted;
  sorted.reserve(utf8_texts.size());
  for (const std::size_t i : order) sorted.push_back(std::move(utf8_texts[i]));
  utf8_texts = std::move(sorted);
}

}  // namespace numora
