// The messages with which the regression commands of both windows refuse
// data that do not determine the fit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace numora {

// Fewer observations than the fit has coefficients (the intercept included).
inline constexpr std::string_view kTooFewObservationsMessage = "数据的组数少于回归系数的个数，无法回归！";

// Some variables (or terms) are combinations of the constant and the others,
// named as the report would name them: "X2与常数项或其他变量线性相关，数据
// 确定不了它的回归系数，无法回归！" ("它们" for several, the names joined by "、").
inline std::string DependentVariablesMessage(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : "、") + name;
  return joined + "与常数项或其他变量线性相关，数据确定不了" + (names.size() > 1 ? "它们" : "它") + "的回归系数，无法回归！";
}

}  // namespace numora
