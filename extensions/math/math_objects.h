// The math module's three object types (math::array, math::matrix and
// math::rn), the data-extension entries the module uses to make objects, and
// how an operand is classed: an array is any object whose base type is
// "real_s", a number any object whose base type is "real", a matrix an
// object of the type math::matrix.
#pragma once

#include <cstdint>
#include <span>

#include "extensions/common/data_extension.h"
#include "outside/engine/abi.h"

namespace numora::math {

struct MathTypeIds {
  int32_t array = 0;
  int32_t matrix = 0;
  int32_t rn = 0;
};

// Ids given at load (all 0 while the library is not loaded).
const MathTypeIds& TypeIds();

// The data extension's entries, looked up at load; NewQnData and
// NewCopyQnData may be missing (object creation then fails).
struct ObjectFactory {
  TvxRegQnDataType reg_type = nullptr;
  TvxNewQnData new_data = nullptr;
  TvxNewQnData new_unfilled = nullptr;  // "NewQnDataRaw", where the data extension has it
  TvxNewCopyQnData new_copy = nullptr;
  TvxDelQnData del_data = nullptr;
};
const ObjectFactory& Factory();

// Load step after the type ids of "real_s" and "real" are known: looks up
// the entries, registers the three types with `callback` and sets the six
// type constants (integer, then real). Any failure undoes what was done and
// returns false.
bool RegisterTypes(TvxTypeCallback callback);
// Unload step: deletes the six type constants and removes the three types.
void RemoveTypes();

enum class OperandKind { Array, Number, Other };

struct Operand {
  OperandKind kind = OperandKind::Other;
  bool matrix = false;       // own type math::matrix
  ext::RealArray array;      // kind Array
  double* number = nullptr;  // kind Number: the boxed value
};

Operand ClassifyOperand(double handle);

// The most dimensions an array operand of the operators and the element-wise
// functions may have: its header then holds at most 16 entries.
inline constexpr int32_t kMaxOperandDims = 14;

// What a new array holds when it is handed over.
enum class Contents {
  Zeros,
  Unfilled,  // anything: the caller writes every element at once
};

// A new array of the given type and sizes; false when it could not be made,
// or may not be (object_limits.h). The handle is returned as the bits of a
// real.
bool NewArray(int32_t type, std::span<const int32_t> sizes, void* caller, double& handle, ext::RealArray& out,
              Contents contents = Contents::Zeros);
// A new math::rn without value (0); false when it could not be made.
bool NewNumber(void* caller, double& handle, double*& value);

}  // namespace numora::math
