#include "game/enemies/coin_controller.h"
#include "game/services/play_clip.h"

#include "engine/portable_math.h"
#include "engine/random.h"
#include "engine/time.h"
#include "game/effects/effect_manager.h"
#include "game/enemies/enemy_helpers.h"
#include "game/services/coin_manager.h"
#include "game/services/services_manager.h"

namespace Brisvane {

namespace {

constexpr float kCoinExplosionLift = 1.f;

}  // namespace

void CoinController::OnSetup(int speed) {
  engine::Transform& trans = transform();
  trans.SetRotation(engine::QuatLookRotation(engine::vec3::Back()));
  rotatingSpeed = engine::Random::Range(minRotatingSpeed, maxRotatingSpeed);
  movementSpeed = speed;
  engine::Vec3 pos = trans.position();
  pos.x = engine::Random::Range(-sideRange, sideRange);
  trans.SetPosition(pos);
}

void CoinController::Update() {
  if (Brisvane::IsMovementHeld(play.Session())) return;
  const float dt = engine::Time::Delta();
  if (engine::GameObject* model = coinModelTrans.Get()) {
    // Turning about the parent's vertical axis adds to the model's local angle about y
    // (yaw is the outermost of the Euler angles), whatever tilt the model stands at.
    engine::Transform& modelTrans = model->transform();
    const engine::Quat spin =
        engine::AngleAxis(glm::radians(rotatingSpeed * dt), engine::vec3::Up());
    modelTrans.SetLocalRotation(spin * modelTrans.localRotation());
  }
  engine::Transform& trans = transform();
  trans.Translate(trans.forward() * float(movementSpeed) * dt);
}

void CoinController::OnExplode() {
  // Collected once: a bullet and a bomb reaching it in the same frame pay one coin.
  if (!gameObject().activeSelf()) return;
  PlayClip(&SoundManager::CollectCoinItem);
  if (ServicesManager* services = ServicesManager::Instance()) {
    if (CoinManager* wallet = services->CoinManager()) wallet->AddCollectedCoins(1);
  }
  const engine::Vec3 pos = transform().position();
  if (EffectManager* effects = EffectManager::Instance()) {
    const engine::GameObject* model = coinModelTrans.Get();
    const engine::Vec3 coinPos = model ? model->transform().position() : pos;
    effects->CreateCollectCoinItemEffect(coinPos);
    effects->CreateCoinFlyEffect(coinPos);
  }
  enemies::ShowObjectExplosion(pos + engine::Vec3(0.f, kCoinExplosionLift, 0.f));
  gameObject().SetActive(false);
}

void CoinController::OnMissed() {
  if (!gameObject().activeSelf()) return;
  gameObject().SetActive(false);
}

}  // namespace Brisvane
