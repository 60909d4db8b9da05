// Conditions that select values: a comparison against one value, and a range
// "lower op1 X op2 upper" whose either side may be left out.
#pragma once

#include <string>
#include <string_view>

namespace numora {

// One of "=", ">", "<", ">=", "<=", "<>" (blanks around it ignored); any other
// operator text lets every value through.
bool Compare(long double left, std::string_view op, long double right);

struct RangeCondition {
  long double lower = 0;
  std::string op1;  // empty: no lower side
  std::string op2;  // empty: no upper side
  long double upper = 0;

  bool Holds(long double v) const {
    return (op1.empty() || Compare(lower, op1, v)) && (op2.empty() || Compare(v, op2, upper));
  }
};

// The five cells of a condition row: lower bound, first operator, marker,
// second operator, upper bound. An empty bound is 0; a bound that is not a
// number raises the conversion error.
RangeCondition ParseRangeCondition(std::string_view lower, std::string_view op1, std::string_view op2,
                                   std::string_view upper);

// The condition as shown in reports, for example 1<X<=5.
std::string RangeConditionText(std::string_view lower, std::string_view op1, std::string_view op2,
                               std::string_view upper);

}  // namespace numora
