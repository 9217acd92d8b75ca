#include "game/enemies/snake_controller.h"
#include "game/services/play_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/random.h"
#include "engine/time.h"
#include "game/enemies/enemy_helpers.h"

namespace Brisvane {

namespace {

constexpr float kSnakeSideRange = 3.f;  // snakes come down anywhere in x ∈ [-3, 3]
constexpr float kBodySpacing = 2.5f;    // body pieces start this far apart along z
constexpr int kMinExtraBodies = 3;      // pieces cloned behind the first: [3, 9)
constexpr int kMaxExtraBodies = 9;
constexpr float kTurnAt = 4.5f;  // the zigzag turns at x = ±4.5
constexpr float kMaxFollow = 0.5f;
using enemies::kExplosionLift;

}  // namespace

void SnakeController::OnSetup(float health, int speed) {
  BossController::OnSetup(health, speed);
  currentHealth = health;
  totalHealth = health;
  recievedDamage = 0.f;
  pauseMovement = false;
  SetOriginalColor(OwnMaterialColor());

  engine::Transform& head = transform();
  engine::Vec3 pos = head.position();
  pos.x = engine::Random::Range(-kSnakeSideRange, kSnakeSideRange);
  head.SetPosition(pos);

  PrepareBody();
  engine::GameObject* first = bodyTrans.Get();
  if (first != nullptr) {
    first->transform().SetParent(nullptr, true);
    first->transform().SetPosition(pos + engine::Vec3(0.f, 0.f, kBodySpacing));
    listActiveBodies.emplace_back(first);
  }
  const int extra = engine::Random::Range(kMinExtraBodies, kMaxExtraBodies);
  const engine::Quat facingBoard = engine::QuatFromEuler({0.f, 180.f, 0.f});
  for (int i = 0; i < extra && first != nullptr; ++i) {
    const engine::Vec3 behind =
        listActiveBodies[size_t(i)]->transform().position() + engine::Vec3(0.f, 0.f, kBodySpacing);
    engine::GameObject* piece = engine::Instantiate(*first);
    piece->transform().SetPositionAndRotation(behind, facingBoard);
    listActiveBodies.emplace_back(piece);
  }

  StartCoroutine(CRMoveBackward());
}

void SnakeController::PrepareBody() {
  if (engine::GameObject* model = bodyModel_.Get()) {
    // Set up before: the old body goes, a new first piece comes from the kept copy.
    for (const auto& ref : listActiveBodies)
      if (engine::GameObject* piece = ref.Get()) engine::Destroy(piece);
    listActiveBodies.clear();
    engine::GameObject* fresh = engine::Instantiate(*model, &transform());
    fresh->SetActive(true);
    bodyTrans = fresh;
    return;
  }
  listActiveBodies.clear();
  if (engine::GameObject* body = bodyTrans.Get()) {
    engine::GameObject* copy = engine::Instantiate(*body, &transform());
    copy->SetActive(false);
    bodyModel_ = copy;
  }
}

void SnakeController::OnTakeDamage(float damage) {
  if (pauseMovement) return;  // busy losing a piece: the hit is lost
  if (ApplyDamage(damage)) {
    OnExplode();
    return;
  }
  pauseMovement = true;
  StartCoroutine(CRHandleRecievedDamage(damage));
  StartCoroutine(CRFlashing());
}

void SnakeController::OnExplode() {
  // Counted once: a bullet and a bomb reaching it in the same frame explode it once.
  if (!gameObject().activeSelf()) return;
  BossController::OnExplode();
  PlayClip(&SoundManager::ObjectExploded);
  RestoreOriginalColor();
  const engine::Vec3 lift(0.f, kExplosionLift, 0.f);
  enemies::ShowObjectExplosion(transform().position() + lift);
  for (const auto& ref : listActiveBodies) {
    engine::GameObject* piece = ref.Get();
    if (piece == nullptr) continue;
    enemies::ShowObjectExplosion(piece->transform().position() + lift);
    engine::Destroy(piece);
  }
  gameObject().SetActive(false);
}

void SnakeController::FollowHead(float dt) {
  const engine::Transform& head = transform();
  const float headY = head.position().y;
  const float speed = float(CurrentSpeed());
  const engine::Transform* leader = &head;
  for (const auto& ref : listActiveBodies) {
    engine::GameObject* piece = ref.Get();
    if (piece == nullptr) continue;
    engine::Transform& trans = piece->transform();
    const engine::Vec3 at = trans.position();
    const engine::Vec3 leaderAt = leader->position();
    const float follow =
        bodyDistance > 0.f ? std::clamp(engine::Distance(at, leaderAt) * dt / bodyDistance * speed,
                                        0.f, kMaxFollow)
                           : kMaxFollow;
    trans.SetPositionAndRotation(
        engine::Vec3Slerp(at, engine::Vec3(leaderAt.x, headY, leaderAt.z), follow),
        engine::QuatSlerp(trans.rotation(), leader->rotation(), follow));
    leader = &trans;
  }
}

engine::Routine SnakeController::CRMoveBackward() {
  bool turnLeft = true;
  const engine::Vec3 headingLeft = glm::normalize(engine::Vec3(-1.f, 0.f, -1.f));
  const engine::Vec3 headingRight = glm::normalize(engine::Vec3(1.f, 0.f, -1.f));
  while (gameObject().activeSelf()) {
    const float dt = engine::Time::Delta();
    const float speed = float(CurrentSpeed());
    engine::Transform& head = transform();
    const engine::Vec3 facing =
        engine::Vec3Lerp(head.forward(), turnLeft ? headingLeft : headingRight, speed * dt);
    if (glm::length(facing) > 1e-6f) head.SetRotation(engine::QuatLookRotation(facing));
    head.Translate(head.forward() * speed * dt);

    const float x = head.position().x;
    if (x <= -kTurnAt && turnLeft)
      turnLeft = false;
    else if (x >= kTurnAt && !turnLeft)
      turnLeft = true;

    FollowHead(dt);
    do co_await engine::NextFrame();
    while (IsMovementHeld() || pauseMovement);
  }
}

engine::Routine SnakeController::CRHandleRecievedDamage(float damage) {
  // Every hit counts toward the next lost piece, a negative one too (it takes no health
  // but lowers what was received); a non-numeric one adds nothing, as it takes no health.
  if (!std::isnan(damage)) recievedDamage += damage;
  while (true) {
    // The share of health one piece stands for grows as the snake shortens.
    const float segment = totalHealth / float(listActiveBodies.size() + 1);
    if (!(recievedDamage > segment)) break;
    recievedDamage -= segment;
    if (listActiveBodies.empty()) {
      OnExplode();
      break;
    }
    engine::GameObject* piece = listActiveBodies.front().Get();
    listActiveBodies.erase(listActiveBodies.begin());
    if (piece != nullptr) {
      PlayClip(&SoundManager::ObjectTakeDamage);
      const engine::Transform& lost = piece->transform();
      enemies::ShowObjectExplosion(lost.position());
      // The head falls back onto the lost piece's place, away from the board.
      transform().SetPositionAndRotation(lost.position(), lost.rotation());
      engine::Destroy(piece);
    }
    co_await engine::NextFrame();
  }
  pauseMovement = false;
}

}  // namespace Brisvane
