#include "analysis/equation_pages.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "analysis/function_pages.h"
#include "analysis/numeric/muller_roots.h"
#include "analysis/numeric/nonlinear_system.h"
#include "platform/errors.h"
#include "platform/field_text.h"
#include "platform/number_text.h"
#include "platform/random.h"

namespace numora {

namespace {

// The parts end to end (operator+ on literals trips a false -Wrestrict in GCC 12).
std::string Join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out.append(p);
  return out;
}

// A tolerance field: `empty` when empty, and also when below 1e-12.
long double ToleranceField(const std::string& text, long double empty) {
  const long double eps = FieldReal(text, empty);
  return eps < 1e-12L ? empty : eps;
}

std::vector<std::string> Texts(std::int32_t n, const arraydd& x) {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(n));
  for (std::int32_t i = 1; i <= n; ++i) out.push_back(GeneralText(x[i]));
  return out;
}

// f at x for the root searches of the single-equation page. A value that
// overflows is +inf: a steep function stepped too far, and both searches
// take a value that grows tenfold as a step to halve, so the step comes back
// to where f is finite instead of ending the search with the overflow.
long double Guarded(const ScalarFunction& f, long double x) {
  try {
    return f(x);
  } catch (const MathError& e) {
    if (e.kind() != MathError::Kind::Overflow) throw;
    return std::numeric_limits<long double>::infinity();
  }
}

// Whether a candidate r of the root searches (where |f| came within the
// tolerance) is a root to list: f is 0 at r, or f changes sign across r
// within 10 tolerances relative to r, or |f(r)| is within the tolerance
// relative to f's magnitude around r (at r -/+ 1% of max(|r|, 1)). A
// function that only tends to 0, as exp(x) does to the left or 1/x far out,
// is as small around its candidate as at it, so its candidates are dropped.
bool IsRootToList(const ScalarFunction& f, long double r, long double eps) {
  const long double at = Guarded(f, r);
  if (at == 0) return true;
  if (!std::isfinite(at) || !std::isfinite(r)) return false;
  const long double unit = std::max(std::fabs(r), 1.0L);
  const long double near = 10 * eps * unit;
  const long double below = Guarded(f, r - near), above = Guarded(f, r + near);
  if ((below <= 0 && above >= 0) || (below >= 0 && above <= 0)) return true;
  const long double around = std::max(std::fabs(Guarded(f, r - unit / 100)), std::fabs(Guarded(f, r + unit / 100)));
  return std::fabs(at) <= eps * around;
}

}  // namespace

std::int32_t ShownEquationCount(const std::string& count_text) {
  return std::clamp(count_text.empty() ? 4 : StrToInt(count_text), 1, kMaxEquationCount);
}

std::optional<std::int32_t> ChangedEquationCount(const std::string& count_text) {
  std::int32_t count = 0;
  try {
    count = StrToInt(count_text);
  } catch (const ConversionError&) {
    return std::nullopt;
  }
  return std::clamp(count, 1, kMaxEquationCount);
}

std::string EquationRowLabel(std::int32_t i) { return Join({"方程表达式", std::to_string(i)}); }
std::string StartValueRowLabel(std::int32_t i) { return Join({"X", std::to_string(i), "初值"}); }
int EquationColumnWidth(int grid_width) { return std::max(grid_width - 130, 1); }
int StartColumnWidth(int grid_width) { return std::max((grid_width - 130) / 2, 1); }

void EvalEquations(TParser& parser, std::int32_t n, const arraydd& x, const arraystr& equations, arraydd& y) {
  for (std::int32_t i = 1; i <= n; ++i)
    parser.SetVariable(Join({"x", std::to_string(i)}), static_cast<double>(x[i]));
  for (std::int32_t j = 1; j <= n; ++j) {
    parser.SetExpression(equations[j]);
    y[j] = parser.Value();
  }
}

