/*
 * These helpers stand between script reals and the object layer: two turn arguments into integers
 * without an undefined conversion, one creates and announces arrays, and two inspect existing
 * objects.
 */
#include "extensions/math/function_support.h"

#include <cmath>

#include "extensions/common/kernel_api.h"
#include "extensions/math/index_checks.h"

namespace numora::math {

namespace {

constexpr double kIndexLimit = 9007199254740992.0;  // 2^53

}  // namespace

std::optional<int32_t> SizeArgument(double x) {
  const auto size = TruncateChecked(x, 0, kMaxElementCount);
  // The upper bound is 2^31 - 1, so the narrowing below loses nothing. 3.9 gives 3, and -0.5
  // truncates to zero and is accepted.
  if (!size) return std::nullopt;
  return static_cast<int32_t>(*size);
}

std::optional<int64_t> IndexArgument(double x) {
  if (std::isnan(x)) return std::nullopt;
  const double t = std::trunc(x);
  // Clamping comes before the cast because converting a huge or infinite real to an integer is
  // undefined; infinities end up at the limits too.
  if (t > kIndexLimit) return static_cast<int64_t>(kIndexLimit);
  if (t < -kIndexLimit) return -static_cast<int64_t>(kIndexLimit);
  return static_cast<int64_t>(t);
}

void AnnounceCreated(void* caller) {
  const ext::KernelApi& k = ext::Kernel();
  if (!k.ExMsgWithTavrix) return;
  int32_t unused1 = 0, unused2 = 0;
  k.ExMsgWithTavrix(TVX_MSG_CREATED, caller, &unused1, &unused2);
}

bool CreateArray(int32_t type, std::span<const int32_t> sizes, void* caller, double& handle,
                 ext::RealArray& out, Contents contents) {
  // The shape is checked first, so a negative size or too large a product never reaches NewArray,
  // and only a successful creation is announced.
  if (!ElementCount(sizes)) return false;
  if (!NewArray(type, sizes, caller, handle, out, contents)) return false;
  AnnounceCreated(caller);
  return true;
}

int32_t OwnType(double handle) {
  const ext::DataExtension& d = ext::Data();
  if (!d.is_qn_data) return 0;
  // The query takes the handle's 64 bits as two halves, low half first.
  const uint64_t bits = ext::RealBits(handle);
  int32_t base = 0;
  return d.is_qn_data(static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32), &base);
}

bool SameShape(const ext::RealArray& a, const ext::RealArray& b) {
  if (a.dims != b.dims) return false;
  for (int32_t d = 0; d < a.dims; ++d)
    if (a.sizes[d] != b.sizes[d]) return false;
  return true;
}

}  // namespace numora::math
