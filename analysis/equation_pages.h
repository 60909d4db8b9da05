// What the two equation pages of the function window do with the texts of
// their fields: the grids of the system page, solving the system, and
// listing the roots of one equation. Texts that are not numbers raise the
// conversion error, formula errors the evaluator's errors; the window's
// command wrapper shows them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/numeric/arrays.h"
#include "core/numeric/expression_parser.h"

namespace numora {

// --- the system page: its grids ------------------------------------------------

inline constexpr std::string_view kNotAnIntegerMessage = "你输入的不是整数，请重新输入       ";
// Header of the equation column when the window is shown, and after the count changed.
inline constexpr std::string_view kEquationHeaderShown = "方程表达式（只写左边，右边默认为0）";
inline constexpr std::string_view kEquationHeaderChanged = "方程表达式";
inline constexpr std::string_view kStartValueHeader = "方程组初值";
inline constexpr std::string_view kSolutionHeader = "方程组的解";
inline constexpr int kEquationLabelWidth = 120;

// The most equations the page takes: a larger count counts as this many (a
// mistyped count must not build grids that take the machine's memory).
inline constexpr std::int32_t kMaxEquationCount = 1000;

// The equation count when the window is shown: the count field as an integer
// (the conversion error for another text), 4 when empty, 1..kMaxEquationCount.
std::int32_t ShownEquationCount(const std::string& count_text);
// The count after the field changed, 1..kMaxEquationCount; nullopt when the
// text is not an integer.
std::optional<std::int32_t> ChangedEquationCount(const std::string& count_text);

// Row labels: "方程表达式1", ... and "X1初值", ...
std::string EquationRowLabel(std::int32_t i);
std::string StartValueRowLabel(std::int32_t i);
// Widths of the equation column (grid width less 130) and of each of the
// start and solution columns (half of that, truncated); at least 1.
int EquationColumnWidth(int grid_width);
int StartColumnWidth(int grid_width);

// --- the system page: solving ----------------------------------------------------

inline constexpr std::string_view kEquationMissingMessage = "你还没有输入完方程式呢！";
inline constexpr std::string_view kSystemSolvedMessage = "已经找到一解，满足给定的精度要求！";
inline constexpr std::string_view kSystemBudgetMessage = "达到最大迭代次数，精度未达到要求，求解失败！";
inline constexpr std::string_view kSystemSingularMessage = "高斯消元失败，求解失败！";
inline constexpr std::string_view kSystemFailedMessage = "方程求解失败！";
// The iteration budget when its field is empty (the field's default).
inline constexpr std::int32_t kDefaultSystemBudget = 1000;

// Sets the variables "x1".."xn" of the parser to x[1..n], then evaluates
// equations[1..n] (element 0 spare) into y[1..n].
void EvalEquations(TParser& parser, std::int32_t n, const arraydd& x, const arraystr& equations, arraydd& y);

struct SystemPageOutcome {
  std::string message;
  std::optional<std::vector<std::string>> solution;  // texts of x1..xn; none: unchanged
};

// The system of the equation texts (left sides, one per row) from the start
// value texts (a uniform random number in [0, 1) for an empty one, drawn in
// row order), with the tolerance and budget fields: the Newton method, then
// steepest descent from the same start. The success message and a solution
// come only when every equation's value is within the tolerance there.
SystemPageOutcome SolveSystemPage(TParser& parser, const std::vector<std::string>& equations,
                                  const std::vector<std::string>& start_values, const std::string& tolerance,
                                  const std::string& budget);

// --- the single-equation page --------------------------------------------------

inline constexpr std::string_view kEmptyEquationMessage = "方程为空!";
inline constexpr std::string_view kToleranceNotPositiveMessage = "精度控制必须是大于0的数！";
inline constexpr std::int32_t kRootScanSlots = 20;

// Solves f(x) = 0 for the texts of the start value, budget and tolerance
// fields and the equation f (in the variable x). Each root found is handed to
// `add_line` at once as "x(k)=  " and its general text: first the root near
// the start value, then the roots of the scan not within 10 tolerances of one
// listed before. A candidate is listed only when f changes sign across it or
// |f| there is within the tolerance relative to f's magnitude around it, so
// a function that only tends to 0 lists nothing. A value of f that
// overflows is infinite to the searches, which step back from it. A
// tolerance that is not a positive finite number is refused with its
// message. Returns the message to show (empty: none).
std::string SolveSingleEquationPage(TParser& parser, const std::string& start, const std::string& budget,
                                    const std::string& tolerance, const std::string& equation,
                                    const std::function<void(const std::string&)>& add_line);

}  // namespace numora
