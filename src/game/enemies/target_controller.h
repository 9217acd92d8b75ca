#pragma once
// A numbered target: a row of digit pieces with a health label that walks down the
// platform toward the board. Bullets and bombs damage or destroy it; when destroyed it
// may give an extra letter and drop a booster.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/play/play_field.h"

namespace engine {
class BoxCollider;
class Material;
class TextLabel;
}  // namespace engine

namespace Brisvane {

class DigitController;

class TargetController : public engine::Component {
 public:
  // The session and the pool, handed over by the pool with the piece.
  PlayLinks play;

  // --- Template settings ---
  std::shared_ptr<engine::Material> digitMaterial;  // copied into `material` by each set-up
  engine::Ref<engine::TextLabel> healthText;
  engine::Ref<engine::BoxCollider> boxCollider;  // on the target layer; x size = digits × 1.4
  // A target's middle comes down within this of the platform's middle (and its digits
  // inside the platform); the scene keeps it inside the letters' lanes.
  float sideRange = 6.f;
  // The child the digits hang on, which a hit pushes back and swells while the target
  // itself (its place, its collider) stays where play puts it. Without one the digits
  // hang on the target and a hit only flashes.
  engine::Ref<engine::GameObject> bodyTrans;

  // --- Run-time state ---
  std::vector<engine::Ref<DigitController>> listDigit;  // most significant digit first
  engine::Color originalColor = engine::Color::White();
  std::shared_ptr<engine::Material> material;  // the target's own, shared by its digits
  float currentHealth = 0.f;                   // never below 0
  int movementSpeed = 0;                       // units per second toward the board

  // Builds the number from pooled digits, centres the target on them, fits the collider,
  // moves it to a random x in its lane room and starts the walk. The caller has placed
  // it at the release point and activated it.
  void OnSetup(int number, int speed, float healthAmount, engine::Color color);
  // Lowers health (never below 0); at 0 explodes, else sound, a white flash and the
  // body's push-back (a hit during them starts them over).
  void OnTakeDamage(float damage);
  // Extra letter and booster chances, digits back to the pool, sound, effect, off.
  void OnExplode();

 private:
  engine::Routine CRMoveBackward();
  engine::Routine CRFlashing();
  // The flash and the push as they stand hitTime_ after the last hit.
  void ShowHitReaction();
  // The body back at rest (no push, unit scale).
  void RestBody();

  float hitTime_ = 0.f;     // seconds since the last hit, while CRFlashing runs
  bool flashing_ = false;   // CRFlashing runs
  float shownWhite_ = 0.f;  // how white the material was last made
};

}  // namespace Brisvane
