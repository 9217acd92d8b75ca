/*
 * Keeps one vector of pointers per kind of render component, stored as a module of the current
 * engine. Add and Remove for each kind go through two shared templates, which search by creation
 * serial. A component that is enabled again thus returns to its old place rather than to the end.
 */
#include "engine/render/render_registry.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/engine_impl.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_label.h"

namespace engine {

namespace {

struct Lists {
  std::vector<MeshRenderer*> meshRenderers;
  std::vector<ParticleSystem*> particleSystems;
  std::vector<TextLabel*> textLabels;
  std::vector<Light*> lights;
};

Lists& Get() { return Impl().Module<Lists>(); }

// Kept sorted by creation serial.
template <class T>
void Insert(std::vector<T*>& list, T* c) {
  // With serials 3, 7 and 9 listed, serial 5 lands before 7. A component already present is left
  // alone, so adding twice keeps one entry.
  const auto serial = c->engineState().serial;
  auto it = std::lower_bound(list.begin(), list.end(), serial, [](T* a, unsigned long long s) {
    return a->engineState().serial < s;
  });
  if (it != list.end() && *it == c) return;
  list.insert(it, c);
}

template <class T>
void Erase(std::vector<T*>& list, T* c) {
  const auto serial = c->engineState().serial;
  auto it = std::lower_bound(list.begin(), list.end(), serial, [](T* a, unsigned long long s) {
    return a->engineState().serial < s;
  });
  // If the search does not land on c, the whole list is scanned for the pointer; removing a
  // component that is not listed changes nothing.
  if (it != list.end() && *it == c)
    list.erase(it);
  else
    std::erase(list, c);
}

}  // namespace

// These return the live vectors, so an Add or Remove during a walk can invalidate the caller's
// iterators.
const std::vector<MeshRenderer*>& RenderRegistry::MeshRenderers() { return Get().meshRenderers; }
const std::vector<ParticleSystem*>& RenderRegistry::ParticleSystems() {
  return Get().particleSystems;
}
const std::vector<TextLabel*>& RenderRegistry::TextLabels() { return Get().textLabels; }
const std::vector<Light*>& RenderRegistry::Lights() { return Get().lights; }

void RenderRegistry::Add(MeshRenderer* c) { Insert(Get().meshRenderers, c); }
void RenderRegistry::Remove(MeshRenderer* c) { Erase(Get().meshRenderers, c); }
void RenderRegistry::Add(ParticleSystem* c) { Insert(Get().particleSystems, c); }
void RenderRegistry::Remove(ParticleSystem* c) { Erase(Get().particleSystems, c); }
void RenderRegistry::Add(TextLabel* c) { Insert(Get().textLabels, c); }
void RenderRegistry::Remove(TextLabel* c) { Erase(Get().textLabels, c); }
void RenderRegistry::Add(Light* c) { Insert(Get().lights, c); }
void RenderRegistry::Remove(Light* c) { Erase(Get().lights, c); }

}  // namespace engine
