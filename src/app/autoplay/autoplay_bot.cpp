#include "app/autoplay/autoplay_bot.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/mesh_renderer.h"
#include "engine/transform.h"
#include "game/enemies/booster_controller.h"
#include "game/enemies/boss_controller.h"
#include "game/enemies/coin_controller.h"
#include "game/enemies/target_controller.h"
#include "game/pieces/bomb_controller.h"
#include "game/pieces/canon_controller.h"
#include "game/pieces/letter_controller.h"
#include "game/pools/pool_manager.h"
#include "game/session/ingame_manager.h"
#include "game/session/tile_controller.h"
#include "game/views/view_manager.h"

namespace app {

namespace {

using Brisvane::IngameManager;
using Brisvane::PoolManager;
using engine::Vec2;
using engine::Vec3;

constexpr float kRayLength = 1000.f;
// A letter aims at targets no more than this far to the side of it.
constexpr float kAimLane = 2.f;
// Half the width a coin item covers across the platform, plus a bullet's reach.
constexpr float kCoinLane = 1.3f;
// The bomb can be dragged to z in [8, 30]; an enemy nearer than this is out of its reach.
constexpr float kBombMinZ = 8.f;
constexpr float kBombMaxZ = 30.f;
// Enemies nearer than this are worth a bomb when the letters will not stop them.
constexpr float kBombHorizon = 32.f;
// Unguarded enemies nearer than this are worth moving a letter for.
constexpr float kMoveHorizon = 60.f;
// A letter leaves its own enemies for an open one only when they are this much farther.
constexpr float kMoveMargin = 8.f;
// The share of the estimated letter damage that is trusted to land.
constexpr float kDamageTrust = 0.7f;
constexpr int kMergeDragFrames = 8;
// Seconds two merging letters do not fire: the drag, the merge and the new letter's growth.
constexpr float kMergeBlindTime = 1.f;
constexpr int kMoveDragFrames = 8;
constexpr int kBombDragFrames = 10;
constexpr float kFinishLineZ = 2.f;

template <class T>
bool Active(const engine::Ref<T>& ref) {
  const T* p = ref.Get();
  return p != nullptr && p->gameObject().activeInHierarchy();
}

bool ScreenOf(const engine::Camera& camera, const Vec3& world, Vec2& out) {
  const Vec3 p = camera.WorldToScreenPoint(world);
  if (p.z <= 0.f) return false;
  out = {p.x, p.y};
  return true;
}

Vec3 Ground(const Vec3& p) { return {p.x, 0.f, p.z}; }

// The middle of what draws a piece: where a finger presses it.
Vec3 PressPointOf(const engine::Component& piece, const engine::Ref<engine::MeshRenderer>& r) {
  if (const engine::MeshRenderer* renderer = r.Get()) return renderer->bounds().center;
  return piece.transform().position() + Vec3(0.f, 0.5f, 0.f);
}

// The first collider a touch ray through `screen` meets on `mask`, or null.
const engine::GameObject* FirstHit(const engine::Camera& camera, const Vec2& screen,
                                   engine::LayerMask mask) {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera.ScreenPointToRay(screen), hit, kRayLength, mask))
    return nullptr;
  return hit.gameObject();
}

// An enemy walking toward the finish line, as a player sizes it up.
struct Threat {
  Vec3 pos{0.f};
  float health = 0.f;
  float speed = 0.f;
  float lane = kAimLane;  // how far to the side a letter may stand and still hit it
  float halfWidth = 0.7f;
  bool boss = false;
  bool coin = false;  // a reward: a coin item that gets through is only missed
};

// Calls f(threat) for every enemy in play.
template <class F>
void ForEachThreat(const PoolManager& pool, F&& f) {
  for (const auto& ref : pool.listTargetController) {
    if (!Active(ref)) continue;
    Threat t;
    t.pos = ref->transform().position();
    t.health = ref->currentHealth;
    t.speed = float(ref->movementSpeed);
    t.halfWidth = float(std::max<std::size_t>(1, ref->listDigit.size())) * 0.7f;
    f(t);
  }
  for (const auto& ref : pool.listCoinController) {
    if (!Active(ref)) continue;
    Threat t;
    t.pos = ref->transform().position();
    t.health = 1.f;  // one hit collects it
    t.speed = float(ref->movementSpeed);
    t.lane = kCoinLane;
    t.halfWidth = 1.2f;
    t.coin = true;
    f(t);
  }
  for (const auto& ref : pool.listBossController) {
    if (!Active(ref)) continue;
    Threat t;
    t.pos = ref->transform().position();
    t.health = ref->CurrentHealth();
    t.speed = float(std::max(1, ref->CurrentSpeed()));
    t.lane = 1e6f;  // every letter turns to a boss
    t.halfWidth = 1.5f;
    t.boss = true;
    f(t);
  }
}

