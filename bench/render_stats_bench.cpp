// What the GL renderer sends for the heavy frame (bench/support/heavy_scene.h): draw calls
// and triangles, as the renderer counts them, and the CPU time of its draw step. It needs
// a display: scripts/bench.sh runs the benchmarks under xvfb-run with Mesa's software GL,
// and without a display the row is skipped.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/engine.h"
#include "platform/platform.h"
#include "support/heavy_scene.h"

#if ORVELLA_HAVE_DESKTOP
#include "platform/desktop/gl/gl_renderer.h"
#include "platform/desktop/window/sdl_window.h"
#endif

namespace {

#if ORVELLA_HAVE_DESKTOP
void BM_HeavyFrameDraw(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no display (scripts/bench.sh runs this under xvfb-run)");
    return;
  }
  constexpr int kWidth = 540, kHeight = 960;
  platform::SdlWindow window;
  platform::WindowSettings settings;
  settings.width = kWidth;
  settings.height = kHeight;
  if (std::string error = window.Open(settings); !error.empty()) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  bench::HeavyScene scene(300, 60, int(state.range(0)));
  if (!scene.Ready()) {
    state.SkipWithError("the heavy scene did not reach play");
    return;
  }
  platform::GlRenderer renderer;
  if (std::string error = renderer.Init(&platform::Assets()); !error.empty()) {
    state.SkipWithError(("no renderer: " + error).c_str());
    return;
  }
  scene.session().engine().SetDrawCallback([&] { renderer.Draw(kWidth, kHeight); });
  for (int i = 0; i < 10; ++i) {  // meshes and atlases uploaded before the counting
    scene.TopUp();
    scene.FrameOnly();
  }
  long long calls = 0, triangles = 0, worstCalls = 0;
  double drawSeconds = 0.0;
  for (auto _ : state) {
    scene.TopUp();
    scene.FrameOnly();
    const platform::FrameStats& stats = renderer.lastStats();
    calls += stats.drawCalls;
    worstCalls = std::max<long long>(worstCalls, stats.drawCalls);
    triangles += stats.triangles;
    drawSeconds += stats.drawSeconds;
  }
  scene.session().engine().SetDrawCallback(nullptr);
  const double n = double(state.iterations());
  state.counters["draw_calls"] = double(calls) / n;
  state.counters["worst_draw_calls"] = double(worstCalls);
  state.counters["triangles"] = double(triangles) / n;
  state.counters["draw_cpu_us"] = 1e6 * drawSeconds / n;
}
// range(0): how many cannon types the five cannons are of; each type more is two more
// meshes (base and turret) in the lit and the shadow pass.
BENCHMARK(BM_HeavyFrameDraw)
    ->ArgNames({"cannon_kinds"})
    ->Arg(1)
    ->Arg(5)
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace
