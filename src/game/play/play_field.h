#pragma once
// The pool as the pieces and enemies see it: the pieces they take (bullets, digits,
// booster items) and the enemies they look for (what a shooter aims at, what a hit or a
// blast struck). The object pool implements it and hands itself, with the session, to
// every piece it gives out. The piece types are only named here; their folders include
// their own headers.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "game/data/enums.h"
#include "game/play/play_session.h"

namespace Brisvane {

class BoosterController;
class BossController;
class BulletController;
class CanonBulletController;
class CoinController;
class DigitController;
class TargetController;

class PlayField : public engine::Component {
 public:
  virtual BulletController* GetBulletController() = 0;
  virtual CanonBulletController* GetCanonBulletController() = 0;
  virtual DigitController* GetDigitController(DigitType digitType) = 0;
  virtual BoosterController* GetBoosterController(BoosterType boosterType) = 0;

  virtual TargetController* FindTargetController(const engine::Transform* trans) const = 0;
  virtual CoinController* FindCoinController(const engine::Transform* trans) const = 0;
  virtual BossController* FindBossController(const engine::Transform* trans) const = 0;
  virtual engine::Transform* FindClosestTarget(engine::Vec3 pos) const = 0;
  virtual engine::Transform* FindClosestBoss(engine::Vec3 pos) const = 0;
};

// What the pool hands to each piece it gives out: the session (empty in a scene without
// one) and the pool itself.
struct PlayLinks {
  engine::Ref<PlaySession> session;
  engine::Ref<PlayField> field;

  PlaySession* Session() const { return session.Get(); }
  PlayField* Field() const { return field.Get(); }
};

}  // namespace Brisvane
