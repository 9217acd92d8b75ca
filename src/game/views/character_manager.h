#pragma once
// Runs the character scene: lines clones of every character up along the world z axis
// (the camera sees z run across the screen), scrolls them with horizontal swipes, enlarges
// the one nearest the centre and snaps the nearest one to the centre on release.
//
// A press that lands on the UI (a button, locked or not, or a bare panel) neither scrolls
// nor snaps; a swipe step in a frame that took no game time is skipped rather than divided
// by zero. With no characters there are no clones and a release snaps nothing.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace Brisvane {

class CharacterInforController;

class CharacterManager : public engine::Component {
 public:
  static constexpr const char* kSceneName = "Character";

  // --- Settings ---
  float characterSpace = 20.f;
  float characterScale = 2.f;
  float snapingCharacterTime = 0.3f;
  float swipeThresholdX = 5.f;
  float scrollSpeedFactor = 0.25f;
  // The figures to clone, in the container's order (set by the scene).
  std::vector<engine::Ref<CharacterInforController>> characterPrefabs;

  // --- Run-time state ---
  std::vector<engine::Ref<CharacterInforController>> listCharacterInforController;
  engine::Ref<CharacterInforController> currentCharacterController;
  engine::Vec2 firstTouchPos{0.f};
  double firstTouchTime = 0.0;
  int currentCharacterIndex = 0;
  bool isSnaping = false;
  bool isClickedOnButton = false;

  void Start() override;
  void Update() override;

  // Moves every clone by snapDistance along z over snapingCharacterTime.
  engine::Routine CRSnapAndRotate(float snapDistance);

 private:
  void Rescale(CharacterInforController& clone) const;
  void ShowInView(CharacterInforController* character) const;
};

}  // namespace Brisvane
