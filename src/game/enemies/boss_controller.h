#pragma once
// Base of the three boss kinds of a boss stage (cube, tank, snake): name and health
// labels, damage with a white flash, and the count of bosses left on explosion.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/data/enums.h"

namespace engine {
class MeshRenderer;
class TextLabel;
}  // namespace engine

namespace Brisvane {

class BossController : public engine::Component {
 public:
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
  // True while movement holds this frame: paused, or not playing.
  static bool IsMovementHeld();

 private:
  engine::Color originalColor_ = engine::Color::White();
  float currentHealth_ = 0.f;
  int currentSpeed_ = 0;
};

}  // namespace Brisvane