bool Covers(const Brisvane::LetterController& letter, const Threat& t) {
  return std::fabs(letter.transform().position().x - t.pos.x) <= t.lane;
}

bool Guarded(const IngameManager& session, const Threat& t) {
  for (const auto& ref : session.ListActiveLetter())
    if (Active(ref) && Covers(*ref, t)) return true;
  return false;
}

// True when the letters covering the threat will not bring it down before it reaches
// the finish line, by a rough estimate of their damage while it is in their range.
bool WillGetThrough(const IngameManager& session, const Threat& t) {
  if (t.speed <= 0.f) return false;
  float damage = 0.f;
  for (const auto& ref : session.ListActiveLetter()) {
    if (!Active(ref) || !Covers(*ref, t)) continue;
    const Brisvane::LetterController& l = *ref;
    const float inRange = std::min(t.pos.z, l.transform().position().z + l.currentDistance);
    const float seconds = std::max(0.f, inRange - kFinishLineZ) / t.speed;
    damage += l.currentDamage * float(l.currentBulletAmount) / 60.f * seconds;
  }
  return t.health > damage * kDamageTrust;
}

// An active bomb already lies in the threat's path.
bool BombInPath(const PoolManager& pool, const Threat& t) {
  for (const auto& ref : pool.listBombController) {
    if (!Active(ref)) continue;
    const Vec3 b = ref->transform().position();
    if (b.z >= kBombMinZ - 0.1f && b.z < t.pos.z && std::fabs(b.x - t.pos.x) < t.halfWidth + 0.5f)
      return true;
  }
  return false;
}

bool IsFree(const Brisvane::TileController& tile) { return !tile.IsOcupied(); }

// A letter on the board whose merge makes a stronger one: two Z make a single Z.
bool Mergeable(const engine::Ref<Brisvane::LetterController>& ref) {
  return Active(ref) && ref->LetterType() != Brisvane::LetterType::Z;
}

// Some enemy walks down the letter's lane.
bool CoversAnEnemy(const Brisvane::LetterController& letter) {
  bool covers = false;
  ForEachThreat(*PoolManager::Instance(), [&](const Threat& t) {
    covers = covers || (t.pos.z > kFinishLineZ && Covers(letter, t));
  });
  return covers;
}

// The letter, apart from its merge partner, alone stands between an enemy and the finish
// line and needs all the time the enemy leaves it: a merge, while which neither letter
// fires, would let the enemy through.
bool HoldsTheLine(const IngameManager& session, const Brisvane::LetterController& letter,
                  const Brisvane::LetterController& partner) {
  const float perSecond = letter.currentDamage * float(letter.currentBulletAmount) / 60.f;
  bool holds = false;
  ForEachThreat(*PoolManager::Instance(), [&](const Threat& t) {
    if (holds || t.pos.z <= kFinishLineZ || t.speed <= 0.f || !Covers(letter, t)) return;
    if (t.pos.z > letter.transform().position().z + letter.currentDistance) return;
    const float toLine = (t.pos.z - kFinishLineZ) / t.speed;
    if (toLine > kMergeBlindTime + t.health / std::max(perSecond, 1.f)) return;
    for (const auto& other : session.ListActiveLetter())
      if (other.Get() != &letter && other.Get() != &partner && Active(other) &&
          !other->isStopFiring && Covers(*other, t))
        return;
    holds = true;
  });
  return holds;
}

// Two equal letters wait to be merged, also while one is still growing or being carried:
// a booster tapped now would be lost with them.
bool MergePending(const IngameManager& session) {
  const auto& letters = session.ListActiveLetter();
  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (!Mergeable(letters[i])) continue;
    for (std::size_t j = i + 1; j < letters.size(); ++j)
      if (Mergeable(letters[j]) && letters[i]->LetterType() == letters[j]->LetterType())
        return true;
  }
  return false;
}

}  // namespace

