#pragma once
// Schedules the daily local reminders; its behaviour arrives with the notifications feature.
#include "engine/component.h"

namespace Brisvane {

class NotificationManager : public engine::Component {};

}  // namespace Brisvane
