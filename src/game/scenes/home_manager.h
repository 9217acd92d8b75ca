#pragma once
// Runs the home scene: makes sure a level is stored, shows the home screen, and stands the
// selected character's letter in the middle of the scene firing bullets as a decoration.
// With no characters at all (the list is empty or unreadable) the letter stays hidden and
// nothing fires.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/data/enums.h"

namespace engine {
class Material;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace Brisvane {

class BulletController;

class HomeManager : public engine::Component {
 public:
  static constexpr const char* kSceneName = "Home";

  // --- Set in the scene ---
  engine::Ref<engine::MeshFilter> meshFilter;      // the displayed letter; its position and
  engine::Ref<engine::MeshRenderer> meshRenderer;  // forward say where the bullets fly
  engine::Ref<BulletController> bulletControllerPrefab;

  // --- Run-time state ---
  std::vector<engine::Ref<BulletController>> listBulletController;

  // Stores level 1 when no level is stored yet.
  void Awake() override;
  // 60 frames per second, the home screen, the selected character's look, then the fire.
  void Start() override;

  // Fires the letter's bullets at its rate while this object is active.
  engine::Routine CRFireBullet(LetterType letterType);
  // A resting bullet, or a new one from the template in the letter's material.
  BulletController* GetBulletController();

  // Whether a character is on display (false with an empty character list).
  bool HasDisplayLetter() const { return hasDisplayLetter_; }

 private:
  bool hasDisplayLetter_ = false;
};

}  // namespace Brisvane
