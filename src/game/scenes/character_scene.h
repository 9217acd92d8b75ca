#pragma once
// The "Character" scene, built in code: a camera at the side of the row so that the world
// z axis runs across the screen, light and sky, a figure template per character of the
// container (its letter's mesh with a material of its own in its own colour) and the
// character manager that clones them.
#include "engine/scene.h"

namespace Brisvane {

class CharacterScene {
 public:
  static engine::SceneBuild Build(engine::Scene& scene);
};

}  // namespace Brisvane
