// What the libraries register with the kernel: keys, script functions and
// constants. Functions, integer constants and real constants are separate
// name spaces.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "outside/engine/abi.h"

namespace tavrix {

struct RegisteredFunction {
  std::u16string name;
  TvxFunction entry = nullptr;  // null once deleted; the slot is kept so compiled code stays valid
  int32_t arg_code = -2;        // argument count less one, -1 none, -2 any
};

class Registry {
 public:
  void Clear();

  // Keys: (first `length` bytes of the name, type).
  void* InsertKey(const char* name, int32_t length, int32_t type, void* value);
  void* SearchKey(const char* name, int32_t length, int32_t type) const;
  bool DeleteKey(const char* name, int32_t length, int32_t type);

  // 0 = registered.
  int32_t SetFunction(const char16_t* name, TvxFunction entry, int32_t arg_code);
  int32_t SetIntConst(const char16_t* name, int64_t value);
  int32_t SetRealConst(const char16_t* name, double value);
  bool Delete(int32_t kind, const char16_t* name);

  // Index of a live function, -1 when absent.
  int32_t FindFunction(const std::u16string& name) const;
  const RegisteredFunction& Function(int32_t index) const { return functions_[index]; }
  bool FindIntConst(const std::u16string& name, int64_t& value) const;
  bool FindRealConst(const std::u16string& name, double& value) const;

 private:
  std::map<std::pair<std::string, int32_t>, void*> keys_;
  std::vector<RegisteredFunction> functions_;
  std::map<std::u16string, int32_t> function_index_;
  std::map<std::u16string, int64_t> int_consts_;
  std::map<std::u16string, double> real_consts_;
};

// A valid registered name: identifier parts joined by "::".
bool IsRegistrableName(const char16_t* name);
// A constant's name: any non-empty text without control characters.
bool IsConstantName(const char16_t* name);

}  // namespace tavrix
