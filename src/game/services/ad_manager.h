#pragma once
// Decides when to show rewarded videos and pays their results. This is the rewarded flow
// the screens need: one request at a time, shown through the ads SDK's rewarded placement
// after a short wait, its result paid on the next frame by the screen and session state it
// meets. Banners, interstitials and the network choice are the ads feature's.
#include "engine/component.h"
#include "engine/routine.h"
#include "platform/ads.h"

namespace Brisvane {

class AdManager : public engine::Component {
 public:
  float delayTimeWhenShowingRewardedAd = 0.25f;
  float delayTimeWhenRewardingCoins = 0.5f;

  AdManager();
  AdManager(const AdManager& other);

  // Whether a rewarded video can be shown now: asks the ads SDK about the rewarded
  // placement (false without an SDK).
  bool IsRewardedAdReady() const;
  // Asks for a rewarded video. Refused (false) while an earlier request is still pending.
  bool ShowRewardedAd();
  // True from an accepted request until its result has been paid or its show failed.
  bool IsRewardedAdPending() const { return isRewardedAdPending; }
  // A rewarded video ended: watched to the end or not.
  void OnRewardedAdClosed(bool isCompleted);

  // Pays a stored result (see the table in the .cpp).
  void Update() override;

 private:
  // Hears the SDK's answers to the rewarded show.
  class RewardedShowListener : public platform::IAdsListener {
   public:
    explicit RewardedShowListener(AdManager* owner) : owner_(owner) {}
    void OnInitializationComplete() override {}
    void OnInitializationFailed(const std::string&, const std::string&) override {}
    void OnAdLoaded(const std::string&) override {}
    void OnAdFailedToLoad(const std::string&, const std::string&, const std::string&) override {}
    void OnAdShowComplete(const std::string& placement,
                          platform::AdShowCompletion completion) override;
    void OnAdShowFailure(const std::string& placement, const std::string&,
                         const std::string&) override;

   private:
    AdManager* owner_;
  };

  engine::Routine CRShowRewardedAd(float delay);

  RewardedShowListener listener_;
  bool isRewardedAdPending = false;
  bool isCalledback = false;
  bool isRewarded = false;
};

}  // namespace Brisvane
