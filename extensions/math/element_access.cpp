/*
 * Reads and writes single elements of math objects, and copies whole arrays, on behalf of a
 * script. ObjectGet and ObjectSet classify xx[0], treat a boxed number directly, and for an array
 * let PlanRead or PlanWrite turn the index list into a plan. The planners touch no data: they
 * answer with an offset, a request for a slice function, or an error level and code, and the
 * caller acts on it. Element accesses therefore rely on the range checks made while planning.
 */
#include "extensions/math/element_access.h"

#include <algorithm>
#include <cstring>

#include "extensions/common/run_error.h"
#include "extensions/math/index_checks.h"
#include "extensions/math/math_objects.h"
#include "extensions/math/math_tables.h"

namespace numora::math {
namespace {

constexpr const char16_t* kGetName = u"math::oget";
constexpr const char16_t* kSetName = u"math::oset";

AccessPlan Fail(int32_t level, int32_t code) { return {AccessPlan::Error, 0, level, code}; }

// The row-major offset of one index per dimension; false when one is out of
// range (NaN and huge values included).
bool Offset(std::span<const int32_t> sizes, std::span<const double> indices, int64_t& offset) {
  // Horner's scheme: sizes {3, 4} with indices {2, 1} give 0 * 3 + 2 = 2, then 2 * 4 + 1 = 9.
  // There must be at least as many indices as sizes, which both planners check before calling.
  offset = 0;
  for (size_t d = 0; d < sizes.size(); ++d) {
    const auto i = IndexInRange(indices[d], sizes[d]);
    if (!i) return false;
    offset = offset * sizes[d] + *i;
  }
  return true;
}

// Hands the call to a slice function of the module's table (subg, subs);
// while the table has none, the call fails under that function's name.
double Slice(const char16_t* name, const char16_t* full_name, int32_t m, double* xx, void* caller) {
  const TvxFunction slice = FindMathFunction(name);
  if (!slice) return ext::RunError(1, full_name, 1, caller);
  return slice(m, xx, caller);
}

}  // namespace

AccessPlan PlanRead(std::span<const int32_t> sizes, std::span<const double> indices) {
  const size_t dims = sizes.size();
  int64_t offset = 0;
  if (dims == 1) {
    if (indices.size() != 1) return Fail(1, 3);
    if (!Offset(sizes, indices, offset)) return Fail(1, 4);
    return {AccessPlan::Element, offset, 0, 0};
  }
  if (dims == 2) {
    // Two dimensions never yield an error here: a wrong number of indices or one out of range, too
    // large included, goes to the slice function, which receives the original arguments.
    if (indices.size() == 2 && Offset(sizes, indices, offset)) return {AccessPlan::Element, offset, 0, 0};
    return {AccessPlan::Slice, 0, 0, 0};
  }
  if (indices.size() != dims) return Fail(2, 3);
  if (!Offset(sizes, indices, offset)) return Fail(2, 4);
  return {AccessPlan::Element, offset, 0, 0};
}

AccessPlan PlanWrite(std::span<const int32_t> sizes, std::span<const double> indices) {
  const size_t dims = sizes.size();
  // Unlike a read, a write sends only negative or extra indices to the slice function; one that is
  // too large ends as error 5 below. NaN compares false here and also ends there, while -0.5
  // counts as negative before any truncation.
  if (dims == 2 && indices.size() >= 2 && (indices.size() > 2 || indices[0] < 0 || indices[1] < 0))
    return {AccessPlan::Slice, 0, 0, 0};
  if (indices.size() != dims) return Fail(2, 4);
  int64_t offset = 0;
  if (!Offset(sizes, indices, offset)) return Fail(2, 5);
  return {AccessPlan::Element, offset, 0, 0};
}

double ObjectGet(int32_t m, double* xx, void* caller) {
  if (ext::RunErrorPending()) return 0;
  if (m < 0) return ext::RunError(1, kGetName, 1, caller);
  const Operand target = ClassifyOperand(xx[0]);
  if (target.kind == OperandKind::Number) {
    // A boxed number has no dimensions, so it can be read only without indices.
    if (m != 0) return ext::RunError(1, kGetName, 3, caller);
    return *target.number;
  }
  if (target.kind != OperandKind::Array) return ext::RunError(1, kGetName, 2, caller);
  const ext::RealArray& a = target.array;
  const AccessPlan plan = PlanRead({a.sizes, static_cast<size_t>(a.dims)}, {xx + 1, static_cast<size_t>(m)});
  switch (plan.kind) {
    case AccessPlan::Element:
      return a.data[plan.offset];
    case AccessPlan::Slice:
      return Slice(u"subg", u"math::subg", m, xx, caller);
    case AccessPlan::Error:
      break;
  }
  return ext::RunError(plan.level, kGetName, plan.code, caller);
}

double ObjectSet(int32_t m, double* xx, void* caller) {
  if (ext::RunErrorPending()) return 0;
  if (m < 1) return ext::RunError(1, kSetName, 1, caller);
  const Operand target = ClassifyOperand(xx[0]);
  if (target.kind == OperandKind::Number) {
    if (m != 1) return ext::RunError(2, kSetName, 4, caller);
    *target.number = xx[1];
    return xx[0];
  }
  if (target.kind != OperandKind::Array) return ext::RunError(1, kSetName, 2, caller);
  const ext::RealArray& a = target.array;
  if (m == 1) {
    const Operand source = ClassifyOperand(xx[1]);
    if (source.kind != OperandKind::Array) return ext::RunError(1, kSetName, 2, caller);
    const ext::RealArray& b = source.array;
    // The header entries compared include the sizes, and std::equal with both ends given also
    // fails on different lengths, so arrays of unequal dimension counts never match.
    if (!std::equal(a.header, a.header + a.dims + 2, b.header, b.header + b.dims + 2))
      return ext::RunError(1, kSetName, 3, caller);
    // memmove, since source and target may be the same array.
    std::memmove(a.data, b.data, static_cast<size_t>(b.count) * sizeof(double));
    return xx[0];
  }
  // m is at least 2 here, so there is at least one index; the last argument is the value and is
  // left out of the count.
  const AccessPlan plan =
      PlanWrite({a.sizes, static_cast<size_t>(a.dims)}, {xx + 1, static_cast<size_t>(m - 1)});
  switch (plan.kind) {
    case AccessPlan::Element:
      a.data[plan.offset] = xx[m];
      return xx[0];
    case AccessPlan::Slice:
      // m and xx pass on unchanged, so the slice function still finds the value at xx[m].
      return Slice(u"subs", u"math::subs", m, xx, caller);
    case AccessPlan::Error:
      break;
  }
  return ext::RunError(plan.level, kSetName, plan.code, caller);
}

}  // namespace numora::math
