#pragma once
// Hands out the daily coin reward, one claim per 24 hours; its behaviour arrives with the daily
// reward feature.
#include "engine/component.h"

namespace Brisvane {

class DailyRewardManager : public engine::Component {};

}  // namespace Brisvane
