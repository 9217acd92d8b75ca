#pragma once
// Parameters of a player. Declared for completeness; no logic uses it.

namespace Brisvane {

class PlayerParams {
 public:
  float PlayerMovementSpeed() const { return playerMovementSpeed; }
  float PlayerSteeringSpeed() const { return playerSteeringSpeed; }

  void SetPlayerMovementSpeed(float speed) { playerMovementSpeed = speed; }
  void SetPlayerSteeringSpeed(float speed) { playerSteeringSpeed = speed; }

 private:
  float playerMovementSpeed = 0.f;
  float playerSteeringSpeed = 0.f;
};

}  // namespace Brisvane
