#include "game/pools/pool_manager.h"

#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "game/enemies/booster_controller.h"
#include "game/enemies/boss_controller.h"
#include "game/enemies/coin_controller.h"
#include "game/enemies/digit_controller.h"
#include "game/enemies/target_controller.h"
#include "game/pieces/bomb_controller.h"
#include "game/pieces/bullet_controller.h"
#include "game/pieces/canon_bullet_controller.h"
#include "game/pieces/canon_controller.h"
#include "game/pieces/letter_controller.h"
#include "platform/log.h"

namespace Brisvane {

namespace {

// Farther than anything on the platform: the starting best distance of the aim walks.
constexpr float kNoDistance = 1000000.f;
// A shooter aims only at targets no more than this far to its side.
constexpr float kLaneHalfWidth = 2.f;

// An instance is in use exactly while its own active flag is set.
template <class T>
bool InUse(const T& c) {
  return c.gameObject().activeSelf();
}

// The first free instance of the list that `matches` accepts, or null.
template <class T, class Match>
T* FirstFree(const std::vector<engine::Ref<T>>& list, Match matches) {
  for (const auto& ref : list) {
    T* c = ref.Get();
    if (c && !InUse(*c) && matches(*c)) return c;
  }
  return nullptr;
}

template <class T>
T* FirstFree(const std::vector<engine::Ref<T>>& list) {
  return FirstFree(list, [](const T&) { return true; });
}

// The first template of the array whose type (read by `typeOf`) is `type`, or null.
template <class T, class Type, class TypeOf>
const T* FirstTemplate(const std::vector<engine::Ref<T>>& prefabs, Type type, TypeOf typeOf) {
  for (const auto& ref : prefabs) {
    const T* c = ref.Get();
    if (c && typeOf(*c) == type) return c;
  }
  return nullptr;
}

// Clones the template at the world origin, unrotated and without a parent, switches the
// clone off and appends it: a new instance is always handed out inactive.
template <class T>
T* CloneInto(std::vector<engine::Ref<T>>& list, const T& prefab) {
  T* clone = engine::Instantiate(prefab);
  clone->transform().SetPositionAndRotation(engine::vec3::Zero(), engine::QuatIdentity());
  clone->gameObject().SetActive(false);
  list.emplace_back(clone);
  return clone;
}

template <class T>
T* GetUntyped(std::vector<engine::Ref<T>>& list, const engine::Ref<T>& prefab, const char* kind) {
  if (T* free = FirstFree(list)) return free;
  const T* tmpl = prefab.Get();
  if (!tmpl) {
    platform::LogError(std::string("PoolManager: no ") + kind + " template is set; no " + kind +
                       " can be created");
    return nullptr;
  }
  return CloneInto(list, *tmpl);
}

template <class T, class Type, class TypeOf>
T* GetTyped(std::vector<engine::Ref<T>>& list, const std::vector<engine::Ref<T>>& prefabs,
            Type type, TypeOf typeOf, const char* kind) {
  if (T* free = FirstFree(list, [&](const T& c) { return typeOf(c) == type; })) return free;
  const T* tmpl = FirstTemplate(prefabs, type, typeOf);
  if (!tmpl) {
    platform::LogError(std::string("PoolManager: no ") + kind + " template of type " +
                       ToString(type) + "; no instance created");
    return nullptr;
  }
  return CloneInto(list, *tmpl);
}

// The first instance whose own transform is `trans`; with `activeOnly`, inactive ones
// are passed over.
template <class T>
T* FindByTransform(const std::vector<engine::Ref<T>>& list, const engine::Transform* trans,
                   bool activeOnly) {
  if (!trans) return nullptr;
  for (const auto& ref : list) {
    T* c = ref.Get();
    if (!c || &c->transform() != trans) continue;
    if (activeOnly && !InUse(*c)) continue;
    return c;
  }
  return nullptr;
}

template <class T>
bool NoneInUse(const std::vector<engine::Ref<T>>& list) {
  for (const auto& ref : list) {
    const T* c = ref.Get();
    if (c && InUse(*c)) return false;
  }
  return true;
}

// The active instance nearest to pos, strictly nearer than every earlier one (ties go to
// the earlier); with `laneOnly`, instances more than the lane's half width to the side of
// pos are never taken.
template <class T>
engine::Transform* Closest(const std::vector<engine::Ref<T>>& list, engine::Vec3 pos,
                           bool laneOnly) {
  float best = kNoDistance;
  engine::Transform* result = nullptr;
  for (const auto& ref : list) {
    T* c = ref.Get();
    if (!c || !InUse(*c)) continue;
    const engine::Vec3 at = c->transform().position();
    const float d = engine::Distance(pos, at);
    if (d < best && (!laneOnly || std::abs(pos.x - at.x) <= kLaneHalfWidth)) {
      best = d;
      result = &c->transform();
    }
  }
  return result;
}

// Hands the session and the pool to a piece given out (pieces that ask neither carry no
// links).
template <class T>
T* Handed(T* piece, const engine::Ref<PlaySession>& session, PlayField& field) {
  if constexpr (requires { piece->play; }) {
    if (piece != nullptr) piece->play = PlayLinks{session, &field};
  }
  return piece;
}

}  // namespace

void PoolManager::Awake() {
  PoolManager* older = instance.Get();
  if (older && older != this) engine::DestroyImmediate(&older->gameObject());
  instance = this;
}

void PoolManager::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}

