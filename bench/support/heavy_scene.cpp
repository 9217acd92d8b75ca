#include "heavy_scene.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/render/mesh_renderer.h"
#include "game/data/enums.h"
#include "game/enemies/target_controller.h"
#include "game/pieces/bullet_controller.h"
#include "game/pieces/canon_controller.h"
#include "game/pieces/letter_controller.h"
#include "game/pools/pool_manager.h"
#include "game/scenes/ingame_layout.h"
#include "game/session/ingame_manager.h"

namespace bench {

namespace {

constexpr int kLevel = 25;
constexpr float kTargetNearZ = 14.f;  // a target this close walks back up the platform
constexpr float kTargetFarZ = 70.f;
constexpr float kCannonRowZ = -2.2f;  // one row behind the board
constexpr float kBulletRange = 60.f;
constexpr float kTargetHealth = 1e9f;  // outlasts any benchmark run
constexpr std::array<Brisvane::CanonType, 5> kCannons = {
    Brisvane::CanonType::CANON_9, Brisvane::CanonType::CANON_8, Brisvane::CanonType::CANON_7,
    Brisvane::CanonType::CANON_6, Brisvane::CanonType::CANON_5};

template <class T>
int CountActiveSelf(const std::vector<engine::Ref<T>>& list) {
  int n = 0;
  for (const auto& ref : list)
    if (const T* piece = ref.Get(); piece && piece->gameObject().activeSelf()) ++n;
  return n;
}

void Place(engine::Component& piece, const engine::Vec3& at) {
  piece.transform().SetPositionAndRotation(at, engine::QuatIdentity());
  piece.gameObject().SetActive(true);
}

}  // namespace

HeavyScene::HeavyScene(int bullets, int targets, int cannonKinds, std::uint32_t seed)
    : rng_(seed),
      bullets_(bullets),
      targets_(targets),
      cannonKinds_(std::clamp(cannonKinds, 1, 5)) {
  session_ = std::make_unique<PlaySession>(kLevel, seed);
  if (!session_->WaitForPlay()) return;
  Brisvane::IngameManager* session = Brisvane::IngameManager::Instance();
  if (session == nullptr) return;
  // The starting letters make room for five of the strongest type.
  // (They stay listed, switched off, as letters blown up at the finish line do.)
  for (const auto& letter : session->ListActiveLetter())
    if (Brisvane::LetterController* l = letter.Get()) l->gameObject().SetActive(false);
  for (int i = 0; i < Brisvane::IngameLayout::kTileCount; ++i)
    session->AddLetter(Brisvane::LetterType::Z);
  session_->Frames(2);
  TopUp();
  // Let the first targets walk and the pools warm before anything is measured.
  for (int i = 0; i < 300; ++i) {
    TopUp();
    session_->FrameOnly();
  }
  TopUp();
  ready_ = session_->IsPlaying();
}

void HeavyScene::TopUp() {
  Brisvane::PoolManager* pool = Brisvane::PoolManager::Instance();
  Brisvane::IngameManager* session = Brisvane::IngameManager::Instance();
  if (pool == nullptr || session == nullptr) return;

  // Cannons: one per board column, a row behind; an emptied one is replaced.
  int cannons = CountActiveSelf(pool->listCanonController);
  for (std::size_t i = std::size_t(cannons); i < kCannons.size(); ++i) {
    const Brisvane::CanonType type = kCannons[i % std::size_t(cannonKinds_)];
    if (Brisvane::CanonController* canon = pool->GetCanonController(type)) {
      Place(*canon, {Brisvane::IngameLayout::kTileX[i], 0.f, kCannonRowZ});
      canon->OnSetup();
    }
  }

  // Targets: walked-down ones go back up, missing ones are released.
  std::uniform_real_distribution<float> farZ(kTargetNearZ + 10.f, kTargetFarZ);
  int walking = 0;
  for (auto& ref : pool->listTargetController) {
    Brisvane::TargetController* t = ref.Get();
    if (t == nullptr || !t->gameObject().activeSelf()) continue;
    ++walking;
    engine::Vec3 p = t->transform().position();
    if (p.z < kTargetNearZ) {
      p.z = farZ(rng_);
      t->transform().SetPosition(p);
    }
  }
  std::uniform_int_distribution<int> number(10, 99);
  for (; walking < targets_; ++walking) {
    Brisvane::TargetController* t = pool->GetTargetController();
    if (t == nullptr) break;
    Place(*t, {0.f, 0.f, farZ(rng_)});
    t->OnSetup(number(rng_), 2, kTargetHealth, engine::Color{0.9f, 0.4f, 0.3f, 1.f});
  }

  // Bullets: new ones from the board's letters, spread along their flight.
  std::shared_ptr<engine::Material> material;
  for (const auto& letter : session->ListActiveLetter())
    if (Brisvane::LetterController* l = letter.Get(); l && l->gameObject().activeSelf())
      if (engine::MeshRenderer* r = l->meshRenderer.Get()) {
        material = r->sharedMaterial();
        break;
      }
  std::uniform_real_distribution<float> lane(-5.f, 5.f), along(1.f, kTargetFarZ);
  int flying = CountActiveSelf(pool->listBulletController);
  for (; flying < bullets_; ++flying) {
    Brisvane::BulletController* b = pool->GetBulletController();
    if (b == nullptr) break;
    Place(*b, {lane(rng_), 0.7f, along(rng_)});
    b->OnSetup(1.f, kBulletRange, 20.f, material);
  }
}

// ---------------------------------------------------------------- kernel

HitKernel::HitKernel(int bullets, int targets, std::uint32_t seed) : rng_(seed) {
  b_.x.resize(std::size_t(bullets));
  b_.z.resize(std::size_t(bullets));
  b_.travelled.resize(std::size_t(bullets));
  for (std::size_t i = 0; i < b_.x.size(); ++i) Respawn(i);
  std::uniform_real_distribution<float> lane(-5.f, 5.f), far(kTargetNearZ + 10.f, kTargetFarZ);
  for (int i = 0; i < targets; ++i) {
    t_.x.push_back(lane(rng_));
    t_.z.push_back(far(rng_));
    t_.halfX.push_back(1.4f);
    t_.halfZ.push_back(0.5f);
    t_.health.push_back(kTargetHealth);
  }
}

void HitKernel::Respawn(std::size_t i) {
  std::uniform_real_distribution<float> lane(-5.f, 5.f), along(1.f, kTargetFarZ);
  b_.x[i] = lane(rng_);
  b_.z[i] = along(rng_);
  b_.travelled[i] = 0.f;
}

void HitKernel::Step(float dt) {
  std::uniform_real_distribution<float> far(kTargetNearZ + 10.f, kTargetFarZ);
  const std::size_t targets = t_.x.size();
  for (std::size_t j = 0; j < targets; ++j) {
    t_.z[j] -= 2.f * dt;
    if (t_.z[j] < kTargetNearZ) t_.z[j] = far(rng_);
  }
  // The game's bullet test: a sphere swept from 5 units behind the bullet over its whole
  // range, the nearest target box it meets, a hit when that contact is within 1 unit.
  constexpr float kRadius = 0.1f, kSpeed = 20.f, kBehind = 5.f, kReach = 1.f;
  const float step = kSpeed * dt;
  for (std::size_t i = 0; i < b_.x.size(); ++i) {
    b_.z[i] += step;
    b_.travelled[i] += step;
    const float x = b_.x[i], start = b_.z[i] - kBehind, end = start + kBulletRange;
    std::size_t best = targets;
    float bestT = end;
    for (std::size_t j = 0; j < targets; ++j) {
      if (std::fabs(x - t_.x[j]) > t_.halfX[j] + kRadius) continue;
      const float entry = t_.z[j] - t_.halfZ[j] - kRadius, exit = t_.z[j] + t_.halfZ[j] + kRadius;
      if (exit < start || entry > bestT) continue;
      best = j;
      bestT = std::max(entry, start);
    }
    if (best < targets && std::fabs(bestT + kRadius - b_.z[i]) <= kReach) {
      t_.health[best] -= 1.f;
      ++hits_;
      Respawn(i);
    } else if (b_.travelled[i] > kBulletRange) {
      Respawn(i);
    }
  }
}

}  // namespace bench
