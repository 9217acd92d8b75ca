#pragma once
// The first level's drag hint: a hand that presses the leftmost letter of an equal pair,
// drags it onto its twin and lets go, over and over, until the player makes a first
// merge. It shows beside the tutorial panel and through the first level's play; never on
// a later level, never while the player holds a piece or the shop is open, and not once
// a merge was made. It is a hint only: it touches nothing.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace Brisvane {

class IngameManager;

class TutorialHandController : public engine::Component {
 public:
  // The level the hand is shown on.
  static constexpr int kTutorialLevel = 1;
  // One press, drag and release, with the pauses around it (seconds).
  static constexpr float kCycleTime = 2.4f;

  // The hand of this scene, or null.
  static TutorialHandController* Instance() { return instance.Get(); }

  // --- Set in the scene ---
  engine::Ref<engine::GameObject> handModelTrans;  // the hand model, a child; off while hidden

  // Whether the hand is showing now.
  bool IsShown() const;

  void Awake() override;
  // Decides whether to show the hand, and poses it along its drag.
  void Update() override;
  void OnDestroy() override;

 private:
  // The leftmost letter that has an equal one, and the nearest of those: where the drag
  // starts and ends. False when the board holds no equal pair.
  static bool FindPair(const IngameManager& session, engine::Vec3& from, engine::Vec3& to);
  bool ShouldShow(const IngameManager* session) const;
  void Pose(const engine::Vec3& from, const engine::Vec3& to, float t);

  static inline engine::Ref<TutorialHandController> instance;
  float cycle_ = 0.f;  // seconds into the current drag
};

}  // namespace Brisvane