SystemPageOutcome SolveSystemPage(TParser& parser, const std::vector<std::string>& equations,
                                  const std::vector<std::string>& start_values, const std::string& tolerance,
                                  const std::string& budget_text) {
  const auto n = static_cast<std::int32_t>(equations.size());
  if (n < 1) return {};
  arraystr texts(static_cast<std::size_t>(n) + 1);
  arraydd x(static_cast<std::size_t>(n) + 1, 0.0L);
  for (std::int32_t i = 1; i <= n; ++i) {
    texts[i] = Trim(equations[i - 1]);
    if (texts[i].empty()) return {std::string(kEquationMissingMessage), std::nullopt};
    const std::string start = i <= static_cast<std::int32_t>(start_values.size()) ? start_values[i - 1] : "";
    x[i] = Trim(start).empty() ? static_cast<long double>(Rng().Real()) : StrToFloat(start);
  }
  const arraydd start = x;
  const std::int32_t budget = std::max(FieldInteger(budget_text, kDefaultSystemBudget), 100);
  const EquationSystem system = [&](std::int32_t count, const arraydd& at, arraydd& y) {
    EvalEquations(parser, count, at, texts, y);
  };

  const long double eps = ToleranceField(tolerance, 1e-5L);
  const std::int32_t newton = NewtonSystemSolve(n, x, budget, eps, 1.0L, 0.1L, system);
  if (newton == kNewtonSolved) return {std::string(kSystemSolvedMessage), Texts(n, x)};

  // Steepest descent stops on the sum of squares of the equations' values;
  // it is given the square of its tolerance, so that each value, as the
  // Newton method tests it, comes within the tolerance. A solution is
  // reported only when every |F[i]| is below the tolerance the user set.
  x = start;
  const long double eps2 = ToleranceField(tolerance, 1e-6L);
  const std::int32_t gradient = GradientSystemSolve(n, x, budget, eps2 * eps2, 1.0L, system);
  if (gradient == kGradientSolved) {
    arraydd F(static_cast<std::size_t>(n) + 1, 0.0L);
    system(n, x, F);
    bool met = true;
    for (std::int32_t i = 1; i <= n; ++i) met = met && std::fabs(F[i]) < eps;
    if (met) return {std::string(kSystemSolvedMessage), Texts(n, x)};
  }
  switch (newton) {
    case kNewtonBudgetExhausted:
      return {std::string(kSystemBudgetMessage), std::nullopt};
    case kNewtonSingular:
      return {std::string(kSystemSingularMessage), std::nullopt};
    default:
      return {std::string(kSystemFailedMessage), std::nullopt};
  }
}

std::string SolveSingleEquationPage(TParser& parser, const std::string& start, const std::string& budget_text,
                                    const std::string& tolerance, const std::string& equation,
                                    const std::function<void(const std::string&)>& add_line) {
  const bool no_start = Trim(start).empty();
  long double x = no_start ? static_cast<long double>(Rng().Real()) + 1 : StrToFloat(start);
  std::int32_t budget = FieldInteger(budget_text, 100);
  long double eps = FieldReal(tolerance, 1e-7L);
  // An equation of blanks is no equation: it would list its start values as roots.
  const std::string f = Trim(equation);
  if (f.empty()) return std::string(kEmptyEquationMessage);
  // With a tolerance of 0 or less no residual is small enough: the iteration
  // would run on until it overflows.
  if (!(eps > 0) || !std::isfinite(eps)) return std::string(kToleranceNotPositiveMessage);
  const ScalarFunction evaluated = [&](long double v) { return EvalAt(parser, f, v); };
  const ScalarFunction fx = [&](long double v) { return Guarded(evaluated, v); };

  std::vector<long double> found;
  auto list = [&](long double root) {
    found.push_back(root);
    add_line(Join({"x(", std::to_string(found.size()), ")=  ", GeneralText(root)}));
  };
  std::int32_t count = 0;
  MullerRoot(budget, count, fx, eps, x);
  if (x < 1e50L && IsRootToList(fx, x, eps)) list(x);

  const long double a = no_start ? static_cast<long double>(Rng().Real()) : StrToFloat(start);
  const long double b = a + static_cast<long double>(Rng().Real());
  const long double c = b + static_cast<long double>(Rng().Real());
  budget = FieldInteger(budget_text, 100);
  eps = FieldReal(tolerance, 1e-7L);
  arraydd roots, flags;
  MullerRootScan(budget, kRootScanSlots, a, b, c, eps, fx, roots, flags);
  for (std::int32_t i = 1; i <= kRootScanSlots; ++i) {
    if (flags[i] != 1 || !IsRootToList(fx, roots[i], eps)) continue;
    bool listed = false;
    for (long double s : found) listed = listed || std::fabs(s - roots[i]) < 10 * eps;
    if (!listed) list(roots[i]);
  }
  return {};
}

}  // namespace numora
