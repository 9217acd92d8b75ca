/*
 * Holds four firing values behind getters; with no setters, loading through the friend from_json
 * is how single fields change.
 */
#pragma once
// The data asset of one letter's firing values, at Letter_Configs/<letter name>.
#include <nlohmann/json_fwd.hpp>

namespace Brisvane {

class LetterConfigurationObject {
 public:
  LetterConfigurationObject() = default;

  float DamageAmount() const { return damageAmount; }
  float BulletDistanceAmount() const { return bulletDistanceAmount; }
  float BulletMovementSpeed() const { return bulletMovementSpeed; }
  int BulletAmountPerMinute() const { return bulletAmountPerMinute; }

  friend void from_json(const nlohmann::json& json, LetterConfigurationObject& out);

 private:
  // Defaults for keys the JSON omits: {"damageAmount": 80} gives damage 80, distance 30, speed 50
  // and 30 per minute.
  float damageAmount = 50.f;
  float bulletDistanceAmount = 30.f;
  float bulletMovementSpeed = 50.f;
  int bulletAmountPerMinute = 30;
};

}  // namespace Brisvane
