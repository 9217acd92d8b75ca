#pragma once
// Holds every playable character and which one is selected; its behaviour arrives with the
// character selection feature.
#include "engine/component.h"

namespace Brisvane {

class CharacterContainer : public engine::Component {};

}  // namespace Brisvane
