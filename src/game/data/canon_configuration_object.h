/*
 * Keeps a cannon's values readable from outside but not settable one by one: there are no setters,
 * and from_json, a friend, is what writes the private fields.
 */
#pragma once
// The data asset of one cannon model, at Canon_Configs/<model name>.
#include <nlohmann/json_fwd.hpp>

namespace Brisvane {

class CanonConfigurationObject {
 public:
  CanonConfigurationObject() = default;

  float DamageAmount() const { return damageAmount; }
  int BulletAmount() const { return bulletAmount; }
  float BulletMovementSpeed() const { return bulletMovementSpeed; }
  int PriceToPurchase() const { return priceToPurchase; }

  friend void from_json(const nlohmann::json& json, CanonConfigurationObject& out);

 private:
  float damageAmount = 50.f;
  int bulletAmount = 3;
  float bulletMovementSpeed = 50.f;
  int priceToPurchase = 200;
};

}  // namespace Brisvane
