/*
 * Keeps the light in the render registry from OnEnable to OnDisable and reads its direction from
 * the current transform.
 */
#include "engine/render/light.h"

#include "engine/render/render_registry.h"
#include "engine/transform.h"

namespace engine {

Vec3 Light::direction() const { return transform().forward(); }
void Light::OnEnable() { RenderRegistry::Add(this); }
void Light::OnDisable() { RenderRegistry::Remove(this); }

}  // namespace engine
