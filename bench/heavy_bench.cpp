// The heavy frame: five letters of the strongest type, five cannons a row behind the
// board, 300 bullets in flight and 60 targets walking, with the effects of their hits
// (bench/support/heavy_scene.h). Each iteration times one engine frame of it and one step
// of the bare kernel (the same hit tests and moves on plain arrays), one after the other
// in the same loop, so that both see the same machine; `ratio` is engine over kernel.
// The scaling rows change one count at a time; the allocation row counts the heap
// allocations of steady heavy frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "support/allocation_counter.h"
#include "support/heavy_scene.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

// range(0) bullets, range(1) targets.
void BM_HeavyFrame(benchmark::State& state) {
  const int bullets = int(state.range(0)), targets = int(state.range(1));
  bench::HeavyScene scene(bullets, targets);
  if (!scene.Ready()) {
    state.SkipWithError("the heavy scene did not reach play");
    return;
  }
  bench::HitKernel kernel(bullets, targets);
  double engineSeconds = 0.0, kernelSeconds = 0.0;
  long long bulletSum = 0, targetSum = 0;
  for (auto _ : state) {
    scene.TopUp();
    bulletSum += scene.session().ActiveBullets();
    targetSum += scene.session().ActiveTargets();
    Clock::time_point start = Clock::now();
    scene.FrameOnly();
    const double frame = Seconds(start);
    start = Clock::now();
    kernel.Step(bench::PlaySession::kFrameTime);
    kernelSeconds += Seconds(start);
    engineSeconds += frame;
    state.SetIterationTime(frame);
  }
  const double n = double(state.iterations());
  state.counters["bullets"] = double(bulletSum) / n;
  state.counters["targets"] = double(targetSum) / n;
  state.counters["kernel_us"] = 1e6 * kernelSeconds / n;
  state.counters["ratio"] = kernelSeconds > 0.0 ? engineSeconds / kernelSeconds : 0.0;
  state.counters["budget%"] = 100.0 * (engineSeconds / n) / (1.0 / 60.0);
  benchmark::DoNotOptimize(kernel.hits());
}
BENCHMARK(BM_HeavyFrame)
    ->ArgNames({"bullets", "targets"})
    ->Args({300, 60})  // the heavy scene
    ->Args({75, 60})
    ->Args({150, 60})
    ->Args({600, 60})
    ->Args({300, 15})
    ->Args({300, 30})
    ->Args({300, 120})
    ->UseManualTime()
    ->MinTime(1.0)
    ->Unit(benchmark::kMicrosecond);

// Heap allocations of 600 steady heavy frames per iteration (the top-up between frames is
// not counted). Frames in which a pool grew are counted apart, as in the busy session's row.
void BM_AllocationsPerHeavyFrame(benchmark::State& state) {
  long long allocations = 0, bytes = 0, frames = 0, withAllocations = 0, worst = 0;
  long long growthFrames = 0;
  for (auto _ : state) {
    bench::HeavyScene scene(300, 60);
    if (!scene.Ready()) {
      state.SkipWithError("the heavy scene did not reach play");
      return;
    }
    for (int i = 0; i < 600; ++i) {
      scene.TopUp();
      const long long pooled = scene.session().PooledPieces();
      bench::AllocationCounter::Start();
      scene.FrameOnly();
      bench::AllocationCounter::Stop();
      const auto counts = bench::AllocationCounter::Read();
      ++frames;
      if (scene.session().PooledPieces() != pooled) {
        ++growthFrames;
        continue;
      }
      allocations += counts.allocations;
      bytes += counts.bytes;
      worst = std::max(worst, counts.allocations);
      if (counts.allocations > 0) ++withAllocations;
    }
  }
  const double steady = double(std::max(1LL, frames - growthFrames));
  state.counters["allocs/frame"] = double(allocations) / steady;
  state.counters["bytes/frame"] = double(bytes) / steady;
  state.counters["frames with allocs"] = double(withAllocations);
  state.counters["worst frame"] = double(worst);
  state.counters["growth frames"] = double(growthFrames);
}
BENCHMARK(BM_AllocationsPerHeavyFrame)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
