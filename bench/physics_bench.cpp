// Physics queries at play-field scale: a few hundred colliders (target rows, board
// letters, coins) and one query per bullet per frame. Each iteration is one frame's worth
// of queries.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"

namespace {

using engine::Vec3;

constexpr int kTargetLayer = 8, kCoinLayer = 9, kLetterLayer = 10;
constexpr engine::LayerMask kBulletMask =
    engine::LayerBit(kTargetLayer) | engine::LayerBit(kCoinLayer);

// `colliders` colliders: two thirds target boxes in rows down the platform, the rest split
// between coin spheres among them and letter boxes on the board near z = 0.
struct Field {
  std::vector<engine::Transform*> targets;
  std::vector<Vec3> bullets;

  explicit Field(int colliders, int bulletCount) {
    const int targetCount = colliders * 2 / 3;
    for (int i = 0; i < targetCount; ++i) {
      auto* go = engine::CreateGameObject("target");
      go->SetLayer(kTargetLayer);
      go->transform().SetPosition({float(i % 5) * 1.6f - 3.2f, 0.5f, 20.f + float(i / 5) * 3.f});
      go->AddComponent<engine::BoxCollider>().SetSize({1.4f, 1.f, 0.6f});
      targets.push_back(&go->transform());
    }
    for (int i = targetCount; i < colliders; ++i) {
      auto* go = engine::CreateGameObject(i % 2 ? "coin" : "letter");
      if (i % 2) {
        go->SetLayer(kCoinLayer);
        go->transform().SetPosition(
            {float(i % 5) * 1.6f - 2.4f, 0.5f, 21.5f + float(i % 40) * 3.f});
        go->AddComponent<engine::SphereCollider>().SetRadius(0.4f);
      } else {
        go->SetLayer(kLetterLayer);
        go->transform().SetPosition({float(i % 5) * 1.6f - 3.2f, 0.f, float(i % 3) * 1.6f});
        go->transform().SetEulerAngles({0.f, 15.f, 0.f});
        go->AddComponent<engine::MeshCollider>().SetBounds({0, 0.5f, 0}, {1, 1, 0.3f});
      }
    }
    // Bullets spread over the lanes and over the range between the board and the rows.
    for (int i = 0; i < bulletCount; ++i)
      bullets.push_back(
          {float(i % 5) * 1.6f - 3.2f + 0.05f * float(i % 7), 0.5f, 5.f + float(i % 97) * 1.3f});
  }
};

void SphereCasts(benchmark::State& state, bool moving) {
  engine::Engine engine;
  Field field(int(state.range(0)), int(state.range(1)));
  engine::RaycastHit hit;
  int hits = 0;
  long long frame = 0;
  for (auto _ : state) {
    if (moving) {  // every target advances, as the rows do each frame, and now and then resets
      const float dz = ++frame % 500 == 0 ? 4.99f : -0.01f;
      for (engine::Transform* t : field.targets) t->Translate({0.f, 0.f, dz});
    }
    for (const Vec3& b : field.bullets) {
      // A bullet's hit test: radius 0.1 from 5 units behind it along its path.
      if (engine::Physics::SphereCast(b - Vec3(0, 0, 5), 0.1f, {0, 0, 1}, hit, 30.f, kBulletMask))
        ++hits;
    }
  }
  benchmark::DoNotOptimize(hits);
  state.counters["queries/s"] = benchmark::Counter(
      double(state.iterations()) * double(state.range(1)), benchmark::Counter::kIsRate);
  state.counters["hit%"] = 100.0 * hits / double(state.iterations() * state.range(1));
}

void BM_SphereCastStatic(benchmark::State& state) { SphereCasts(state, false); }
void BM_SphereCastMovingTargets(benchmark::State& state) { SphereCasts(state, true); }
BENCHMARK(BM_SphereCastStatic)->Args({300, 300})->Args({1000, 300})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SphereCastMovingTargets)->Args({300, 300})->Unit(benchmark::kMicrosecond);

void BM_TouchRaycast(benchmark::State& state) {
  engine::Engine engine;
  Field field(int(state.range(0)), 0);
  engine::RaycastHit hit;
  int hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < 300; ++i) {
      const engine::Ray ray{{float(i % 9) - 4.f, 20.f, -8.f},
                            glm::normalize(Vec3(0, -20, 8 + float(i % 5)))};
      if (engine::Physics::Raycast(ray, hit, 1000.f, engine::LayerBit(kLetterLayer))) ++hits;
    }
  }
  benchmark::DoNotOptimize(hits);
  state.counters["queries/s"] =
      benchmark::Counter(double(state.iterations()) * 300, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TouchRaycast)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere(benchmark::State& state) {
  engine::Engine engine;
  Field field(int(state.range(0)), 300);
  std::vector<engine::Collider*> found;
  found.reserve(64);
  size_t total = 0;
  for (auto _ : state) {
    for (const Vec3& b : field.bullets)
      total += size_t(engine::Physics::OverlapSphere(b, 0.6f, engine::kAllLayers, found));
  }
  benchmark::DoNotOptimize(total);
  state.counters["queries/s"] =
      benchmark::Counter(double(state.iterations()) * 300, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OverlapSphere)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_OverlapBoxTurned(benchmark::State& state) {
  engine::Engine engine;
  Field field(int(state.range(0)), 300);
  const engine::Quat turn = engine::QuatFromEuler({0.f, 30.f, 0.f});
  size_t total = 0;
  for (auto _ : state) {
    for (const Vec3& b : field.bullets)
      total += engine::Physics::CheckBox(b, {0.7f, 0.5f, 0.7f}, turn) ? 1 : 0;
  }
  benchmark::DoNotOptimize(total);
  state.counters["queries/s"] =
      benchmark::Counter(double(state.iterations()) * 300, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OverlapBoxTurned)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
