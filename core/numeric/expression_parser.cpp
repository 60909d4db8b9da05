/*
 * Keeps the name tables and the compiled form of one formula. SetExpression hands the tables to
 * CompileFormula and lays out the returned steps with program_.Build. The steps hold the addresses
 * of the variables' cells, so a new value written to a cell counts from the next run without
 * compiling again.
 */
#include "core/numeric/expression_parser.h"

#include <clocale>
#include <cmath>

#include "core/numeric/expression_routines.h"

namespace numora {

namespace {

bool IsIdentifier(const std::string& name) {
  if (name.empty()) return false;
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!letter(name[0])) return false;
  for (char c : name)
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

}  // namespace

TCustomParser::TCustomParser() {
  for (const auto& [name, routine] : OneArgumentFunctions()) one_argument_.emplace(name, routine);
  for (const auto& [name, routine] : TwoArgumentFunctions()) two_argument_.emplace(name, routine);
}

void TCustomParser::AddVariable(const std::string& name, double* cell) { variables_.emplace(name, cell); }

void TCustomParser::SetExpression(const std::string& text) {
  // Cleared before list_ is replaced, because the program's steps point into list_. If the compile
  // then fails, the run gives 0 while expression_ keeps the refused text.
  program_.Clear();
  list_ = OperationList{};
  expression_ = text;
  if (text.empty()) return;
  char separator = '.';
  if (!PascalNumberformat) {
    const char* point = std::localeconv()->decimal_point;
    if (point && point[0]) separator = point[0];
  }
  try {
    list_ = CompileFormula(text, CompileTables{variables_, one_argument_, two_argument_, separator});
    program_.Build(list_.steps, list_.value);
  } catch (const EMathParserError& error) {
    list_ = OperationList{};
    if (!OnParserError) throw;
    OnParserError(error);
  }
}

double* TCustomParser::SetVariable(const std::string& name, double value) {
  if (auto it = variables_.find(name); it != variables_.end()) {
    *it->second = value;
    return it->second;
  }
  if (!IsIdentifier(name)) throw EBadName(name);
  std::string upper = name;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // The two words are refused anywhere in a name: "Model" becomes MODEL, which contains MOD.
  if (upper.find("DIV") != std::string::npos || upper.find("MOD") != std::string::npos) throw EBadName(upper);
  // A deque leaves earlier cells where they are as it grows; variables_ and compiled steps keep
  // pointers to them.
  double* cell = &own_cells_.emplace_back(value);
  variables_.emplace(upper, cell);
  return cell;
}

TParser::TParser() {
  AddVariable("A", &A);
  AddVariable("B", &B);
  AddVariable("C", &C);
  AddVariable("D", &D);
  AddVariable("E", &E);
  AddVariable("X", &X);
  AddVariable("Y", &Y);
  AddVariable("T", &T);
}

}  // namespace numora