void AutoplayBot::BeforeFrame() {
  IngameManager* session = IngameManager::Instance();
  const engine::Camera* camera = engine::Camera::Main();
  if (step_ != Step::Idle) {
    Continue(session, camera);
    return;
  }
  if (cooldown_ > 0) {
    --cooldown_;
    return;
  }
  if (session == nullptr || camera == nullptr || PoolManager::Instance() == nullptr) return;
  if (session->IngameState() != Brisvane::IngameState::Ingame_Playing || session->IsPause()) return;

  // The bomb button is a screen control: it works while touch on the board is settling.
  if (PlanBombPlacement(*session)) return;
  if (session->IsTouchDisabled()) return;
  if (PlanBombDrag(*session, *camera)) return;
  if (PlanMove(*session, *camera)) return;
  if (PlanMerge(*session, *camera)) return;
  PlanBooster(*session, *camera);
}

bool AutoplayBot::PlanBombPlacement(IngameManager& session) {
  if (session.IsOutOfBomb() || bombWanted_) return false;
  const Brisvane::ViewManager* views = Brisvane::ViewManager::Instance();
  if (views == nullptr || views->ActiveViewType() != Brisvane::ViewType::INGAME_VIEW) return false;
  const PoolManager& pool = *PoolManager::Instance();

  // The nearest enemy that the letters will not stop and no bomb waits for; a coin item
  // let through costs nothing, so no bomb goes to one.
  bool found = false;
  Threat worst;
  ForEachThreat(pool, [&](const Threat& t) {
    if (t.coin || t.pos.z > kBombHorizon || t.pos.z < kBombMinZ + 0.5f) return;
    if (found && t.pos.z >= worst.pos.z) return;
    if (BombInPath(pool, t) || !WillGetThrough(session, t)) return;
    worst = t;
    found = true;
  });
  if (!found) return false;

  // What the screen's bomb button does while bombs are left.
  const int before = session.CurrentBombAmount();
  session.AddBomb();
  if (session.CurrentBombAmount() == before) return false;  // every bomb place is taken
  bombWanted_ = true;
  const float lead = worst.speed * float(kBombDragFrames + 4) / 60.f + worst.halfWidth * 0.5f;
  bombGoal_ = {worst.pos.x, 0.f, std::clamp(worst.pos.z - lead, kBombMinZ, kBombMaxZ)};
  cooldown_ = 1;  // the new bomb can be touched in the next frame
  return true;
}

bool AutoplayBot::PlanBombDrag(IngameManager& session, const engine::Camera& camera) {
  if (!bombWanted_) return false;
  const PoolManager& pool = *PoolManager::Instance();
  for (const auto& ref : pool.listBombController) {
    if (!Active(ref)) continue;
    Brisvane::BombController& bomb = *ref;
    const Vec3 pos = bomb.transform().position();
    if (pos.z >= kBombMinZ - 0.1f) continue;  // already out on the path
    // Aim again at the enemy now nearest the chosen spot, which may have moved on.
    Vec3 goal = bombGoal_;
    bool found = false;
    Threat best;
    ForEachThreat(pool, [&](const Threat& t) {
      if (t.pos.z < kBombMinZ + 0.5f || t.pos.z > kBombHorizon + 5.f) return;
      if (!WillGetThrough(session, t) || BombInPath(pool, t)) return;
      if (found && t.pos.z >= best.pos.z) return;
      best = t;
      found = true;
    });
    if (found) {
      const float lead = best.speed * float(kBombDragFrames + 2) / 60.f + best.halfWidth * 0.5f;
      goal = {best.pos.x, 0.f, std::clamp(best.pos.z - lead, kBombMinZ, kBombMaxZ)};
    }
    heldBomb_ = &bomb;
    heldLetter_.Reset();
    bombWanted_ = false;
    return Press(camera, PressPointOf(bomb, bomb.meshRenderer), Goal::Bomb, Ground(pos), goal,
                 kBombDragFrames);
  }
  bombWanted_ = false;  // the bomb went off on its own place
  return false;
}

