#pragma once
// The firing values of one letter, copied from its data asset. Each letter owns its copy
// and boosters raise it.

namespace Brisvane {

class LetterParams {
 public:
  float DamageAmount() const { return damageAmount; }
  // World units a bullet flies before it is disabled.
  float BulletDistanceAmount() const { return bulletDistanceAmount; }
  // Units per second.
  float BulletMovementSpeed() const { return bulletMovementSpeed; }
  // Shots per minute, one bullet per shot.
  int BulletAmountPerMinute() const { return bulletAmountPerMinute; }

  void SetDamageAmount(float damage) { damageAmount = damage; }
  void SetBulletDistanceAmount(float distance) { bulletDistanceAmount = distance; }
  void SetBulletMovementSpeed(float speed) { bulletMovementSpeed = speed; }
  void SetBulletAmountPerMinute(int amount) { bulletAmountPerMinute = amount; }

 private:
  float damageAmount = 0.f;
  float bulletDistanceAmount = 0.f;
  float bulletMovementSpeed = 0.f;
  int bulletAmountPerMinute = 0;
};

}  // namespace Brisvane
