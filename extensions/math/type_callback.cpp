/*
 * Routes the engine's callback codes to the operators, the information text and element access.
 * Arithmetic failures come back from ApplyOperator as an error code and are raised here under the
 * operator's name, whereas ObjectSet and ObjectGet receive the caller and supply the result
 * directly.
 */
#include "extensions/math/type_callback.h"

#include "extensions/common/output.h"
#include "extensions/common/run_error.h"
#include "extensions/math/element_access.h"
#include "extensions/math/operators.h"

namespace numora::math {

const char16_t* const kInformationText =
    u"\r\n这是QnMath库创建的数组（或矩阵）对象，可使用函数outm输出该对象。\r\n"
    u"QnMath库以矩阵运算为基础，具有内存消耗低、执行效率高、代码简洁、实用性强的特点。\r\n"
    u"请查看qnmath.htm文件了解QnMath库的详细信息。\r\n";

int32_t MathTypeCallback(int32_t m, double* xx, void* caller, double* result, void*, int32_t code) {
  switch (code) {
    case kCodeAdd:
    case kCodeSubtract:
    case kCodeMultiply:
    case kCodeDivide:
    case kCodePower: {
      *result = 0;
      if (ext::RunErrorPending()) return 1;
      // Needs the Operator enumerators in the same order as codes 4 to 8: code 6 becomes operator
      // 2.
      const auto op = static_cast<Operator>(code - kCodeAdd);
      const int32_t error = ApplyOperator(op, xx[0], xx[1], caller, result);
      if (error != 0) {
        *result = 0;
        ext::RunError(1, OperatorName(op), error, caller);
      }
      // The return is 1 even when the operator failed; the failure shows in the run error and the
      // zeroed result.
      return 1;
    }
    case kCodeInformation:
      ext::Print(kInformationText);
      *result = xx[0];
      return 0;
    case kCodeSet:
      *result = ObjectSet(m, xx, caller);
      return 0;
    case kCodeGet:
      *result = ObjectGet(m, xx, caller);
      return 0;
    default:
      // The unknown code itself serves as the run error's number.
      ext::RunError(1, u"math::无法识别的运算符！", code, caller);
      return 0;
  }
}

}  // namespace numora::math
