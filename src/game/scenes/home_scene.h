#pragma once
// The "Home" scene, built in code: camera, light and sky, the platform running into the
// distance, and the home manager with the display letter standing on the first tile and
// the template of its bullets. As the first scene of the app it also makes the app-wide
// services and screens.
#include "engine/scene.h"

namespace Brisvane {

class HomeScene {
 public:
  static engine::SceneBuild Build(engine::Scene& scene);
};

}  // namespace Brisvane
