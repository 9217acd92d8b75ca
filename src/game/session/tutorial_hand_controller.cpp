#include "game/session/tutorial_hand_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/pieces/letter_controller.h"
#include "game/session/ingame_manager.h"

namespace Brisvane {

namespace {

// The phases of one cycle, as fractions of kCycleTime: the hand grows in over the first
// letter, presses, drags to the twin, lifts and shrinks away, then waits.
constexpr float kAppearEnd = 0.15f;
constexpr float kPressEnd = 0.23f;
constexpr float kDragEnd = 0.65f;
constexpr float kLiftEnd = 0.73f;
constexpr float kVanishEnd = 0.88f;
// The fingertip rests on the letter's face, a little in front of it toward the camera;
// it hovers this much higher before the press and after the release.
constexpr float kTipHeight = 1.05f;
constexpr float kTipFront = -0.55f;
constexpr float kHover = 0.6f;
// The hand leans away from the camera, across its view, so that it shows its whole
// length above the letter it points at rather than its cuff.
constexpr float kLeanDegrees = 45.f;
constexpr float kSize = 1.5f;

float Smooth(float t) {
  t = std::clamp(t, 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}
float Phase(float t, float begin, float end) { return Smooth((t - begin) / (end - begin)); }

}  // namespace

void TutorialHandController::Awake() {
  instance = this;
  if (engine::GameObject* model = handModelTrans.Get()) model->SetActive(false);
}

void TutorialHandController::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}

bool TutorialHandController::IsShown() const {
  const engine::GameObject* model = handModelTrans.Get();
  return model != nullptr && model->activeSelf();
}

bool TutorialHandController::FindPair(const IngameManager& session, engine::Vec3& from,
                                      engine::Vec3& to) {
  const auto& letters = session.ListActiveLetter();
  const LetterController* first = nullptr;
  const LetterController* twin = nullptr;
  for (const auto& ref : letters) {
    const LetterController* letter = ref.Get();
    if (letter == nullptr || !letter->gameObject().activeInHierarchy()) continue;
    // The nearest equal letter of this one.
    const LetterController* nearest = nullptr;
    for (const auto& otherRef : letters) {
      const LetterController* other = otherRef.Get();
      if (other == nullptr || other == letter || !other->gameObject().activeInHierarchy() ||
          other->LetterType() != letter->LetterType())
        continue;
      if (nearest == nullptr || std::abs(other->originalPos.x - letter->originalPos.x) <
                                    std::abs(nearest->originalPos.x - letter->originalPos.x))
        nearest = other;
    }
    if (nearest == nullptr) continue;
    if (first == nullptr || letter->originalPos.x < first->originalPos.x) {
      first = letter;
      twin = nearest;
    }
  }
  if (first == nullptr) return false;
  from = first->originalPos;
  to = twin->originalPos;
  return true;
}

bool TutorialHandController::ShouldShow(const IngameManager* session) const {
  if (session == nullptr || session->CurrentLevel() != kTutorialLevel || session->IsBossState() ||
      session->MergeCount() > 0 || session->IsPause() || session->SelectedLetter() != nullptr ||
      session->SelectedCanon() != nullptr || session->SelectedBomb() != nullptr)
    return false;
  // Beside the tutorial panel, before play starts, and while the level is played.
  return !session->IsStarted() || session->IngameState() == IngameState::Ingame_Playing;
}

void TutorialHandController::Update() {
  engine::GameObject* model = handModelTrans.Get();
  if (model == nullptr) return;
  const IngameManager* session = IngameManager::Instance();
  engine::Vec3 from{0.f}, to{0.f};
  if (!ShouldShow(session) || !FindPair(*session, from, to)) {
    if (model->activeSelf()) model->SetActive(false);
    cycle_ = 0.f;
    return;
  }
  if (!model->activeSelf()) model->SetActive(true);
  cycle_ = std::fmod(cycle_ + engine::Time::Delta(), kCycleTime);
  Pose(from, to, cycle_ / kCycleTime);
}

void TutorialHandController::Pose(const engine::Vec3& from, const engine::Vec3& to, float t) {
  const float grow = Phase(t, 0.f, kAppearEnd) * (1.f - Phase(t, kLiftEnd, kVanishEnd));
  const float lift =
      kHover * (1.f - Phase(t, kAppearEnd, kPressEnd) + Phase(t, kDragEnd, kLiftEnd));
  const engine::Vec3 ground = from + (to - from) * Phase(t, kPressEnd, kDragEnd);
  engine::Transform& hand = handModelTrans->transform();
  hand.SetPosition({ground.x, kTipHeight + lift, ground.z + kTipFront});
  hand.SetRotation(glm::angleAxis(glm::radians(kLeanDegrees), engine::Vec3(1.f, 0.f, 0.f)));
  hand.SetLocalScale(engine::Vec3(kSize * std::max(grow, 0.001f)));
}

}  // namespace Brisvane
