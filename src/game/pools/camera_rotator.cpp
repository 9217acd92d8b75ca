#include "game/pools/camera_rotator.h"

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/portable_math.h"
#include "engine/time.h"

namespace Brisvane {

namespace {
constexpr float kYawDegreesPerSecond = -10.f;
}  // namespace

void CameraRotator::Update() {
  // Yaw is the last of the world Euler angles, so adding to it is a turn about world up
  // applied after the present rotation; done on the quaternion it leaves pitch and roll
  // exactly as they are.
  engine::Transform& trans = transform();
  const float degrees = kYawDegreesPerSecond * engine::Time::Delta();
  trans.SetRotation(engine::AngleAxis(glm::radians(degrees), engine::vec3::Up()) *
                    trans.rotation());
}

}  // namespace Brisvane
