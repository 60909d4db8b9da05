// Names the language reserves: control forms and built-in functions.
#pragma once

#include <map>
#include <string>

namespace tavrix {

bool IsControl(const std::u16string& name);
const std::map<std::u16string, double (*)(double)>& OneArgBuiltins();
const std::map<std::u16string, double (*)(double, double)>& TwoArgBuiltins();
// Control forms and built-ins: no definition may take these names.
bool IsReserved(const std::u16string& name);

}  // namespace tavrix
