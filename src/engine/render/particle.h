#pragma once
// One live particle of a ParticleSystem, as the renderer reads it.
#include "engine/math.h"

namespace engine {

struct Particle {
  Vec3 position{0.f};  // world or the system's local space (see simulationSpace)
  Vec3 velocity{0.f};
  Color startColor;
  Color color;  // start colour times the colour over lifetime
  float startSize = 1.f;
  float size = 1.f;             // start size times the size over lifetime
  float rotation = 0.f;         // degrees about the view axis (billboards) or local z (meshes)
  float angularVelocity = 0.f;  // degrees per second
  float age = 0.f;
  float lifetime = 1.f;
};

}  // namespace engine
