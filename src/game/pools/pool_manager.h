#pragma once
// Owner of every play piece of the in-game scene. Hands out a free piece (or clones a new
// one from its template), finds the piece behind a hit or a touch, picks what shooters aim
// at, and tells whether all targets, coin items or bosses are gone. Pieces are reused,
// never destroyed during play; a boss that has exploded is never handed out again.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "game/data/enums.h"
#include "game/play/play_field.h"
#include "game/play/play_session.h"

namespace Brisvane {

class BombController;
class BoosterController;
class BossController;
class BulletController;
class CanonBulletController;
class CanonController;
class CoinController;
class DigitController;
class LetterController;
class TargetController;

class PoolManager : public PlayField {
 public:
  // The live pool of this scene, or null.
  static PoolManager* Instance() { return instance.Get(); }

  // The session handed, with the pool itself, to every piece given out (set by the scene
  // builder; empty: the pieces behave as in an unpaused normal level in play).
  engine::Ref<PlaySession> session;

  // --- Templates (components on template objects) ---
  engine::Ref<BulletController> bulletControllerPrefab;
  engine::Ref<CanonBulletController> canonBulletControllerPrefab;
  engine::Ref<TargetController> targetControllerPrefab;
  engine::Ref<BombController> bombControllerPrefab;
  engine::Ref<CoinController> coinControllerPrefab;
  std::vector<engine::Ref<DigitController>> digitControllerPrefabs;      // one per DigitType
  std::vector<engine::Ref<LetterController>> letterControllerPrefabs;    // one per LetterType
  std::vector<engine::Ref<BoosterController>> boosterControllerPrefabs;  // one per BoosterType
  std::vector<engine::Ref<BossController>> bossControllerPrefabs;        // one per BossType
  std::vector<engine::Ref<CanonController>> canonControllerPrefabs;      // one per CanonType

  // --- Pools: every instance created so far, in order of creation; never shrink ---
  std::vector<engine::Ref<BulletController>> listBulletController;
  std::vector<engine::Ref<CanonBulletController>> listCanonBulletController;
  std::vector<engine::Ref<TargetController>> listTargetController;
  std::vector<engine::Ref<BombController>> listBombController;
  std::vector<engine::Ref<DigitController>> listDigitController;
  std::vector<engine::Ref<CoinController>> listCoinController;
  std::vector<engine::Ref<LetterController>> listLetterController;
  std::vector<engine::Ref<BoosterController>> listBoosterController;
  std::vector<engine::Ref<BossController>> listBossController;
  std::vector<engine::Ref<CanonController>> listCanonController;

  // Takes the place of an older pool (destroyed at once) as Instance.
  void Awake() override;
  // Clears Instance if it is this pool.
  void OnDestroy() override;

  // --- Getting a piece ---
  // The first free (inactive) instance, returned as it was left; otherwise a clone of the
  // template at the origin, deactivated and appended. The caller places, activates and
  // sets it up. Null only when there is no template to clone (an unset single template,
  // or no template of that type in the array): reported as an error, the list unchanged.
  BulletController* GetBulletController() override;
  CanonBulletController* GetCanonBulletController() override;
  TargetController* GetTargetController();
  BombController* GetBombController();
  CoinController* GetCoinController();
  DigitController* GetDigitController(DigitType digitType) override;
  LetterController* GetLetterController(LetterType letterType);
  BoosterController* GetBoosterController(BoosterType boosterType) override;
  // Unlike the others: the first boss of that type still in play (active), else a clone.
  BossController* GetBossController(BossType bossType);
  CanonController* GetCanonController(CanonType canonType);

  // --- Finding the piece whose own transform is trans (null for none) ---
  // Touch lookups: active instances only.
  LetterController* FindLetterController(const engine::Transform* trans) const;
  CanonController* FindCanonController(const engine::Transform* trans) const;
  BombController* FindBombController(const engine::Transform* trans) const;
  BoosterController* FindBoosterController(const engine::Transform* trans) const;
  // Hit lookups: active or not. Bosses are found from the root of the hit hierarchy.
  TargetController* FindTargetController(const engine::Transform* trans) const override;
  CoinController* FindCoinController(const engine::Transform* trans) const override;
  BossController* FindBossController(const engine::Transform* trans) const override;

  // --- Aiming (null for none) ---
  // The nearest active target no more than 2 units to the side of pos (ties: earlier).
  engine::Transform* FindClosestTarget(engine::Vec3 pos) const override;
  // The nearest active boss, with no lane test (ties: earlier).
  engine::Transform* FindClosestBoss(engine::Vec3 pos) const override;

  // --- Completion (an empty list counts as all destroyed) ---
  bool AreAllTargetsDestroyed() const;
  bool AreAllCoinsDestroyed() const;
  bool AreAllBossesDestroyed() const;

 private:
  static inline engine::Ref<PoolManager> instance;
};

}  // namespace Brisvane
