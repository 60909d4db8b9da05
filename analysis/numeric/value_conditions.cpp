/*
 * Evaluates comparisons whose operator is a text, and turns the cells of a condition row into a
 * RangeCondition or into report text. Operators are stored trimmed, so that a blank one counts as
 * a side left out.
 */
#include "analysis/numeric/value_conditions.h"

#include "platform/field_text.h"
#include "platform/number_text.h"

namespace numora {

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
  c.lower = FieldReal(lower);
  c.op1 = std::string(Trimmed(op1));
  c.op2 = std::string(Trimmed(op2));
  c.upper = FieldReal(upper);
  return c;
}

std::string RangeConditionText(std::string_view lower, std::string_view op1, std::string_view op2,
                               std::string_view upper) {
  // Joins the cells as they stand, neither trimmed nor converted, so a bound that is not a number
  // still appears.
  std::string s(lower);
  s.append(op1).append("X").append(op2).append(upper);
  return s;
}

}  // namespace numora
