#pragma once
// The "Loading" scene: a camera and the loading manager, which shows the loading screen
// and loads the stored target scene. The screens themselves live with the app.
#include "engine/scene.h"

namespace Brisvane {

class LoadingScene {
 public:
  static engine::SceneBuild Build(engine::Scene& scene);
};

}  // namespace Brisvane