bool AutoplayBot::PlanBooster(IngameManager& session, const engine::Camera& camera) {
  // A merge resets the letters' values: boosters wait until the merges are done.
  if (MergePending(session)) return false;
  const PoolManager& pool = *PoolManager::Instance();
  for (const auto& ref : pool.listBoosterController) {
    if (!Active(ref)) continue;
    const Brisvane::BoosterController& booster = *ref;
    const Vec3 point = booster.transform().position() + Vec3(0.f, 0.5f, 0.f);
    Vec2 screen;
    if (!ScreenOf(camera, point, screen)) continue;
    // A tap that would also pick up a piece in front of the item would move that piece.
    if (FirstHit(camera, screen,
                 session.letterLayerMask | session.canonLayerMask | session.bombLayerMask) !=
        nullptr)
      continue;
    if (FirstHit(camera, screen, session.boosterLayerMask) != &booster.gameObject()) continue;
    heldLetter_.Reset();
    heldBomb_.Reset();
    goal_ = Goal::Booster;
    step_ = Step::Pressed;
    lastScreen_ = screen;
    engine::Input::FeedPointerDown(screen);  // the item is collected on touch down
    ++stats_.boosters;
    return true;
  }
  return false;
}

bool AutoplayBot::PlanMove(IngameManager& session, const engine::Camera& camera) {
  const PoolManager& pool = *PoolManager::Instance();
  // The nearest enemy that no letter covers, or that the letters covering it will not
  // bring down: on a merged board one letter may outfire another many times over.
  bool found = false;
  Threat open;
  ForEachThreat(pool, [&](const Threat& t) {
    if (t.boss || t.pos.z > kMoveHorizon || t.pos.z < kFinishLineZ + 1.f) return;
    if (found && t.pos.z >= open.pos.z) return;
    if (Guarded(session, t) && !WillGetThrough(session, t)) return;
    open = t;
    found = true;
  });
  if (!found) return false;

  // A free tile whose lane holds it.
  const Brisvane::TileController* tile = nullptr;
  float best = 1e9f;
  for (const auto& ref : session.tileControllers) {
    const Brisvane::TileController* candidate = ref.Get();
    if (candidate == nullptr || !IsFree(*candidate)) continue;
    const float side = std::fabs(candidate->transform().position().x - open.pos.x);
    if (side <= open.lane && side < best) {
      best = side;
      tile = candidate;
    }
  }
  if (tile == nullptr) return false;

  // The letter that leaves the least behind: one that alone covers nothing, or else the
  // one whose nearest enemy that only it covers is farthest, and clearly farther than the
  // open one (with few letters on a merged board, each usually covers something).
  Brisvane::LetterController* spare = nullptr;
  float spareNearest = -1.f;
  for (const auto& ref : session.ListActiveLetter()) {
    if (!Active(ref) || ref->isStopFiring || Covers(*ref, open)) continue;
    Brisvane::LetterController& letter = *ref;
    float nearest = 1e9f;
    ForEachThreat(pool, [&](const Threat& t) {
      if (t.boss || t.pos.z > kMoveHorizon || t.pos.z < kFinishLineZ) return;
      if (!Covers(letter, t)) return;
      // Count only what no other letter covers.
      for (const auto& other : session.ListActiveLetter())
        if (other.Get() != &letter && Active(other) && Covers(*other, t)) return;
      nearest = std::min(nearest, t.pos.z);
    });
    if (nearest > spareNearest) {
      spareNearest = nearest;
      spare = &letter;
    }
  }
  if (spare == nullptr || spareNearest < open.pos.z + kMoveMargin) return false;
  heldLetter_ = spare;
  heldBomb_.Reset();
  return Press(camera, PressPointOf(*spare, spare->meshRenderer), Goal::Move,
               Ground(spare->transform().position()), Ground(tile->transform().position()),
               kMoveDragFrames);
}

