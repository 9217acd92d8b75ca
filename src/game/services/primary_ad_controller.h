#pragma once
// Talks to the ads SDK for the game: initialises it, keeps one ad of each full-screen
// placement loaded, shows them when the ad manager asks, and reports a rewarded video's
// end to the ad manager. It is the SDK's listener; the callbacks only change flags and
// request loads.
//
// Retries: a failed initialisation and a failed load are tried again after a wait of
// retryWaitTime seconds of game time, doubled after every further failure in a row up to
// maxRetryWaitTime, and back to the first wait after a success. Each placement has at
// most one load in flight (or waiting to be retried); a load asked for meanwhile is
// dropped, and a failure of one placement reloads only that one. A show or a failed show
// clears the ready flag of its own placement only: the other one stays loaded.
#include <string>

#include "engine/component.h"
#include "engine/routine.h"
#include "platform/ads.h"

namespace Brisvane {

class PrimaryAdController : public engine::Component, public platform::IAdsListener {
 public:
  // --- scene data
  std::string adGameID;  // the game's identifier at the ads service (a setting)
  std::string bannerAdID = "Android_Banner";
  platform::BannerPosition bannerPosition = platform::BannerPosition::BottomCenter;
  std::string interstitialAdID = "Android_Interstitial";
  std::string rewardedVideoAdID = "Android_Rewarded";
  bool enableTestMode = false;
  float retryWaitTime = 5.f;
  float maxRetryWaitTime = 80.f;

  // --- run-time state
  bool isInterstitialAdReady = false;
  bool isRewardedVideoAdReady = false;

  // Clears both flags and initialises the SDK with itself as listener.
  void Start() override;

  void ShowBannerAd(float delay);
  // Hides the banner and keeps it.
  void HideBannerAd();
  bool IsInterstitialAdReady() const { return isInterstitialAdReady; }
  bool IsRewardedAdReady() const { return isRewardedVideoAdReady; }
  void ShowInterstitialAd(float delay);
  // Shows the rewarded placement `delay` seconds from now; the ad manager hears how it
  // ended (OnRewardedAdClosed, or OnRewardedAdFailedToShow when it could not play).
  void ShowRewardedAd(float delay);

  // --- SDK listener
  void OnInitializationComplete() override;
  void OnInitializationFailed(const std::string& error, const std::string& message) override;
  void OnAdLoaded(const std::string& placement) override;
  void OnAdFailedToLoad(const std::string& placement, const std::string& error,
                        const std::string& message) override;
  void OnAdShowComplete(const std::string& placement,
                        platform::AdShowCompletion completion) override;
  void OnAdShowFailure(const std::string& placement, const std::string& error,
                       const std::string& message) override;

  // The wait before the next retry of initialisation or of a placement's load.
  float InitializationRetryWait() const { return initialization_.nextWait; }
  float LoadRetryWait(const std::string& placement) const;
  bool IsLoadInFlight(const std::string& placement) const;

 private:
  // One thing that is tried until it succeeds: a load (or the initialisation).
  struct Attempt {
    bool busy = false;  // in flight, or waiting to be tried again
    float nextWait = 0.f;
  };

  void Initialize();
  // Asks for a load of the placement unless one is in flight or waiting.
  void Load(const std::string& placement);
  Attempt* AttemptFor(const std::string& placement);
  const Attempt* AttemptFor(const std::string& placement) const;
  // Marks a failure and returns the wait before the next try.
  float Failed(Attempt& attempt);
  void Succeeded(Attempt& attempt);
  bool* ReadyFlag(const std::string& placement);

  engine::Routine CRShowBannerAd(float delay);
  engine::Routine CRShowInterstitial(float delay);
  // `request`: the ad manager's request it shows for.
  engine::Routine CRShowRewardedAd(float delay, int request);
  engine::Routine CRRetryInitialization(float wait);
  engine::Routine CRRetryLoad(std::string placement, float wait);

  Attempt initialization_;
  Attempt interstitialLoad_;
  Attempt rewardedLoad_;
  bool reportedNoSdk_ = false;
};

}  // namespace Brisvane
