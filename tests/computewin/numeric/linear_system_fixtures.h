// Systems with their LAPACK solutions (linear_systems_lapack.txt) and small
// builders for 1-based test matrices.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "core/numeric/arrays.h"

namespace numora::testing {

struct FixtureSystem {
  int rows = 0;
  int cols = 0;                            // unknowns + 1 (constants last)
  std::vector<std::vector<double>> cells;  // rows x cols, 0-based
  std::vector<double> solution;            // 0-based
  int unknowns() const { return cols - 1; }
};

inline FixtureSystem LoadFixture(const std::string& name) {
  std::ifstream in(NUMORA_SOLVER_FIXTURES);
  EXPECT_TRUE(in.good()) << NUMORA_SOLVER_FIXTURES;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream head(line);
    std::string word, found;
    FixtureSystem s;
    if (!(head >> word >> found >> s.rows >> s.cols) || word != "system" || found != name) continue;
    s.cells.assign(s.rows, std::vector<double>(s.cols));
    for (auto& row : s.cells)
      for (double& v : row) in >> v;
    in >> word;
    s.solution.resize(s.unknowns());
    for (double& v : s.solution) in >> v;
    return s;
  }
  ADD_FAILURE() << "no fixture " << name;
  return {};
}

// 1-based matrix of the given rows with one spare row and column beyond.
template <class Matrix, class Rows>
Matrix OneBased(const Rows& rows) {
  const std::size_t m = rows.size(), n = m ? rows.begin()->size() : 0;
  Matrix a(m + 2, n + 2);
  using Element = std::remove_reference_t<decltype(a[0][0])>;
  std::size_t i = 1;
  for (const auto& row : rows) {
    std::size_t j = 1;
    for (const auto v : row) a[i][j++] = static_cast<Element>(v);
    ++i;
  }
  return a;
}

inline arrays Rows64(std::initializer_list<std::initializer_list<double>> rows) {
  return OneBased<arrays>(rows);
}
inline arrayss Rows80(std::initializer_list<std::initializer_list<double>> rows) {
  return OneBased<arrayss>(rows);
}

// Column j (1-based) of a 1-based matrix as a 1-based vector with spares.
template <class Vector, class Matrix>
Vector Column(const Matrix& a, int rows, int j) {
  Vector v(rows + 2);
  for (int i = 1; i <= rows; ++i) v[i] = a[i][j];
  return v;
}

}  // namespace numora::testing
