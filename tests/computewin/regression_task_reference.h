// Reference values computed with numpy by regression_task_reference.py.
#pragma once

#include <string>
#include <vector>

namespace regression_task_reference {

// Three variables, ten observations: the grid (x1, x2, x3, y), [b0..b3],
// [SSE, SSR + SSE, R, r, s].
inline const std::vector<std::vector<std::string>> kLinearGrid = {
    {"-2.98", "0.2", "5.11", "-1.64"},  {"-2.58", "0.52", "-3.56", "-5.32"},
    {"-1.38", "-0.13", "4.01", "0.99"}, {"0.83", "1.92", "2.93", "-1.74"},
    {"3.52", "3.31", "5.67", "-0.46"},  {"3.79", "-3.66", "-1.52", "13.58"},
    {"-0.32", "1.78", "4.68", "-2.24"}, {"2.04", "-1.03", "5.4", "8.24"},
    {"-0.37", "-0.68", "5.46", "4.19"}, {"-0.67", "-2.57", "0.3", "6.64"}};
inline constexpr double kLinearBeta[] = {0.7004567402147563, 1.2684238249145725, -2.455135861785631,
                                         0.42191185442436496};
inline constexpr double kLinearStats[] = {0.3040633336038821, 304.72684000000044, 0.9995009641720629,
                                          0.9995009641720626, 0.5514193808743778};
// Quadratic in two variables, twelve observations: the grid (x1, x2, y),
// [b0, X1^2, X2^2, X1X2, X1, X2], [SSE, SSR + SSE, R, r, s].
inline const std::vector<std::vector<std::string>> kQuadraticGrid = {
    {"0.9", "-0.9", "-0.33"},  {"0.1", "-0.1", "1.99"},  {"-1.6", "2.9", "1.33"}, {"-0.7", "-1.5", "2.32"},
    {"1.5", "2.8", "3.79"},    {"-1.1", "-0.9", "4.18"}, {"0", "1.7", "2.04"},    {"0.9", "-2.9", "-5.57"},
    {"-0.2", "-2.7", "-1.61"}, {"-2.5", "1.5", "6.45"},  {"2.2", "-1.9", "-4.5"}, {"2.4", "-0.8", "-0.94"}};
inline constexpr double kQuadraticBeta[] = {2.021927806641998,  0.5250384683777345,  -0.3247233220600282,
                                            0.7897991305624165, -1.4882467597421372, 0.6945809863102905};
inline constexpr double kQuadraticStats[] = {0.16927768141811467, 136.59462500000006, 0.9993801726856125,
                                             0.9993801726856124, 0.23754135178119665};

}  // namespace regression_task_reference
