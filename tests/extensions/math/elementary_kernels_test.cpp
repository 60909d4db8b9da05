// The element-wise functions' loops of each width this processor runs (the
// program takes the widest; x86-64 only), over the exact values of
// fixtures/elementary_accuracy.inc: in place and into another array, with
// the arguments shifted so that each lands in every lane and in the last
// part block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extensions/math/elementary_vector.h"
#include "tests/extensions/math/elementary_accuracy.h"

namespace mathtest {
namespace {

#if defined(__x86_64__)
using numora::math::ElementaryRange;
using Loop = void (*)(const ElementaryRange&, const double*, double*, int64_t);

struct Width {
  const char* name;
  Loop loop;
  bool runs;
};

std::vector<Width> Widths() {
  __builtin_cpu_init();
  return {{"two", numora::math::ElementaryLoop2, true},
          {"four", numora::math::ElementaryLoop4, __builtin_cpu_supports("avx") != 0},
          {"eight", numora::math::ElementaryLoop8, __builtin_cpu_supports("avx512f") != 0}};
}

TEST(ElementaryKernelsTest, EveryWidthGivesValuesWithinOneUlp) {
  for (const Width& w : Widths()) {
    if (!w.runs) continue;
    for (const accuracy::Function& f : accuracy::kFunctions) {
      SCOPED_TRACE(std::string(w.name) + " " + f.name);
      const ElementaryRange r = numora::math::ElementaryRangeOf(f.which);
      const std::vector<accuracy::Case> cases = accuracy::AllCases(f);
      for (size_t shift = 0; shift < 8; ++shift) {
        std::vector<double> in(shift, 0.5), out(shift + cases.size());
        for (const accuracy::Case& c : cases) in.push_back(c.x);
        w.loop(r, in.data(), out.data(), static_cast<int64_t>(in.size()));
        w.loop(r, in.data(), in.data(), static_cast<int64_t>(in.size()));  // in place
        for (size_t j = 0; j < cases.size(); ++j) {
          ASSERT_EQ(accuracy::Misses(cases[j], out[shift + j]), "") << "shift " << shift;
          ASSERT_EQ(accuracy::Misses(cases[j], in[shift + j]), "") << "shift " << shift << ", in place";
        }
      }
    }
  }
}

#endif

}  // namespace
}  // namespace mathtest
