// The implicit curve of qn2d::Plot (Iifun: root finding along sweep lines in
// x and in y) through the real engine, against the contour generator of
// python's contourpy (marching squares, the one matplotlib uses) on a grid of
// the same fineness, the function evaluated on the grid by numpy, timed in
// its own process in the same run. Curve: x^4 + y^4 - 1 over -1.5 .. 1.5.
// Printed: the time of one whole curve each and the ratio ours / peer. Our
// method calls the script function point by point through the engine, but
// only near the curve (about 2e5 calls against the peer's 1e6 grid values),
// hence the goal of being no slower than the peer. Without
// python3-numpy the peer is skipped with a note; without python3-contourpy
// only the grid evaluation is timed (noted).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>

#include "bench/support/bench_support.h"
#include "bench/support/script_engine.h"

namespace {

// Sweep lines per direction (the grid has as many points per side).
constexpr int kLines = 1000;

// Without a window the library evaluates the items of a shown plot at once.
const std::u16string kScript =
    u"f(x, y : common calls) = calls++, x^4 + y^4 - 1; evaluations(: common calls) = calls;"
    u"qn2d::Plot(qn2d::Iclear, qn2d::Ix, -1.5, 1.5, qn2d::Iifun, @f, qn2d::Arange, -1.5, 1.5,"
    u" qn2d::Adots, " +
    [] {
      const std::string n = std::to_string(2 * kLines);
      return std::u16string(n.begin(), n.end());
    }() +
    u", qn2d::Adotsmax, 100000); evaluations();";

void BM_ImplicitCurve(benchmark::State& state) {
  static numora::bench::ScriptEngine engine(NUMORA_DLL_DIR "/QN2D32W.dll");
  if (!engine.Ready() || !engine.Compile(kScript)) {
    state.SkipWithError("engine or QN2D32W.dll not available");
    return;
  }
  double before = engine.Run();
  double after = before;
  for (auto _ : state) after = engine.Run();
  // Script function calls per curve.
  state.counters["evaluations"] = after - before;
  state.counters["evaluations"] /= static_cast<double>(state.iterations());
}
BENCHMARK(BM_ImplicitCurve)->Unit(benchmark::kMillisecond);

constexpr const char* kPeerScript = R"(
import sys, time
import numpy as np
n = int(sys.argv[1])
try:
    from contourpy import contour_generator
except ImportError:
    contour_generator = None

def run():
    xs = np.linspace(-1.5, 1.5, n)
    x, y = np.meshgrid(xs, xs)
    z = x**4 + y**4 - 1
    if contour_generator is not None:
        return len(contour_generator(xs, xs, z).lines(0))
    return z.size

best = None
for _ in range(10):
    start = time.perf_counter()
    run()
    t = time.perf_counter() - start
    best = t if best is None or t < best else best
print("contour" if contour_generator is not None else "grid", best)
)";

std::optional<numora::bench::PeerOutput> RunPeer(std::string& note) {
  const numora::bench::ScratchFolder folder("numora_implicit_curve_bench");
  numora::bench::PythonPeer peer;
  peer.script = kPeerScript;
  peer.args = std::to_string(kLines);
  peer.without_openblas_overrides = true;
  const auto result =
      folder.ok()
          ? numora::bench::RunPythonPeer(
                folder, peer, [](const numora::bench::PeerOutput& out) { return !out.seconds.empty(); })
          : std::nullopt;
  if (!result) {
    note = "python3 with numpy not found (python3-numpy): peer skipped";
    return std::nullopt;
  }
  if (result->seconds.count("grid"))
    note = "contourpy not found (python3-contourpy): the peer only evaluates the grid";
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  numora::bench::StayOnThisProcessor();
  benchmark::Initialize(&argc, argv);
  numora::bench::RecordingReporter reporter(numora::bench::RecordingReporter::Key::kFunctionName);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::string note;
  const auto peer = RunPeer(note);
  if (!note.empty()) std::printf("note: %s\n", note.c_str());
  const auto ours = reporter.seconds.find("BM_ImplicitCurve");
  if (!peer || ours == reporter.seconds.end()) return 0;
  const auto& [what, seconds] = *peer->seconds.begin();
  std::printf("implicit curve %dx%d: ours %.3f ms, numpy + %s %.3f ms, ratio %.2f (goal <= 1)\n", kLines,
              kLines, ours->second * 1e3, what.c_str(), seconds * 1e3, ours->second / seconds);
  return 0;
}
