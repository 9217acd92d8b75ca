#pragma once
// Decides when to show banners, interstitials and rewarded videos; its behaviour arrives with the
// ads feature.
#include "engine/component.h"

namespace Brisvane {

class AdManager : public engine::Component {};

}  // namespace Brisvane