BulletController* PoolManager::GetBulletController() {
  return Handed(GetUntyped(listBulletController, bulletControllerPrefab, "bullet"), session, *this);
}

CanonBulletController* PoolManager::GetCanonBulletController() {
  return Handed(GetUntyped(listCanonBulletController, canonBulletControllerPrefab, "cannon bullet"),
                session, *this);
}

TargetController* PoolManager::GetTargetController() {
  return Handed(GetUntyped(listTargetController, targetControllerPrefab, "target"), session, *this);
}

BombController* PoolManager::GetBombController() {
  return Handed(GetUntyped(listBombController, bombControllerPrefab, "bomb"), session, *this);
}

CoinController* PoolManager::GetCoinController() {
  return Handed(GetUntyped(listCoinController, coinControllerPrefab, "coin item"), session, *this);
}

DigitController* PoolManager::GetDigitController(Brisvane::DigitType digitType) {
  return Handed(GetTyped(
                    listDigitController, digitControllerPrefabs, digitType,
                    [](const DigitController& c) { return c.DigitType(); }, "digit"),
                session, *this);
}

LetterController* PoolManager::GetLetterController(Brisvane::LetterType letterType) {
  // A letter the board still lists (blown up at the line, waiting for a revive) is not
  // free: handed out again, it would stand twice in the board's list.
  const PlaySession* owner = session.Get();
  if (LetterController* free = FirstFree(listLetterController, [&](const LetterController& c) {
        return c.LetterType() == letterType && (owner == nullptr || !owner->ListsLetter(c));
      })) {
    return Handed(free, session, *this);
  }
  const LetterController* tmpl =
      FirstTemplate(letterControllerPrefabs, letterType,
                    [](const LetterController& c) { return c.LetterType(); });
  if (!tmpl) {
    platform::LogError("PoolManager: no letter template of type " + ToString(letterType) +
                       "; no instance created");
    return nullptr;
  }
  return Handed(CloneInto(listLetterController, *tmpl), session, *this);
}

BoosterController* PoolManager::GetBoosterController(Brisvane::BoosterType boosterType) {
  return Handed(GetTyped(
                    listBoosterController, boosterControllerPrefabs, boosterType,
                    [](const BoosterController& c) { return c.BoosterType(); }, "booster"),
                session, *this);
}

BossController* PoolManager::GetBossController(Brisvane::BossType bossType) {
  // A boss still in play is handed back as it is; an exploded one never comes back, so
  // otherwise a fresh boss is cloned.
  for (const auto& ref : listBossController) {
    BossController* c = ref.Get();
    if (c && InUse(*c) && c->BossType() == bossType) return Handed(c, session, *this);
  }
  const BossController* tmpl = FirstTemplate(bossControllerPrefabs, bossType,
                                             [](const BossController& c) { return c.BossType(); });
  if (!tmpl) {
    platform::LogError("PoolManager: no boss template of type " + ToString(bossType) +
                       "; no instance created");
    return nullptr;
  }
  return Handed(CloneInto(listBossController, *tmpl), session, *this);
}

CanonController* PoolManager::GetCanonController(Brisvane::CanonType canonType) {
  return Handed(GetTyped(
                    listCanonController, canonControllerPrefabs, canonType,
                    [](const CanonController& c) { return c.CanonType(); }, "cannon"),
                session, *this);
}

LetterController* PoolManager::FindLetterController(const engine::Transform* trans) const {
  return FindByTransform(listLetterController, trans, true);
}

CanonController* PoolManager::FindCanonController(const engine::Transform* trans) const {
  return FindByTransform(listCanonController, trans, true);
}

BombController* PoolManager::FindBombController(const engine::Transform* trans) const {
  return FindByTransform(listBombController, trans, true);
}

BoosterController* PoolManager::FindBoosterController(const engine::Transform* trans) const {
  return FindByTransform(listBoosterController, trans, true);
}

TargetController* PoolManager::FindTargetController(const engine::Transform* trans) const {
  return FindByTransform(listTargetController, trans, false);
}

CoinController* PoolManager::FindCoinController(const engine::Transform* trans) const {
  return FindByTransform(listCoinController, trans, false);
}

BossController* PoolManager::FindBossController(const engine::Transform* trans) const {
  return FindByTransform(listBossController, trans, false);
}

engine::Transform* PoolManager::FindClosestTarget(engine::Vec3 pos) const {
  return Closest(listTargetController, pos, true);
}

engine::Transform* PoolManager::FindClosestBoss(engine::Vec3 pos) const {
  return Closest(listBossController, pos, false);
}

bool PoolManager::AreAllTargetsDestroyed() const { return NoneInUse(listTargetController); }

bool PoolManager::AreAllCoinsDestroyed() const { return NoneInUse(listCoinController); }

bool PoolManager::AreAllBossesDestroyed() const { return NoneInUse(listBossController); }

}  // namespace Brisvane
