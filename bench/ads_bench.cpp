// The local ad network's step, which both hosts run once a frame: its cost and its
// allocations with the banner up and with nothing to answer (steady play), and while a
// full-screen ad counts down.
#include <benchmark/benchmark.h>

#include "platform/localads/local_ad_network.h"
#include "support/allocation_counter.h"

namespace {

// Test-only double: a listener that ignores every callback.
class QuietListener final : public platform::IAdsListener {
 public:
  void OnInitializationComplete() override {}
  void OnInitializationFailed(const std::string&, const std::string&) override {}
  void OnAdLoaded(const std::string&) override {}
  void OnAdFailedToLoad(const std::string&, const std::string&, const std::string&) override {}
  void OnAdShowComplete(const std::string&, platform::AdShowCompletion) override {}
  void OnAdShowFailure(const std::string&, const std::string&, const std::string&) override {}
};

void Step(benchmark::State& state, bool showing) {
  double now = 0.0;
  platform::LocalAdSettings settings;
  settings.initDelay = 0.0;
  settings.loadDelay = 0.0;
  settings.rewardedSeconds = 1e9;  // counts down for the whole run
  platform::LocalAdNetwork network(settings, [&now] { return now; });
  QuietListener listener;
  network.Initialize("", true, &listener);
  network.BannerLoad("Android_Banner");
  network.Load("Android_Rewarded", &listener);
  for (int i = 0; i < 3; ++i) {
    now += 1.0 / 60.0;
    network.Poll();
  }
  network.BannerShow("Android_Banner");
  if (showing) network.Show("Android_Rewarded", &listener);
  now += 1.0 / 60.0;
  network.Poll();

  bench::AllocationCounter::Start();
  for (auto _ : state) {
    now += 1.0 / 60.0;
    network.Poll();
    benchmark::DoNotOptimize(network.IsShowing());
  }
  bench::AllocationCounter::Stop();
  state.counters["allocations/step"] =
      double(bench::AllocationCounter::Read().allocations) / double(state.iterations());
}

void BM_LocalAdNetworkStepInPlay(benchmark::State& state) { Step(state, false); }
void BM_LocalAdNetworkStepUnderAnAd(benchmark::State& state) { Step(state, true); }

}  // namespace

BENCHMARK(BM_LocalAdNetworkStepInPlay);
BENCHMARK(BM_LocalAdNetworkStepUnderAnAd);
