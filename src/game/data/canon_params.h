#pragma once
// The values of one cannon model, copied from its data asset.

namespace Brisvane {

class CanonParams {
 public:
  float DamageAmount() const { return damageAmount; }
  // Bullets fired, one per shot, before the cannon leaves the board.
  int BulletAmount() const { return bulletAmount; }
  // Units per second.
  float BulletMovementSpeed() const { return bulletMovementSpeed; }
  // Coins, in the cannon shop.
  int PriceToPurchase() const { return priceToPurchase; }

  void SetDamageAmount(float damage) { damageAmount = damage; }
  void SetBulletAmount(int amount) { bulletAmount = amount; }
  void SetBulletMovementSpeed(float speed) { bulletMovementSpeed = speed; }
  void SetPriceToPurchase(int price) { priceToPurchase = price; }

 private:
  float damageAmount = 0.f;
  int bulletAmount = 0;
  float bulletMovementSpeed = 0.f;
  int priceToPurchase = 0;
};

}  // namespace Brisvane
