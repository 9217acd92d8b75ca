#pragma once
// A directional light: it shines along its object's forward (+z) axis. `ambient` is the
// flat light added everywhere. The renderer uses the first registered active light.
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Light : public Component {
 public:
  Color color = Color::White();
  float intensity = 1.f;
  Color ambient = Color(0.35f, 0.35f, 0.4f, 1.f);
  bool castShadows = false;

  // World direction the light travels in.
  Vec3 direction() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
