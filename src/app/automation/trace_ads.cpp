#include "app/automation/trace_ads.h"

#include "game/services/ad_manager.h"
#include "game/services/services_manager.h"
#include "platform/localads/local_ad_network.h"
#include "platform/platform.h"

namespace app {

nlohmann::ordered_json TraceAds() {
  nlohmann::ordered_json ads = nlohmann::ordered_json::object();
  const Brisvane::ServicesManager* services = Brisvane::ServicesManager::Instance();
  const Brisvane::AdManager* manager = services ? services->AdManager() : nullptr;
  ads["rewardedReady"] = manager != nullptr && manager->IsRewardedAdReady();
  const platform::IAdsSdk* sdk = platform::Get().ads;
  const auto* network = dynamic_cast<const platform::LocalAdNetwork*>(sdk);
  ads["interstitialsShown"] = network ? nlohmann::ordered_json(network->InterstitialsShown())
                                      : nlohmann::ordered_json(nullptr);
  ads["bannerShown"] = network != nullptr && network->IsBannerVisible();
  if (network != nullptr) {
    const auto showing = network->Showing();
    ads["showing"] = showing
                         ? nlohmann::ordered_json(showing->rewarded ? "rewarded" : "interstitial")
                         : nlohmann::ordered_json(nullptr);
  } else {
    ads["showing"] = sdk != nullptr && sdk->IsShowing() ? nlohmann::ordered_json("unknown")
                                                        : nlohmann::ordered_json(nullptr);
  }
  return ads;
}

}  // namespace app
