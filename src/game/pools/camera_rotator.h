#pragma once
// Turns its scene object slowly about the vertical axis, 10 degrees per second, yaw
// decreasing.
#include "engine/component.h"

namespace Brisvane {

class CameraRotator : public engine::Component {
 public:
  void Update() override;
};

}  // namespace Brisvane
