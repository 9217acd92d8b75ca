#include "game/effects/effect_manager.h"

#include <string>

#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "game/effects/booster_effect_controller.h"
#include "game/effects/camera_shake.h"
#include "game/effects/coin_flight.h"
#include "game/effects/letter_fader.h"
#include "game/effects/result_banner.h"
#include "game/effects/squash_stretch.h"
#include "platform/log.h"

namespace Brisvane {

namespace {

// Particle effects are busy this long, then free again.
constexpr double kParticleBusySeconds = 2.0;
// The merge effect sits just above the board so it does not fight with the tile.
constexpr engine::Vec3 kMergeEffectLift{0.f, 0.01f, 0.f};
// The merge pop bursts from the middle of the letter's height.
constexpr engine::Vec3 kMergePopLift{0.f, 1.f, 0.f};

template <class T>
T* FirstFree(const std::vector<engine::Ref<T>>& pool) {
  for (const auto& ref : pool) {
    T* e = ref.Get();
    if (e && !e->gameObject().activeSelf()) return e;
  }
  return nullptr;
}

// Clones the template unrotated at `at`, switches the clone off and appends it.
template <class T>
T* CloneInto(std::vector<engine::Ref<T>>& pool, const T& prefab, engine::Vec3 at) {
  T* clone = engine::Instantiate(prefab);
  clone->transform().SetPositionAndRotation(at, engine::QuatIdentity());
  clone->gameObject().SetActive(false);
  pool.emplace_back(clone);
  return clone;
}

// The first idle entry of the pool, else a clone of the template placed at `cloneAt`;
// null (logged) when the template is not set.
template <class T>
T* Take(std::vector<engine::Ref<T>>& pool, const engine::Ref<T>& prefab, engine::Vec3 cloneAt,
        const char* kind) {
  if (T* free = FirstFree(pool)) return free;
  const T* tmpl = prefab.Get();
  if (!tmpl) {
    platform::LogError(std::string("EffectManager: no ") + kind + " template is set");
    return nullptr;
  }
  return CloneInto(pool, *tmpl, cloneAt);
}

}  // namespace

void EffectManager::Awake() {
  EffectManager* older = instance.Get();
  if (older && older != this) engine::DestroyImmediate(&older->gameObject());
  instance = this;
}

void EffectManager::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}

void EffectManager::CreateCollectCoinItemEffect(engine::Vec3 pos) {
  engine::ParticleSystem* effect =
      Take(listCollectCoinItemEffect, collectCoinItemEffectPrefab, pos, "coin-collected effect");
  if (!effect) return;
  effect->transform().SetPosition(pos);
  effect->gameObject().SetActive(true);
  StartParticle(*effect);
}

void EffectManager::CreateBulletExplodeEffect(engine::Vec3 pos) {
  engine::ParticleSystem* effect =
      Take(listBulletExplodeEffect, bulletExplodeEffectPrefab, pos, "bullet explosion");
  if (!effect) return;
  effect->transform().SetPosition(pos);
  effect->gameObject().SetActive(true);
  StartParticle(*effect);
}

void EffectManager::CreateObjectExplodeEffect(engine::Vec3 pos) {
  engine::ParticleSystem* effect =
      Take(listObjectExplodeEffect, objectExplodeEffectPrefab, pos, "object explosion");
  if (!effect) return;
  effect->transform().SetPosition(pos);
  effect->gameObject().SetActive(true);
  StartParticle(*effect);
}

void EffectManager::CreateMergeLetterEffect(engine::Vec3 pos) {
  engine::ParticleSystem* effect =
      Take(listMergeLetterEffect, mergeLetterEffectPrefab, pos, "merge effect");
  if (!effect) return;
  effect->transform().SetPosition(pos + kMergeEffectLift);
  effect->gameObject().SetActive(true);
  StartParticle(*effect);
}

void EffectManager::CreateMergePopEffect(engine::Vec3 pos, engine::Color color,
                                         SquashStretch* squash) {
  if (squash != nullptr) squash->Play();
  engine::ParticleSystem* effect = Take(listMergePopEffect, mergePopEffectPrefab, pos, "merge pop");
  if (!effect) return;
  // The letter's colour, and a paler one of it, so the burst reads as the new letter's.
  effect->startColor = {color, engine::ColorLerp(color, engine::Color::White(), 0.55f)};
  effect->transform().SetPosition(pos + kMergePopLift);
  effect->gameObject().SetActive(true);
  StartParticle(*effect);
}

