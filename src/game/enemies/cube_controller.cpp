#include "game/enemies/cube_controller.h"
#include "game/services/play_clip.h"

#include <cmath>

#include "engine/random.h"
#include "game/enemies/enemy_helpers.h"

namespace Brisvane {

namespace {

constexpr float kCubeSideRange = 4.f;  // cubes come down anywhere in x ∈ [-4, 4]
constexpr float kHalfSide = 1.5f;      // the cube is 3 units on a side
constexpr float kLabelHeight = 4.f;    // the labels hover this high over the ground
constexpr float kRollDegrees = 90.f;   // one roll tips the cube onto its next face
// Steps of a roll at speed 1: the roll time 90 / (1 × 10) s times 30.
constexpr int kRollStepsAtSpeedOne = 270;
using enemies::kExplosionLift;
const engine::Vec3 kRollAxis{-1.f, 0.f, 0.f};  // tips the top toward the board (-z)

}  // namespace

void CubeController::OnSetup(float health, int speed) {
  BossController::OnSetup(health, speed);
  SetOriginalColor(OwnMaterialColor());

  engine::Transform& trans = transform();
  if (engine::GameObject* holder = canvasTrans.Get()) {
    engine::Transform& holderTrans = holder->transform();
    // Still attached on the first set-up; a cube set up again keeps the place it stored.
    if (holderTrans.parent() == &trans) {
      canvasLocalPos = holderTrans.localPosition();
      holderTrans.SetParent(nullptr, true);
    }
    holderTrans.SetRotation(engine::QuatIdentity());  // faces +z
  }

  engine::Vec3 pos = trans.position();
  pos.x = engine::Random::Range(-kCubeSideRange, kCubeSideRange);
  pos.y += kHalfSide;
  trans.SetPosition(pos);

  StartCoroutine(CRRollBackward());
}

void CubeController::OnTakeDamage(float damage) {
  if (ApplyDamage(damage)) {
    OnExplode();
    return;
  }
  PlayClip(&SoundManager::ObjectTakeDamage);
  StartCoroutine(CRFlashing());
}

void CubeController::OnExplode() {
  // Counted once: a bullet and a bomb reaching it in the same frame explode it once.
  if (!gameObject().activeSelf()) return;
  BossController::OnExplode();
  PlayClip(&SoundManager::ObjectExploded);
  engine::Transform& trans = transform();
  if (engine::GameObject* holder = canvasTrans.Get()) {
    holder->transform().SetParent(&trans, false);
    holder->transform().SetLocalPosition(canvasLocalPos);
  }
  RestoreOriginalColor();
  enemies::ShowObjectExplosion(trans.position() + engine::Vec3(0.f, kExplosionLift, 0.f));
  gameObject().SetActive(false);
}

void CubeController::Update() { PlaceLabels(); }

void CubeController::PlaceLabels() {
  engine::GameObject* holder = canvasTrans.Get();
  if (holder == nullptr || holder->transform().parent() != nullptr) return;
  const engine::Vec3 pos = transform().position();
  holder->transform().SetPosition({pos.x, kLabelHeight, pos.z});
}

void CubeController::SnapRollAngle() {
  engine::Transform& trans = transform();
  engine::Vec3 angles = trans.eulerAngles();
  angles.x = std::nearbyint(angles.x);  // the default rounding mode sends halves to even
  trans.SetEulerAngles(angles);
}

engine::Routine CubeController::CRRollBackward() {
  // A cube without a forward speed stands where it is.
  const int speed = CurrentSpeed();
  if (speed <= 0) co_return;
  // The roll time is 90 / (speed × 10) s and a roll takes that time × 30 steps, rounded
  // up: 270 / speed rounded up, counted in whole numbers so that an exact quotient is not
  // pushed one step up by floating-point error.
  const int steps = kRollStepsAtSpeedOne / speed + (kRollStepsAtSpeedOne % speed != 0 ? 1 : 0);
  const float anglePerStep = kRollDegrees / float(steps);
  while (true) {
    // The lower edge of the face toward the board.
    const engine::Vec3 pivot = transform().position() + engine::Vec3(0.f, -kHalfSide, -kHalfSide);
    for (int step = 0; step < steps; ++step) {
      if (!gameObject().activeSelf()) co_return;
      transform().RotateAround(pivot, kRollAxis, anglePerStep);
      if (step == steps - 1) SnapRollAngle();
      do co_await engine::NextFrame();
      while (IsMovementHeld());
    }
  }
}

}  // namespace Brisvane
