#include "game/services/ad_manager.h"

#include "platform/platform.h"

namespace Brisvane {

namespace {
// The rewarded placement's default name; it becomes a setting with the ads feature.
constexpr const char* kRewardedPlacement = "Android_Rewarded";
}  // namespace

bool AdManager::IsRewardedAdReady() const {
  platform::IAdsSdk* ads = platform::Get().ads;
  return ads != nullptr && ads->IsReady(kRewardedPlacement);
}

}  // namespace Brisvane
