#pragma once
// Decides when and which ad to show: the banner at start, interstitials on every N-th
// announcement of a session state, and rewarded videos that the screens ask for.
//
// A rewarded video is asked for with a purpose (a revive, bombs, doubled level coins or
// free coins) and, for the first three, the session it is for. While that request is open
// (waiting for its show, showing, or its result not yet handled) a second one is refused.
// The result is handled on the next frame of the manager and pays only when its purpose
// still applies: the same session, still in the state the purpose needs (a revive under
// the revive offer, bombs in play, doubled coins on the end screen of an ended level);
// free coins always apply. A request whose purpose passes before its video is shown (a
// loss during the short wait before a bomb video) ends at once and shows nothing, so the
// loaded video stays for the revive. A video skipped during the revive offer ends the
// game. A video that could not be shown ends the request with no result.
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "game/data/enums.h"
#include "game/services/interstitial_ad_configuration.h"

namespace Brisvane {

class AdmobController;
class IngameManager;
class PrimaryAdController;

enum class RewardedAdPurpose { Revive, Bombs, DoubleCoins, FreeCoins };

// What a rewarded video asked for on this screen and in this session state would be for:
// free coins on the daily-reward screen, else by the state of the session; none without
// a session elsewhere.
std::optional<RewardedAdPurpose> RewardedAdPurposeFor(ViewType activeView,
                                                      std::optional<IngameState> sessionState);
// Whether a result for `purpose` may pay now, the request's session being (still) the
// live one or not.
bool RewardedAdPurposeApplies(RewardedAdPurpose purpose, bool sameSession, ViewType activeView,
                              std::optional<IngameState> sessionState);

class AdManager : public engine::Component {
 public:
  // --- scene data (the services' settings file)
  BannerAdType bannerAdType = BannerAdType::NONE;
  float delayTimeWhenShowingBannerAd = 0.5f;
  std::vector<InterstitialAdConfiguration> listInterstitialAdConfiguration;
  float delayTimeWhenShowingRewardedAd = 0.25f;
  float delayTimeWhenRewardingCoins = 0.5f;
  std::vector<RewardedAdType> listRewardedAdType;
  engine::Ref<AdmobController> admobController;
  engine::Ref<PrimaryAdController> primaryAdController;

  // --- run-time state
  std::vector<int> listIngameStateAmount;  // one countdown per interstitial rule
  // The network found ready by the last successful readiness query (the query records it,
  // so it is kept across const calls).
  mutable RewardedAdType readyAdType = RewardedAdType::PRIMARY;
  bool isCalledback = false;  // a rewarded video ended; its result waits to be handled
  bool isRewarded = false;    // that video was watched to the end

  // The countdowns and the banner.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  // Handles a rewarded result.
  void Update() override;

  // True when a listed network has a rewarded video ready (an empty list: never) and no
  // open request has had it shown: a shown video belongs to its request until it ends.
  bool IsRewardedAdReady() const;
  // Asks for a rewarded video for what the active screen and the session's state offer
  // now. Returns false, showing nothing, while another request is open or when nothing
  // here can be paid for.
  bool ShowRewardedAd();
  bool ShowRewardedAd(RewardedAdPurpose purpose);
  // A request is open: asked for and neither handled nor failed to show yet.
  bool IsRewardedAdPending() const { return request_.has_value(); }
  std::optional<RewardedAdPurpose> PendingRewardedAdPurpose() const;

  // From the primary controller. The show routine takes the serial of the open request
  // when it starts and, after its wait, asks to show: false when that request has ended
  // meanwhile (its purpose passed before the video was shown), and nothing is shown.
  int OpenRewardedRequest() const { return request_ ? request_->serial : 0; }
  bool TakeRewardedShow(int serial);
  void OnRewardedAdClosed(bool isCompleted);
  void OnRewardedAdFailedToShow();

  // The session's state-change handler: counts down the interstitial rules.
  void IngameManager_IngameStateChanged(IngameState ingameState);

 private:
  struct Request {
    RewardedAdPurpose purpose = RewardedAdPurpose::FreeCoins;
    engine::Ref<IngameManager> session;  // empty for free coins
    int serial = 0;
    bool shown = false;  // the SDK has been asked to show it
  };
  void HandleRewardedResult(const Request& request, bool rewarded);

  std::optional<Request> request_;
  int lastSerial_ = 0;
  engine::Event<IngameState>::Id subscription_ = 0;
  bool subscribed_ = false;
};

}  // namespace Brisvane
