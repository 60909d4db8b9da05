#include "extensions/math/math_tables.h"

namespace numora::math {

// Registered in this order: rn, array, arrayinit, arrayinitns, matrix,
// copyarray, outm, subg, subs, row, col, rowx, colx, linspace, linspacex,
// minus, zeros, ones, eye, rand, randn, amul, mmul, Sum, reshape, meshgrid,
// ndgrid, arrayfun, netn, Sin, Cos, Tan, Asin, Acos, Atan, Sqrt, Exp, Ln, Lg,
// Atan2. Each function joins the table at its place once it is written.
const ext::FunctionEntry kMathFunctions[] = {
    {u"", 0, nullptr},
};

// zeros .. randn are read by no function of the module; they share their
// names with functions.
const ext::RealConstantEntry kMathRealConstants[] = {
    {u"neg", -1.0},  {u"pi", 3.141592653589793},
    {u"zeros", 0.0}, {u"ones", 1.0},
    {u"eye", 2.0},   {u"rand", 3.0},
    {u"randn", 4.0}, {u"", 0.0},
};

TvxFunction FindMathFunction(std::u16string_view name) {
  for (const ext::FunctionEntry* e = kMathFunctions; e->name[0]; ++e)
    if (name == e->name) return e->entry;
  return nullptr;
}

}  // namespace numora::math
