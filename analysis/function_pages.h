// What the pages of the function window do with the texts of their fields.
// Each handler returns the message to show (if any) and the new text of its
// result field (if it changes). Texts that are not numbers raise the
// conversion error, formula errors the evaluator's errors and arithmetic
// faults MathError; the command wrapper shows them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/numeric/expression_parser.h"

namespace numora {

// The function window's pages, in the order of its tabs.
struct FunctionWindowPages {
  enum Page {
    kGammaPage = 0,
    kErrorFunctionPage,
    kBetaPage,
    kDigammaPage,
    kNormalIntegralPage,
    kIntegralPage,
    kFactorialPage,
    kRadixPage,
    kCalculatorPage,
    kEquationSystemPage,
    kSingleEquationPage,
    kFactorisationPage,
    kPageCount
  };
};

// What a launcher asks the function window for: the page to open and the
// texts it puts into that page's input fields, by the field's number (1 for
// Edit1).
struct FunctionLaunch {
  int page = FunctionWindowPages::kGammaPage;
  std::vector<std::pair<int, std::string>> fields;
};

struct PageOutcome {
  std::string message;                // shown first; empty: no message
  std::optional<std::string> result;  // the result field's new text; none: unchanged
};

// Sets the formula and X of parser and returns its value.
long double EvalAt(TParser& parser, const std::string& formula, long double x);
// Sets the variable, then the formula, and returns the value.
long double EvalIntegrand(TParser& parser, const std::string& formula, const std::string& name,
                          long double x);

PageOutcome GammaPage(const std::string& x);                           // Edit1 -> Edit2
PageOutcome ErrorFunctionPage(const std::string& x);                   // Edit3 -> Edit4
PageOutcome BetaPage(const std::string& p, const std::string& q);      // Edit5, Edit6 -> Edit7
PageOutcome DigammaPage(const std::string& x);                         // Edit8 -> Edit9
PageOutcome NormalIntegralPage(const std::string& x);                  // Edit10 -> Edit11
PageOutcome FactorialPage(const std::string& x);                       // Edit18 -> Edit19
// The integral page refuses a value when the rule does not settle within its
// most intervals (an integrand too rough or too singular for it).
inline constexpr std::string_view kIntegralNotSettledMessage = "呵呵！积分计算达不到精度要求，无法给出可靠的结果！";
PageOutcome IntegralPage(TParser& parser, const std::string& formula,  // Memo3, Edit22, Edit21 -> Edit23
                         const std::string& lower, const std::string& upper);
PageOutcome RadixPage(const std::string& from_radix, const std::string& to_radix,  // Edit24..26 -> Edit27
                      const std::string& number);
PageOutcome CalculatorPage(TParser& parser, const std::string& formula);  // Memo4 -> Memo5
PageOutcome FactorisationPage(const std::string& number);                 // Memo7 -> Memo8
// The label beside the factorisation input: its trimmed length and "位".
std::string DigitCountLabel(const std::string& number);

}  // namespace numora
