/*
 * Drives the ads SDK and hears its answers as its listener. Start initialises the SDK, success
 * requests the first load of both full-screen placements, and each finished or failed show
 * requests the next one. Failures go through a delayed retry routine, with an Attempt record per
 * placement holding its busy mark and next wait. Rewarded shows are also tied to a request of the
 * ad manager, which is told how they end. The banner has its own polling routine and no Attempt.
 */
#include "game/services/primary_ad_controller.h"

#include <algorithm>
#include <utility>

#include "engine/time.h"
#include "game/services/ad_manager.h"
#include "game/services/services_manager.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace Brisvane {

namespace {

// Seconds between two banner load requests while the banner routine waits.
constexpr float kBannerLoadInterval = 5.f;

// Looked up at each use; null when the services or their ad manager are absent, so callers must
// check.
AdManager* Manager() {
  ServicesManager* services = ServicesManager::Instance();
  return services != nullptr ? services->AdManager() : nullptr;
}

}  // namespace

void PrimaryAdController::Start() {
  isInterstitialAdReady = false;
  isRewardedVideoAdReady = false;
  initialization_.nextWait = interstitialLoad_.nextWait = rewardedLoad_.nextWait = retryWaitTime;
  Initialize();
}

void PrimaryAdController::Initialize() {
  platform::IAdsSdk* sdk = platform::Get().ads;
  // No retry is started here, since no SDK call was made that could report a failure.
  if (sdk == nullptr) {
    if (!reportedNoSdk_) platform::LogWarning("ads: no ads SDK is installed; no ad is shown");
    reportedNoSdk_ = true;
    return;
  }
  initialization_.busy = true;
  sdk->Initialize(adGameID, enableTestMode, this);
}

void PrimaryAdController::Load(const std::string& placement) {
  platform::IAdsSdk* sdk = platform::Get().ads;
  Attempt* attempt = AttemptFor(placement);
  if (sdk == nullptr || attempt == nullptr || attempt->busy) return;
  // Set before the call: if the SDK answered inside Load, setting it afterwards would undo the
  // callback's own change to the mark.
  attempt->busy = true;
  sdk->Load(placement, this);
}

// Matches against the configurable ids. Other placements, the banner's included, give null, and
// the callers then leave them alone.
PrimaryAdController::Attempt* PrimaryAdController::AttemptFor(const std::string& placement) {
  if (placement == interstitialAdID) return &interstitialLoad_;
  if (placement == rewardedVideoAdID) return &rewardedLoad_;
  return nullptr;
}

const PrimaryAdController::Attempt* PrimaryAdController::AttemptFor(
    const std::string& placement) const {
  // The cast only reuses the lookup; nothing is modified, and the result is const again for the
  // caller.
  return const_cast<PrimaryAdController*>(this)->AttemptFor(placement);
}

bool* PrimaryAdController::ReadyFlag(const std::string& placement) {
  if (placement == interstitialAdID) return &isInterstitialAdReady;
  if (placement == rewardedVideoAdID) return &isRewardedVideoAdReady;
  return nullptr;
}

float PrimaryAdController::Failed(Attempt& attempt) {
  // With the defaults, failures in a row return 5, 10, 20, 40, 80 and then 80 again. A wait that
  // is not positive, as before Start, falls back to retryWaitTime. The inner max keeps the cap
  // from falling below the first wait.
  const float wait = attempt.nextWait > 0.f ? attempt.nextWait : retryWaitTime;
  attempt.nextWait = std::min(wait * 2.f, std::max(maxRetryWaitTime, retryWaitTime));
  attempt.busy = true;  // until the retry has been made
  return wait;
}

void PrimaryAdController::Succeeded(Attempt& attempt) {
  attempt.busy = false;
  attempt.nextWait = retryWaitTime;
}

float PrimaryAdController::LoadRetryWait(const std::string& placement) const {
  const Attempt* attempt = AttemptFor(placement);
  return attempt != nullptr ? attempt->nextWait : 0.f;
}

bool PrimaryAdController::IsLoadInFlight(const std::string& placement) const {
  const Attempt* attempt = AttemptFor(placement);
  return attempt != nullptr && attempt->busy;
}

// ---------------------------------------------------------------- showing

void PrimaryAdController::ShowBannerAd(float delay) { StartCoroutine(CRShowBannerAd(delay)); }

void PrimaryAdController::HideBannerAd() {
  if (platform::IAdsSdk* sdk = platform::Get().ads) sdk->BannerHide();
}

void PrimaryAdController::ShowInterstitialAd(float delay) {
  StartCoroutine(CRShowInterstitial(delay));
}

void PrimaryAdController::ShowRewardedAd(float delay) {
  AdManager* manager = Manager();
  // The request is opened before the delay begins, so it can be called off while the routine
  // waits.
  if (StartCoroutine(CRShowRewardedAd(delay, manager ? manager->OpenRewardedRequest() : 0)) == 0) {
    // An inactive controller shows nothing: the request ends here.
    if (manager != nullptr) manager->OnRewardedAdFailedToShow();
  }
}

