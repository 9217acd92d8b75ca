#pragma once
// Decides when to show banners, interstitials and rewarded videos; its behaviour arrives with the
// ads feature.
#include "engine/component.h"

namespace Brisvane {

class AdManager : public engine::Component {
 public:
  // Whether a rewarded video can be shown now: asks the ads SDK about the rewarded
  // placement (false without an SDK). The network choice arrives with the ads feature.
  bool IsRewardedAdReady() const;
};

}  // namespace Brisvane
