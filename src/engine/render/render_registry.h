#pragma once
// The active, enabled render components of the current engine, each list in order of
// creation, so a renderer walks them without searching the hierarchy. Components add
// themselves in OnEnable and leave in OnDisable; the lists belong to the engine and go
// with it.
#include <vector>

namespace engine {

class MeshRenderer;
class ParticleSystem;
class TextLabel;
class Light;

class RenderRegistry {
 public:
  static const std::vector<MeshRenderer*>& MeshRenderers();
  static const std::vector<ParticleSystem*>& ParticleSystems();
  static const std::vector<TextLabel*>& TextLabels();
  static const std::vector<Light*>& Lights();

  // Called by the components themselves.
  static void Add(MeshRenderer* c);
  static void Remove(MeshRenderer* c);
  static void Add(ParticleSystem* c);
  static void Remove(ParticleSystem* c);
  static void Add(TextLabel* c);
  static void Remove(TextLabel* c);
  static void Add(Light* c);
  static void Remove(Light* c);
};

}  // namespace engine
