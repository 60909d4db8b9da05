// Reading what the qnopt script tests print back: the numbers of each result
// line, and ASCII texts between UTF-16 and narrow strings for messages.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/narrow.h"

namespace qnopttest {

using numora::Narrow;

inline std::u16string Widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The numbers of each printed line ("x y\r\n") of a text, lines without
// numbers left out.
inline std::vector<std::vector<double>> Lines(const std::u16string& text) {
  std::vector<std::vector<double>> lines;
  std::istringstream in(Narrow(text));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::vector<double> numbers;
    double v;
    while (fields >> v) numbers.push_back(v);
    if (!numbers.empty()) lines.push_back(numbers);
  }
  return lines;
}

}  // namespace qnopttest