bool AutoplayBot::PlanMerge(IngameManager& session, const engine::Camera& camera) {
  // A merged letter outfires the two it is made of and frees a tile for the next extra
  // letter, so any two equal letters are merged, the lowest first.
  Brisvane::LetterController* held = nullptr;
  Brisvane::LetterController* onto = nullptr;
  const auto& letters = session.ListActiveLetter();
  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (!Mergeable(letters[i]) || letters[i]->isStopFiring) continue;
    for (std::size_t j = i + 1; j < letters.size(); ++j) {
      if (!Mergeable(letters[j]) || letters[j]->isStopFiring) continue;
      if (letters[i]->LetterType() != letters[j]->LetterType()) continue;
      if (HoldsTheLine(session, *letters[i], *letters[j]) ||
          HoldsTheLine(session, *letters[j], *letters[i]))
        continue;
      if (held == nullptr || letters[i]->LetterType() < held->LetterType()) {
        // The letter that covers an enemy stays; the other one is carried onto it.
        const bool firstBusy = CoversAnEnemy(*letters[i]);
        onto = firstBusy || !CoversAnEnemy(*letters[j]) ? letters[i].Get() : letters[j].Get();
        held = onto == letters[i].Get() ? letters[j].Get() : letters[i].Get();
      }
    }
  }
  if (held == nullptr) return false;
  heldLetter_ = held;
  heldBomb_.Reset();
  return Press(camera, PressPointOf(*held, held->meshRenderer), Goal::Merge,
               Ground(held->transform().position()), Ground(onto->transform().position()),
               kMergeDragFrames);
}

bool AutoplayBot::Press(const engine::Camera& camera, const Vec3& pressPoint, Goal goal,
                        const Vec3& from, const Vec3& to, int dragFrames) {
  Vec2 screen;
  if (!ScreenOf(camera, pressPoint, screen)) return false;
  const IngameManager& session = *IngameManager::Instance();
  const engine::LayerMask mask =
      goal == Goal::Bomb ? session.bombLayerMask : session.letterLayerMask;
  const engine::Component* piece = goal == Goal::Bomb
                                       ? static_cast<const engine::Component*>(heldBomb_.Get())
                                       : static_cast<const engine::Component*>(heldLetter_.Get());
  // The touch would pick up something else (or nothing, while the piece is moving).
  if (piece == nullptr || FirstHit(camera, screen, mask) != &piece->gameObject()) return false;
  goal_ = goal;
  from_ = from;
  to_ = to;
  dragFrames_ = dragFrames;
  dragFrame_ = 0;
  step_ = Step::Pressed;
  lastScreen_ = screen;
  engine::Input::FeedPointerDown(screen);
  return true;
}

void AutoplayBot::Continue(IngameManager* session, const engine::Camera* camera) {
  if (session == nullptr || camera == nullptr) {
    Release(lastScreen_, 10);
    return;
  }
  if (step_ == Step::Pressed) {
    if (goal_ == Goal::Booster) {
      Release(lastScreen_, 2);
      return;
    }
    const bool picked = goal_ == Goal::Bomb ? session->SelectedBomb() == heldBomb_.Get()
                                            : session->SelectedLetter() == heldLetter_.Get();
    if (!picked || (goal_ == Goal::Bomb ? !heldBomb_ : !heldLetter_)) {
      ++stats_.aborted;
      Release(lastScreen_, 10);
      return;
    }
    step_ = Step::Dragging;
  }
  if (session->IngameState() != Brisvane::IngameState::Ingame_Playing || session->IsPause()) {
    Release(lastScreen_, 10);
    return;
  }
  if (dragFrame_ < dragFrames_) {
    ++dragFrame_;
    const float f = float(dragFrame_) / float(dragFrames_);
    Vec2 screen;
    if (ScreenOf(*camera, from_ + (to_ - from_) * f, screen)) lastScreen_ = screen;
    engine::Input::FeedPointerMove(lastScreen_);
    return;
  }
  switch (goal_) {
    case Goal::Merge:
      ++stats_.merges;
      break;
    case Goal::Move:
      ++stats_.moves;
      break;
    case Goal::Bomb:
      ++stats_.bombs;
      break;
    default:
      break;
  }
  Vec2 screen;
  Release(ScreenOf(*camera, to_, screen) ? screen : lastScreen_, 3);
}

void AutoplayBot::Release(const Vec2& screen, int cooldownFrames) {
  engine::Input::FeedPointerUp(screen);
  step_ = Step::Idle;
  goal_ = Goal::None;
  heldLetter_.Reset();
  heldBomb_.Reset();
  cooldown_ = cooldownFrames;
}

}  // namespace app