// Polls once a frame until the SDK has a banner, then places and shows it. The first load request
// goes out after 5 s of polling, and again after each further 5 s. The SDK is fetched anew on each
// pass because the routine spans many frames.
engine::Routine PrimaryAdController::CRShowBannerAd(float delay) {
  co_await engine::WaitForSeconds(delay);
  float timer = 0.f;
  for (;;) {
    platform::IAdsSdk* sdk = platform::Get().ads;
    if (sdk != nullptr && sdk->IsBannerLoaded()) {
      sdk->BannerSetPosition(bannerPosition);
      sdk->BannerShow(bannerAdID);
      co_return;
    }
    co_await engine::NextFrame();
    timer += engine::Time::Delta();
    if (timer >= kBannerLoadInterval) {
      timer = 0.f;
      if (platform::IAdsSdk* now = platform::Get().ads) now->BannerLoad(bannerAdID);
    }
  }
}

engine::Routine PrimaryAdController::CRShowInterstitial(float delay) {
  co_await engine::WaitForSeconds(delay);
  // The ready flag is not consulted; a show that cannot play is reported through OnAdShowFailure.
  if (platform::IAdsSdk* sdk = platform::Get().ads) sdk->Show(interstitialAdID, this);
}

engine::Routine PrimaryAdController::CRShowRewardedAd(float delay, int request) {
  co_await engine::WaitForSeconds(delay);
  AdManager* manager = Manager();
  // Without an ad manager there is no request to check, and the show goes ahead.
  if (manager != nullptr && !manager->TakeRewardedShow(request)) co_return;  // called off
  if (platform::IAdsSdk* sdk = platform::Get().ads) {
    sdk->Show(rewardedVideoAdID, this);
  } else if (manager != nullptr) {
    // With no SDK there is no listener callback to come, so the failure is reported from here.
    manager->OnRewardedAdFailedToShow();
  }
}

engine::Routine PrimaryAdController::CRRetryInitialization(float wait) {
  co_await engine::WaitForSeconds(wait);
  Initialize();
}

// The placement is taken by value because the routine goes on after the callback that passed the
// string has returned.
engine::Routine PrimaryAdController::CRRetryLoad(std::string placement, float wait) {
  co_await engine::WaitForSeconds(wait);
  // Failed left the mark set for the length of the wait. Load would return at once if it were not
  // cleared first.
  if (Attempt* attempt = AttemptFor(placement)) attempt->busy = false;
  Load(placement);
}

// ---------------------------------------------------------------- SDK callbacks

void PrimaryAdController::OnInitializationComplete() {
  Succeeded(initialization_);
  Load(interstitialAdID);
  Load(rewardedVideoAdID);
}

void PrimaryAdController::OnInitializationFailed(const std::string& error,
                                                 const std::string& /*message*/) {
  const float wait = Failed(initialization_);
  platform::LogWarning("ads: the ads SDK did not start (" + error + "); trying again in " +
                       std::to_string(int(wait)) + " s");
  StartCoroutine(CRRetryInitialization(wait));
}

void PrimaryAdController::OnAdLoaded(const std::string& placement) {
  bool* ready = ReadyFlag(placement);
  Attempt* attempt = AttemptFor(placement);
  if (ready == nullptr || attempt == nullptr) return;  // not one of ours
  *ready = true;
  Succeeded(*attempt);
}

void PrimaryAdController::OnAdFailedToLoad(const std::string& placement,
                                           const std::string& /*error*/,
                                           const std::string& /*message*/) {
  bool* ready = ReadyFlag(placement);
  Attempt* attempt = AttemptFor(placement);
  if (ready == nullptr || attempt == nullptr) return;
  *ready = false;
  // Failed runs before the routine starts, so the placement is already marked busy and other load
  // requests are dropped during the wait.
  StartCoroutine(CRRetryLoad(placement, Failed(*attempt)));
}

void PrimaryAdController::OnAdShowComplete(const std::string& placement,
                                           platform::AdShowCompletion completion) {
  bool* ready = ReadyFlag(placement);
  if (ready == nullptr) return;
  *ready = false;
  if (placement == rewardedVideoAdID) {
    // The ad manager gets true for a completed video and false for any other ending. It is told
    // before the next load is requested.
    if (AdManager* manager = Manager())
      manager->OnRewardedAdClosed(completion == platform::AdShowCompletion::Completed);
  }
  Load(placement);
}

// Differs from a finished show in what the ad manager hears: a failure to show, not a closed ad.
// The placement is reloaded either way.
void PrimaryAdController::OnAdShowFailure(const std::string& placement,
                                          const std::string& /*error*/,
                                          const std::string& /*message*/) {
  bool* ready = ReadyFlag(placement);
  if (ready == nullptr) return;
  *ready = false;
  if (placement == rewardedVideoAdID) {
    if (AdManager* manager = Manager()) manager->OnRewardedAdFailedToShow();
  }
  Load(placement);
}

}  // namespace Brisvane
