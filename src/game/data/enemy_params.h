/*
 * Plain holder of four enemy values, each with a getter and a setter that stores what it is given
 * without a range check.
 */
#pragma once
// Parameters of an enemy. Declared for completeness; no logic uses it.
#include "game/data/color.h"
#include "game/data/enums.h"

namespace Brisvane {

class EnemyParams {
 public:
  Brisvane::LetterType LetterType() const { return letterType; }
  float MovementSpeed() const { return movementSpeed; }
  float HealthAmount() const { return healthAmount; }
  Brisvane::Color Color() const { return color; }

  void SetLetterType(Brisvane::LetterType type) { letterType = type; }
  void SetMovementSpeed(float speed) { movementSpeed = speed; }
  void SetHealthAmount(float health) { healthAmount = health; }
  void SetColor(const Brisvane::Color& color_) { color = color_; }

 private:
  Brisvane::LetterType letterType = Brisvane::LetterType::A;
  float movementSpeed = 0.f;
  float healthAmount = 0.f;
  // Starts as transparent black, unlike a default RgbaColor, which is opaque white; call SetColor
  // before using it for something visible.
  Brisvane::Color color{0.f, 0.f, 0.f, 0.f};
};

}  // namespace Brisvane
