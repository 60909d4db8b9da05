/*
 * Ties the module's script names to their entry points and real constants, and finds an entry
 * point by name. Each table ends with an entry whose name is empty; the lookup has no count to go
 * by, so that entry must stay last and a function added behind it would not be found. The argument
 * code is one less than the number of arguments: Atan2 has code 1 and takes two.
 */
#include "extensions/math/math_tables.h"

#include "extensions/math/array_printing.h"
#include "extensions/math/array_sum.h"
#include "extensions/math/arrayfun.h"
#include "extensions/math/constructors.h"
#include "extensions/math/elementary_functions.h"
#include "extensions/math/fills.h"
#include "extensions/math/grids.h"
#include "extensions/math/netn.h"
#include "extensions/math/products.h"
#include "extensions/math/reshape.h"
#include "extensions/math/slicing.h"

namespace numora::math {

// Registered in this order; argument code = number of arguments less one,
// -2 for any number (checked by the function).
const ext::FunctionEntry kMathFunctions[] = {
    {u"rn", 0, &Rn},
    {u"array", -2, &Array},
    {u"arrayinit", -2, &ArrayInit},
    {u"arrayinitns", -2, &ArrayInitNs},
    {u"matrix", -2, &Matrix},
    {u"copyarray", -2, &CopyArray},
    {u"outm", -2, &Outm},
    {u"subg", -2, &Subg},
    {u"subs", -2, &Subs},
    {u"row", 2, &Row},
    {u"col", 2, &Col},
    {u"rowx", 2, &RowX},
    {u"colx", 2, &ColX},
    {u"linspace", 2, &Linspace},
    {u"linspacex", 2, &LinspaceX},
    {u"minus", 0, &Minus},
    {u"zeros", -2, &Zeros},
    {u"ones", -2, &Ones},
    {u"eye", -2, &Eye},
    {u"rand", -2, &Rand},
    {u"randn", -2, &Randn},
    {u"amul", 1, &Amul},
    {u"mmul", 1, &Mmul},
    {u"Sum", -2, &Sum},
    {u"reshape", -2, &Reshape},
    {u"meshgrid", -2, &Meshgrid},
    {u"ndgrid", -2, &Ndgrid},
    {u"arrayfun", -2, &Arrayfun},
    {u"netn", -2, &Netn},
    {u"Sin", 0, &Sin},
    {u"Cos", 0, &Cos},
    {u"Tan", 0, &Tan},
    {u"Asin", 0, &Asin},
    {u"Acos", 0, &Acos},
    {u"Atan", 0, &Atan},
    {u"Sqrt", 0, &Sqrt},
    {u"Exp", 0, &Exp},
    {u"Ln", 0, &Ln},
    {u"Lg", 0, &Lg},
    {u"Atan2", 1, &Atan2},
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

// Compares the whole name, case included: "Sum" is found, while "sum" and the prefixed "math::Sum"
// give null. An empty name gives null too, because the loop ends at the closing entry before
// comparing it.
TvxFunction FindMathFunction(std::u16string_view name) {
  // The first match wins, so a second entry under the same name would be out of reach here.
  for (const ext::FunctionEntry* e = kMathFunctions; e->name[0]; ++e)
    if (name == e->name) return e->entry;
  return nullptr;
}

}  // namespace numora::math
