/*
 * Works out a tile's occupancy from physics at each call, letters before cannons, so no stored
 * flag has to follow moving pieces.
 */
#include "game/session/tile_controller.h"

#include "engine/physics/physics.h"
#include "engine/transform.h"

namespace Brisvane {

namespace {
constexpr float kCoverRadius = 0.6f;
}  // namespace

bool TileController::IsOcupied() const {
  const engine::Vec3 pos = transform().position();
  return engine::Physics::CheckSphere(pos, kCoverRadius, letterLayerMask) ||
         engine::Physics::CheckSphere(pos, kCoverRadius, canonLayerMask);
}

}  // namespace Brisvane
