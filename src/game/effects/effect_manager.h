#pragma once
// The in-game scene's pool of short visual effects: five one-shot particle effects, the
// letter fader and the booster pop-up. Each request reuses an idle effect or clones a new
// one, places and starts it; the effect switches itself off when done.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/data/enums.h"
#include "game/play/play_session.h"

namespace engine {
class Mesh;
class ParticleSystem;
}  // namespace engine

namespace Brisvane {

class BoosterEffectController;
class CameraShake;
class CoinFlight;
class ResultBanner;
class LetterFader;
class SquashStretch;

class EffectManager : public engine::Component {
 public:
  // The live effect pool of this scene, or null.
  static EffectManager* Instance() { return instance.Get(); }

  // --- Templates ---
  engine::Ref<engine::ParticleSystem> collectCoinItemEffectPrefab;
  engine::Ref<engine::ParticleSystem> bulletExplodeEffectPrefab;
  engine::Ref<engine::ParticleSystem> objectExplodeEffectPrefab;
  engine::Ref<engine::ParticleSystem> letterExplodeEffectPrefab;
  engine::Ref<engine::ParticleSystem> mergeLetterEffectPrefab;
  engine::Ref<LetterFader> letterFaderEffectPrefab;
  // The burst of a merge, tinted with the new letter's colour at each use.
  engine::Ref<engine::ParticleSystem> mergePopEffectPrefab;
  // The coins flying to the in-game screen's counter (its own pooled sprites), or empty.
  engine::Ref<CoinFlight> coinFlight;
  // The main camera's shake and the banner of a level's result, or empty.
  engine::Ref<CameraShake> cameraShake;
  engine::Ref<ResultBanner> resultBanner;
  std::vector<engine::Ref<BoosterEffectController>>
      boosterEffectControllerPrefabs;  // one per BoosterType

  // Meshes of the letter looks by asset name (a letter-object configuration names its
  // mesh); the scene builder registers every mesh it builds for the letters.
  std::map<std::string, std::shared_ptr<engine::Mesh>, std::less<>> letterMeshes;
  // The session whose letter looks name those meshes (set by the scene builder).
  engine::Ref<PlaySession> session;

  // --- Pools (free while inactive; only grow) ---
  std::vector<engine::Ref<engine::ParticleSystem>> listCollectCoinItemEffect;
  std::vector<engine::Ref<engine::ParticleSystem>> listBulletExplodeEffect;
  std::vector<engine::Ref<engine::ParticleSystem>> listObjectExplodeEffect;
  std::vector<engine::Ref<engine::ParticleSystem>> listLetterExplodeEffect;
  std::vector<engine::Ref<engine::ParticleSystem>> listMergeLetterEffect;
  std::vector<engine::Ref<engine::ParticleSystem>> listMergePopEffect;
  std::vector<engine::Ref<LetterFader>> listLetterFaderEffect;
  std::vector<engine::Ref<BoosterEffectController>> listBoosterEffectController;  // types mixed

  // Takes the place of an older effect pool (destroyed at once) as Instance.
  void Awake() override;
  // Clears Instance if it is this pool.
  void OnDestroy() override;

  // All positions are world positions; every call works at once.
  void CreateCollectCoinItemEffect(engine::Vec3 pos);
  void CreateBulletExplodeEffect(engine::Vec3 pos);
  void CreateObjectExplodeEffect(engine::Vec3 pos);
  void CreateMergeLetterEffect(engine::Vec3 pos);  // 0.01 above pos
  // A merge pops: a burst in the new letter's colour at pos and, when given, the squash
  // and stretch of the letter's mesh. Play is not touched.
  void CreateMergePopEffect(engine::Vec3 pos, engine::Color color, SquashStretch* squash);
  // A collected coin flies from where the camera sees pos to the coin counter.
  void CreateCoinFlyEffect(engine::Vec3 pos);
  // A lost level shakes the camera briefly.
  void ShakeCamera();
  // The end of a level in large type: "LEVEL COMPLETE" or "LEVEL FAILED".
  void ShowResultBanner(bool completed);
  // At the letter's place and facing, emitting from the mesh of its letter type.
  void CreateLetterExplodeEffect(const engine::Transform& letter, Brisvane::LetterType letterType);
  void CreateLetterFaderEffect(engine::Vec3 pos, LetterType letterType);
  // The pop-up of that booster type, following the letter.
  void CreateBoosterEffect(BoosterType boosterType, float boostAmount,
                           engine::Ref<engine::GameObject> letterTrans);

  // The mesh of the session's look for letterType, or null (logged) when the session has
  // no look for it or its mesh name is not registered in letterMeshes.
  std::shared_ptr<engine::Mesh> LetterMesh(LetterType letterType) const;

 private:
  // Starts CRPlayParticle for an effect that has just been placed and activated.
  void StartParticle(engine::ParticleSystem& effect);
  // Plays the effect, waits 2 s of game time and switches it off. Runs on the manager.
  engine::Routine CRPlayParticle(engine::Ref<engine::ParticleSystem> particle);

  static inline engine::Ref<EffectManager> instance;
};

}  // namespace Brisvane
