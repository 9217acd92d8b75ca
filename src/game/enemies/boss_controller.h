#pragma once
// Base of the three boss kinds of a boss stage (cube, tank, snake): name and health
// labels, damage with a white flash, and the count of bosses left on explosion.
//
// Set up again while in play: the pool hands back a boss of a type that is still in play,
// so a stage that lists one type twice sets the same boss up a second time. The boss then
// starts over as a fresh one at its new place: its running walk and flash stop first (a
// second walk would double its speed), its colour is restored, and each kind rebuilds what
// the first set-up changed (the cube keeps its label holder's template place, the snake
// gets a whole new body). An explosion ends the boss's time in play.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/data/enums.h"
#include "game/play/play_field.h"

namespace engine {
class MeshRenderer;
class TextLabel;
}  // namespace engine

namespace Brisvane {

class BossController : public engine::Component {
 public:
  // The session and the pool, handed over by the pool with the piece.
  PlayLinks play;

  // --- Template settings ---
  engine::Ref<engine::TextLabel> healthText;
  engine::Ref<engine::TextLabel> bossNameText;
  // The main body; the boss works on its own copy of the material (colour and flash).
  engine::Ref<engine::MeshRenderer> meshRenderer;
  Brisvane::BossType bossType = Brisvane::BossType::RED_CUBE;

  // --- Properties ---
  const engine::Ref<engine::TextLabel>& HealthText() const { return healthText; }
  const engine::Ref<engine::TextLabel>& BossNameText() const { return bossNameText; }
  const engine::Ref<engine::MeshRenderer>& MeshRenderer() const { return meshRenderer; }
  Brisvane::BossType BossType() const { return bossType; }
  engine::Color OriginalColor() const { return originalColor_; }
  float CurrentHealth() const { return currentHealth_; }
  int CurrentSpeed() const { return currentSpeed_; }

  // Health and speed, the name with spaces for underscores, the health label, facing -z.
  // Every kind overrides it and calls this first.
  virtual void OnSetup(float health, int speed);
  // Does nothing here; every kind overrides it.
  virtual void OnTakeDamage(float damage);
  // Tells the session that one boss fewer is left. Every kind overrides it and calls
  // this first.
  virtual void OnExplode();

 protected:
  void SetOriginalColor(engine::Color color) { originalColor_ = color; }
  void SetCurrentHealth(float health) { currentHealth_ = health; }
  void SetCurrentSpeed(int speed) { currentSpeed_ = speed; }
  // Shared by the kinds: lowers CurrentHealth by damage (never below 0, never raised) and
  // updates the health label; true when health is now exactly 0.
  bool ApplyDamage(float damage);
  // The hit flash: own material white for 0.05 s, then OriginalColor.
  engine::Routine CRFlashing();
  // Puts OriginalColor back on the own material (after a flash cut short).
  void RestoreOriginalColor();
  // The colour of the own material as it is now (white without a renderer).
  engine::Color OwnMaterialColor() const;
  // True while movement holds this frame: paused, or not playing.
  bool IsMovementHeld() const;

 private:
  engine::Color originalColor_ = engine::Color::White();
  float currentHealth_ = 0.f;
  int currentSpeed_ = 0;
  bool inPlay_ = false;  // set up and not exploded since
};

}  // namespace Brisvane
