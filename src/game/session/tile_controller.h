#pragma once
// One board tile. Letters and cannons stand on tiles; a tile is taken while a letter or a
// cannon collider lies on it. A held piece has its collider off, so its tile reads free.
#include "engine/component.h"
#include "engine/math.h"

namespace Brisvane {

class TileController : public engine::Component {
 public:
  // Layers of letters and of cannons (scene settings).
  engine::LayerMask letterLayerMask = 0;
  engine::LayerMask canonLayerMask = 0;

  // True when a letter collider lies within 0.6 of the tile's position, or failing that
  // a cannon collider does.
  bool IsOcupied() const;
};

}  // namespace Brisvane
