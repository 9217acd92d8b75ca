#pragma once
// The second ad network's controller, present but inert: it never has an ad ready, and
// its show operations only wait their delay.
#include "engine/component.h"
#include "engine/routine.h"

namespace Brisvane {

class AdmobController : public engine::Component {
 public:
  void ShowBannerAd(float delay);
  void HideBannerAd() {}
  bool IsInterstitialAdReady() const { return false; }
  bool IsRewardedAdReady() const { return false; }
  void ShowInterstitialAd(float delay);
  void ShowRewardedAd(float delay);

 private:
  engine::Routine CRLoadAndShowBanner(float delay);
  engine::Routine CRShowInterstitialAd(float delay);
  engine::Routine CRShowRewardedAd(float delay);
};

}  // namespace Brisvane
