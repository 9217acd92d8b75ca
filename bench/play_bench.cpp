// Steady play of the game's in-game scene, headless as `orvella --headless --autoplay`
// runs it: the cost of one frame of a busy level, the heap allocations such a frame makes,
// and a whole level 1 from scene load to its end.
//
// A busy session: level 25 (a normal level, waves of 6 to 9 targets), the tutorial seen,
// the free tiles filled with F letters, the autoplay bot playing (merges, moves, bombs,
// boosters), then 25 s of play so that the first wave has walked down, the second is on
// its way and the pools hold what a wave takes. The frames measured are the engine's
// frames alone; the bot's look at the board before each frame is left out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>

#include "support/allocation_counter.h"
#include "support/play_session.h"

namespace {

constexpr int kBusyLevel = 25;
constexpr float kWarmUpSeconds = 25.f;
// Frames timed on one session before a fresh one takes over: a minute of play, which
// ends before the level's last wave does.
constexpr long long kWindowFrames = 60 * 60;
constexpr int kCountedFrames = 600;
constexpr int kSampleEvery = 30;  // frames between two looks at the pools

std::unique_ptr<bench::PlaySession> BusySession(std::uint32_t seed,
                                                float warmUpSeconds = kWarmUpSeconds) {
  auto session = std::make_unique<bench::PlaySession>(kBusyLevel, seed);
  if (!session->WaitForPlay()) return nullptr;
  session->SetAutoplay(true);
  session->FillBoard(Brisvane::LetterType::F);
  session->Frames(int(warmUpSeconds / bench::PlaySession::kFrameTime));
  if (!session->IsPlaying()) return nullptr;
  return session;
}

// One engine frame of a busy level per iteration (manual time: the frame alone).
void BM_SteadyPlayFrame(benchmark::State& state) {
  using SteadyClock = std::chrono::steady_clock;
  std::unique_ptr<bench::PlaySession> session = BusySession(1);
  if (!session) {
    state.SkipWithError("the busy session did not reach steady play");
    return;
  }
  long long windowStart = session->framesRun();
  long long samples = 0, bullets = 0, targets = 0, letters = 0, sessions = 1;
  double seconds = 0.0;
  for (auto _ : state) {
    if (session->framesRun() - windowStart >= kWindowFrames || !session->IsPlaying()) {
      session.reset();  // the old engine goes before the new one is made
      session = BusySession(1);
      ++sessions;
      if (!session) {
        state.SkipWithError("the busy session did not reach steady play");
        return;
      }
      windowStart = session->framesRun();
    }
    session->BeforeFrame();
    const SteadyClock::time_point start = SteadyClock::now();
    session->FrameOnly();
    const double elapsed = std::chrono::duration<double>(SteadyClock::now() - start).count();
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    if (session->framesRun() % kSampleEvery == 0) {
      ++samples;
      bullets += session->ActiveBullets();
      targets += session->ActiveTargets();
      letters += session->ActiveLetters();
    }
  }
  if (seconds > 0.0) state.counters["frames/s"] = double(state.iterations()) / seconds;
  if (samples > 0) {
    state.counters["bullets"] = double(bullets) / double(samples);
    state.counters["targets"] = double(targets) / double(samples);
    state.counters["letters"] = double(letters) / double(samples);
  }
  state.counters["sessions"] = double(sessions);
}
BENCHMARK(BM_SteadyPlayFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Heap allocations of kCountedFrames steady frames per iteration, each on a fresh busy
// session with its own seed, after a warm-up of range(0) seconds. Only the engine frames are
// counted: neither the set-up and warm-up nor the bot's look at the board before each frame. A
// frame in which a pool took a new piece (a clone of its template: the pools are still warming) is
// counted apart, as pool growth; "allocs/frame" is what the other frames allocate, the figure to
// keep at 0.
void BM_AllocationsPerSteadyFrame(benchmark::State& state) {
  long long allocations = 0, bytes = 0, frames = 0, framesWithAllocations = 0, worst = 0;
  long long growthFrames = 0, growthAllocations = 0;
  std::uint32_t seed = 1;
  for (auto _ : state) {
    std::unique_ptr<bench::PlaySession> session = BusySession(seed++, float(state.range(0)));
    if (!session) {
      state.SkipWithError("the busy session did not reach steady play");
      return;
    }
    for (int i = 0; i < kCountedFrames; ++i) {
      session->BeforeFrame();
      const long long pooled = session->PooledPieces();
      bench::AllocationCounter::Start();
      session->FrameOnly();
      bench::AllocationCounter::Stop();
      const bench::AllocationCounter::Counts counts = bench::AllocationCounter::Read();
      ++frames;
      if (session->PooledPieces() != pooled) {
        ++growthFrames;
        growthAllocations += counts.allocations;
        continue;
      }
      allocations += counts.allocations;
      bytes += counts.bytes;
      worst = std::max(worst, counts.allocations);
      if (counts.allocations > 0) ++framesWithAllocations;
    }
  }
  if (frames > 0) {
    state.counters["allocs/frame"] = double(allocations) / double(frames - growthFrames);
    state.counters["bytes/frame"] = double(bytes) / double(frames - growthFrames);
    state.counters["frames with allocs"] = double(framesWithAllocations);
    state.counters["worst frame"] = double(worst);
    state.counters["growth frames"] = double(growthFrames);
    state.counters["growth allocs"] = double(growthAllocations);
    state.counters["frames"] = double(frames);
  }
}
BENCHMARK(BM_AllocationsPerSteadyFrame)
    ->Arg(25)
    ->Arg(60)
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

// Level 1 from a fresh data folder as `orvella --headless --autoplay` plays it: scene load,
// the tutorial gate passed, the bot playing every wave to the level's end (or its loss).
void BM_LevelOneRun(benchmark::State& state) {
  constexpr int kFrameLimit = 60 * 600;  // ten minutes of play is more than any level 1
  long long frames = 0;
  int completed = 0;
  for (auto _ : state) {
    bench::PlaySession session(1, 1);
    session.SetAutoplay(true);
    if (!session.WaitForPlay()) {
      state.SkipWithError("level 1 did not start");
      return;
    }
    while (session.IsPlaying() && session.framesRun() < kFrameLimit) session.Frame();
    frames += session.framesRun();
    completed += session.IsCompleted() ? 1 : 0;
  }
  state.counters["frames"] = double(frames) / double(state.iterations());
  state.counters["completed%"] = 100.0 * completed / double(state.iterations());
  state.counters["game s/s"] = benchmark::Counter(
      double(frames) * double(bench::PlaySession::kFrameTime), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelOneRun)->Unit(benchmark::kMillisecond);

}  // namespace
