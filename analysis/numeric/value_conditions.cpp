#include "analysis/numeric/value_conditions.h"

#include "platform/number_text.h"

namespace numora {

namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

long double Bound(std::string_view text) {
  const std::string_view t = Trimmed(text);
  return t.empty() ? 0 : StrToFloat(t);
}

}  // namespace

bool Compare(long double left, std::string_view op, long double right) {
  op = Trimmed(op);
  if (op == "=") return left == right;
  if (op == ">") return left > right;
  if (op == "<") return left < right;
  if (op == ">=") return left >= right;
  if (op == "<=") return left <= right;
  if (op == "<>") return left != right;
  return true;
}

RangeCondition ParseRangeCondition(std::string_view lower, std::string_view op1, std::string_view op2,
                                   std::string_view upper) {
  RangeCondition c;
  c.lower = Bound(lower);
  c.op1 = std::string(Trimmed(op1));
  c.op2 = std::string(Trimmed(op2));
  c.upper = Bound(upper);
  return c;
}

std::string RangeConditionText(std::string_view lower, std::string_view op1, std::string_view op2,
                               std::string_view upper) {
  std::string s(lower);
  s.append(op1).append("X").append(op2).append(upper);
  return s;
}

}  // namespace numora
