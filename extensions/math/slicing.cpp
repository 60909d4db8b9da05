/*
 * Reads, writes and copies parts of arrays for script calls. Each function first gives up if a run
 * error is pending, then checks argument count, operands and ranges, and only then creates an
 * object or moves data, so a refused call changes no array. Subg and Subs share SelectPart for
 * interpreting indices; Subg returns a new handle, while Subs and CopyArray write into A's own
 * storage and return A's handle.
 */
#include "extensions/math/slicing.h"

#include <cstring>

#include "extensions/common/run_error.h"
#include "extensions/math/fills.h"
#include "extensions/math/function_support.h"
#include "extensions/math/index_checks.h"
#include "extensions/math/slice_selection.h"

namespace numora::math {

namespace {

constexpr const char16_t* kSubg = u"math::subg";
constexpr const char16_t* kSubs = u"math::subs";
constexpr const char16_t* kCopyArray = u"math::copyarray";

// Whether B has the shape the part needs.
bool Fits(const ext::RealArray& b, const ext::RealArray& a, const Selection& part) {
  const int64_t rows = part.RowCount(), cols = part.ColCount();
  // One-dimensional B is accepted only for a single row or column. For column 1 of a 3 x 4 array,
  // B may have 3 elements or be 3 x 1, but not 1 x 3; a single element needs a 1 x 1 array.
  const bool exact = b.dims == 2 && b.sizes[0] == rows && b.sizes[1] == cols;
  switch (part.kind) {
    case Selection::Whole:
      return SameShape(a, b);
    case Selection::Column:
      return exact || (b.dims == 1 && b.sizes[0] == rows);
    case Selection::Row:
      return exact || (b.dims == 1 && b.sizes[0] == cols);
    case Selection::Element:
    case Selection::Rows:
    case Selection::Columns:
    case Selection::Block:
      return exact;
  }
  return false;
}

}  // namespace

double Subg(int32_t m, double* xx, void* caller) {
  if (ext::RunErrorPending()) return 0;
  if (m < 0 || m > 4) return ext::RunError(1, kSubg, 1, caller);
  const Operand a = ClassifyOperand(xx[0]);
  if (a.kind != OperandKind::Array) return ext::RunError(1, kSubg, 2, caller);
  const ext::RealArray& x = a.array;
  if (x.dims != 2) return ext::RunError(1, kSubg, 3, caller);
  // New objects made through CreateArray get the type of A, so a part of a matrix is again a
  // matrix.
  const int32_t type = OwnType(xx[0]);

  if (m == 0) {
    const ObjectFactory& f = Factory();
    // The factory works on the handle's bit pattern, not its numeric value, hence the conversions
    // both ways. Creation is announced only when the low 32 bits of the new handle are non-zero;
    // without a copy function the result has all bits zero.
    const auto bits = static_cast<int64_t>(ext::RealBits(xx[0]));
    const int64_t copy = f.new_copy ? f.new_copy(0, &bits, caller) : 0;
    if (static_cast<uint32_t>(copy) != 0) AnnounceCreated(caller);
    return ext::BitsToReal(static_cast<uint64_t>(copy));
  }
  double handle = 0;
  ext::RealArray out;
  if (m == 1) {
    // The kind is checked before CreateArray, so a bad one leaves no new object behind.
    const auto kind = TruncateChecked(xx[1], 0, 4);
    if (!kind) return ext::RunError(1, kSubg, 4, caller);
    if (!CreateArray(type, SizesOf(x), caller, handle, out)) return 0;
    FillByKind(static_cast<FillKind>(*kind), out.data, out.count, out.sizes[0], out.sizes[1]);
    return handle;
  }
  // Here m is 2, 3 or 4, and the indices are the m values after A.
  const auto part = SelectPart(x.sizes[0], x.sizes[1], {xx + 1, static_cast<size_t>(m)});
  if (!part) return ext::RunError(1, kSubg, 5, caller);
  const int32_t sizes[2] = {static_cast<int32_t>(part->RowCount()), static_cast<int32_t>(part->ColCount())};
  if (!CreateArray(type, sizes, caller, handle, out)) return 0;
  ReadPart(x.data, x.sizes[1], *part, out.data);
  return handle;
}

double Subs(int32_t m, double* xx, void* caller) {
  if (ext::RunErrorPending()) return 0;
  // B is the last argument, at xx[m], and the m - 1 values between A and B are the indices. A
  // count of 2 is refused because it would leave one index, which selects no part.
  if (m != 1 && m != 3 && m != 4 && m != 5) return ext::RunError(1, kSubs, 1, caller);
  const Operand a = ClassifyOperand(xx[0]);
  if (a.kind != OperandKind::Array) return ext::RunError(1, kSubs, 2, caller);
  const ext::RealArray& x = a.array;
  if (x.dims != 2) return ext::RunError(1, kSubs, 3, caller);
  const Operand b = ClassifyOperand(xx[m]);
  if (b.kind != OperandKind::Array) return ext::RunError(1, kSubs, 2, caller);
  const auto part = SelectPart(x.sizes[0], x.sizes[1], {xx + 1, static_cast<size_t>(m - 1)});
  if (!part) return ext::RunError(1, kSubs, 5, caller);
  if (!Fits(b.array, x, *part)) return ext::RunError(1, kSubs, 4, caller);
  WritePart(x.data, x.sizes[1], *part, b.array.data);
  return xx[0];
}

double CopyArray(int32_t m, double* xx, void* caller) {
  if (ext::RunErrorPending()) return 0;
  if (m != 1 && m != 4) return ext::RunError(1, kCopyArray, 1, caller);
  const Operand a = ClassifyOperand(xx[0]);
  // B is at xx[1] in the short form and at xx[2] in the long one, where i precedes it and j and n
  // follow.
  const Operand b = ClassifyOperand(xx[m == 1 ? 1 : 2]);
  if (a.kind != OperandKind::Array || b.kind != OperandKind::Array)
    return ext::RunError(1, kCopyArray, 2, caller);
  const ext::RealArray& x = a.array;
  const ext::RealArray& y = b.array;
  if (m == 1) {
    if (x.count != y.count) return ext::RunError(1, kCopyArray, 3, caller);
    // Only the element counts must agree, so a 2 x 3 array can be filled from one of 6 elements.
    // The memmove also covers A and B being the same array.
    std::memmove(x.data, y.data, static_cast<size_t>(x.count) * sizeof(double));
    return xx[0];
  }
  const auto i = IndexArgument(xx[1]);
  const auto j = IndexArgument(xx[3]);
  const auto n = IndexArgument(xx[4]);
  // Ranges may end exactly at the last element: with 10 elements in A, i = 7 and n = 3 pass, n = 4
  // fails.
  if (!i || !j || !n || *i < 0 || *j < 0 || *n < 1 || *i + *n > x.count || *j + *n > y.count)
    return ext::RunError(1, kCopyArray, 3, caller);
  // Runs may overlap when A and B are one array, as in copying 3 elements from index 0 to index 1;
  // memcpy would not be allowed there.
  std::memmove(x.data + *i, y.data + *j, static_cast<size_t>(*n) * sizeof(double));
  return xx[0];
}

}  // namespace numora::math
