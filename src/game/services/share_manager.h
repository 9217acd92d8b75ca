#pragma once
// Shares a screenshot of the finished level with the store link; its behaviour arrives with the
// sharing feature.
#include "engine/component.h"

namespace Brisvane {

class ShareManager : public engine::Component {};

}  // namespace Brisvane
