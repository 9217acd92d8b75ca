#pragma once
// The hit test both bullet kinds share: a thin sweep along the bullet's flight that starts
// a little behind it, so that a fast bullet cannot pass through an enemy between two
// frames; a contact counts once it is within reach of the bullet. The struck target or
// boss takes the damage; letter bullets also collect a coin item they strike.
#include "engine/math.h"
#include "engine/transform.h"
#include "game/play/play_field.h"

namespace Brisvane {

enum class CoinItems { Collected, FlownThrough };

// True when the bullet at `bullet` struck an enemy this frame (it then bursts). The sweep
// reaches `castReach` on the `targetLayerMask` layers.
bool StrikeEnemy(const engine::Transform& bullet, float castReach,
                 engine::LayerMask targetLayerMask, const PlayField* field, float damage,
                 CoinItems coinItems);

}  // namespace Brisvane
