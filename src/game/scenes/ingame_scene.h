#pragma once
// The "Ingame" scene, built in code: camera, light and background, the platform with its
// tiles and finish line, the confetti, the session manager with the level data, the pool
// manager with a template of every play piece and the effect manager with its effect
// templates. The first scene of the app also makes the app-wide services and screens.
//
// The build yields its progress between steps (content and stage, piece templates, effect
// templates, level data), so a background load spreads it over several frames.
#include "engine/scene.h"

namespace Brisvane {

class IngameScene {
 public:
  static constexpr const char* kName = "Ingame";

  // The builder registered under kName.
  static engine::SceneBuild Build(engine::Scene& scene);
};

}  // namespace Brisvane