void EffectManager::CreateCoinFlyEffect(engine::Vec3 pos) {
  if (CoinFlight* flight = coinFlight.Get()) flight->Launch(pos);
}

void EffectManager::ShakeCamera() {
  if (CameraShake* shake = cameraShake.Get()) shake->Shake();
}

void EffectManager::ShowResultBanner(bool completed) {
  // Gold for a win, a warm red for a loss, as the end screen's own colours.
  static constexpr engine::Color kWon{1.f, 0.8f, 0.18f, 1.f};
  static constexpr engine::Color kLost{0.95f, 0.33f, 0.36f, 1.f};
  if (ResultBanner* banner = resultBanner.Get())
    banner->Show(completed ? ResultBanner::kCompleteText : ResultBanner::kFailedText,
                 completed ? kWon : kLost);
}

void EffectManager::CreateLetterExplodeEffect(const engine::Transform& letter,
                                              Brisvane::LetterType letterType) {
  engine::ParticleSystem* effect = Take(listLetterExplodeEffect, letterExplodeEffectPrefab,
                                        engine::vec3::Zero(), "letter explosion");
  if (!effect) return;
  // The burst leaves the letter's own surface. Without a known mesh the shape keeps
  // whatever it had, so the effect still plays.
  if (std::shared_ptr<engine::Mesh> mesh = LetterMesh(letterType)) {
    effect->shape.type = engine::ParticleSystem::ShapeType::Mesh;
    effect->shape.mesh = std::move(mesh);
  }
  effect->transform().SetPositionAndRotation(letter.position(),
                                             engine::QuatLookRotation(letter.forward()));
  effect->gameObject().SetActive(true);
  StartParticle(*effect);
}

void EffectManager::CreateLetterFaderEffect(engine::Vec3 pos, Brisvane::LetterType letterType) {
  LetterFader* fader =
      Take(listLetterFaderEffect, letterFaderEffectPrefab, engine::vec3::Zero(), "letter fader");
  if (!fader) return;
  fader->transform().SetPosition(pos);
  fader->gameObject().SetActive(true);
  fader->ScaleUp(letterType);
}

void EffectManager::CreateBoosterEffect(Brisvane::BoosterType boosterType, float boostAmount,
                                        engine::Ref<engine::GameObject> letterTrans) {
  BoosterEffectController* popUp = nullptr;
  for (const auto& ref : listBoosterEffectController) {
    BoosterEffectController* e = ref.Get();
    if (e && !e->gameObject().activeSelf() && e->BoosterType() == boosterType) {
      popUp = e;
      break;
    }
  }
  if (!popUp) {
    const BoosterEffectController* tmpl = nullptr;
    for (const auto& ref : boosterEffectControllerPrefabs) {
      if (ref && ref->BoosterType() == boosterType) {
        tmpl = ref.Get();
        break;
      }
    }
    if (!tmpl) {
      platform::LogError("EffectManager: no booster pop-up template of type " +
                         ToString(boosterType));
      return;
    }
    popUp = CloneInto(listBoosterEffectController, *tmpl, engine::vec3::Zero());
  }
  popUp->gameObject().SetActive(true);
  popUp->OnSetup(boostAmount, std::move(letterTrans));
}

std::shared_ptr<engine::Mesh> EffectManager::LetterMesh(Brisvane::LetterType letterType) const {
  const PlaySession* owner = session.Get();
  const LetterObjectConfiguration* look =
      owner ? owner->GetLetterObjectConfiguration(letterType) : nullptr;
  if (!look) {
    platform::LogError("EffectManager: the session has no letter look for " + ToString(letterType));
    return nullptr;
  }
  const auto it = letterMeshes.find(look->LetterMesh());
  if (it == letterMeshes.end() || !it->second) {
    platform::LogError("EffectManager: letter mesh \"" + look->LetterMesh() + "\" of " +
                       ToString(letterType) + " is not registered");
    return nullptr;
  }
  return it->second;
}

void EffectManager::StartParticle(engine::ParticleSystem& effect) {
  // Should the manager be unable to run routines, the effect would never be freed: switch
  // it off again instead of leaking it out of the pool.
  if (StartCoroutine(CRPlayParticle(&effect)) == 0) effect.gameObject().SetActive(false);
}

engine::Routine EffectManager::CRPlayParticle(engine::Ref<engine::ParticleSystem> particle) {
  if (engine::ParticleSystem* p = particle.Get()) p->Play();
  co_await engine::WaitForSeconds(kParticleBusySeconds);
  if (engine::ParticleSystem* p = particle.Get()) p->gameObject().SetActive(false);
}

}  // namespace Brisvane
