/*
 * Holds the names that scripts cannot redefine and the functions behind the mathematical ones.
 * Each wrapper gives one plain address to an operation, since the <cmath> functions are
 * overloaded; the two tables pair these addresses with script names. IsReserved checks a name
 * against the control words and both tables. Names are compared exactly, so case matters.
 */
#include "outside/engine/kernel/builtins.h"

#include <cmath>

namespace tavrix {
namespace {

// NaN fails both comparisons and gives 0, as zero does.
double Sgn(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }
// Rounds towards zero: -2.7 gives -2, where Floor gives -3.
double Int(double x) { return std::trunc(x); }
double Sin(double x) { return std::sin(x); }
double Cos(double x) { return std::cos(x); }
double Tan(double x) { return std::tan(x); }
double Asin(double x) { return std::asin(x); }
double Acos(double x) { return std::acos(x); }
double Atan(double x) { return std::atan(x); }
double Sinh(double x) { return std::sinh(x); }
double Cosh(double x) { return std::cosh(x); }
double Tanh(double x) { return std::tanh(x); }
double Sqrt(double x) { return std::sqrt(x); }
double Exp(double x) { return std::exp(x); }
double Ln(double x) { return std::log(x); }
// Base 10, whereas Ln is the natural logarithm.
double Lg(double x) { return std::log10(x); }
double Abs(double x) { return std::fabs(x); }
double Floor(double x) { return std::floor(x); }
double Ceil(double x) { return std::ceil(x); }
double Atan2(double y, double x) { return std::atan2(y, x); }
double Pow(double x, double y) { return std::pow(x, y); }
double Fmod(double x, double y) { return std::fmod(x, y); }
// With a NaN on either side the comparison fails and y is returned: (NaN, 1) gives 1, (1, NaN)
// gives NaN. Min does the same.
double Max(double x, double y) { return x >= y ? x : y; }
double Min(double x, double y) { return x <= y ? x : y; }

}  // namespace

bool IsControl(const std::u16string& n) {
  return n == u"if" || n == u"while" || n == u"until" || n == u"which" || n == u"break" || n == u"continue" ||
         n == u"return" || n == u"print";
}

const std::map<std::u16string, double (*)(double)>& OneArgBuiltins() {
  // Built once, on the first call, so the returned reference stays valid for later callers.
  static const std::map<std::u16string, double (*)(double)> m = {
      {u"sin", Sin},   {u"cos", Cos},   {u"tan", Tan},     {u"asin", Asin}, {u"acos", Acos}, {u"atan", Atan},
      {u"sinh", Sinh}, {u"cosh", Cosh}, {u"tanh", Tanh},   {u"sqrt", Sqrt}, {u"exp", Exp},   {u"ln", Ln},
      {u"lg", Lg},     {u"abs", Abs},   {u"floor", Floor}, {u"ceil", Ceil}, {u"int", Int},   {u"sgn", Sgn}};
  return m;
}

const std::map<std::u16string, double (*)(double, double)>& TwoArgBuiltins() {
  static const std::map<std::u16string, double (*)(double, double)> m = {
      {u"atan2", Atan2}, {u"pow", Pow}, {u"fmod", Fmod}, {u"max", Max}, {u"min", Min}};
  return m;
}

bool IsReserved(const std::u16string& n) {
  return IsControl(n) || OneArgBuiltins().count(n) || TwoArgBuiltins().count(n);
}

}  // namespace tavrix
