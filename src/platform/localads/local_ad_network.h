#pragma once
// The desktop's ad network behind the ads SDK interface, without any network traffic:
// it starts and fills placements after short delays, plays a full-screen ad as a video
// stand-in with a countdown and a skip button (drawn by LocalAdScreen), and answers
// the listener as an SDK does: show start, then show complete (completed when the
// countdown ran out, skipped when the player skipped) or show failure. The banner shows
// at the bottom once loaded.
//
// Time is the host's clock (it runs on while the game is paused behind the ad); every
// answer arrives from Poll(), never from inside a call. Runs repeat: the fill draws come
// from a seeded source, and headless host time counts frames.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/localads/local_ad_settings.h"

namespace platform {

class LocalAdNetwork : public IAdsSdk {
 public:
  // How the next full-screen show ends, set by automation scripts; by default a show
  // completes when its countdown has run.
  enum class ScriptedAnswer { Completed, Skipped, Failed };

  // What covers the screen now, for the overlay.
  struct FullScreenAd {
    std::string placement;
    bool rewarded = false;
    double elapsed = 0.0;   // seconds since it started
    double duration = 0.0;  // seconds it plays
    bool canSkip = false;   // the skip button is offered
    double skipIn = 0.0;    // seconds until it is
  };

  LocalAdNetwork(LocalAdSettings settings, std::function<double()> hostSeconds);

  // --- IAdsSdk ---
  void Initialize(const std::string& gameId, bool testMode, IAdsListener* listener) override;
  bool IsInitialized() const override { return initialized_; }
  void Load(const std::string& placement, IAdsListener* listener) override;
  bool IsReady(const std::string& placement) const override;
  void Show(const std::string& placement, IAdsListener* listener) override;
  bool IsShowing() const override { return showing_.has_value(); }
  void BannerLoad(const std::string& placement) override;
  bool IsBannerLoaded() const override { return bannerLoaded_; }
  void BannerSetPosition(BannerPosition position) override { bannerPosition_ = position; }
  void BannerShow(const std::string& placement) override;
  void BannerHide() override { bannerVisible_ = false; }
  void Poll() override;

  // --- The player and scripts ---
  // The skip button: ends the showing ad as skipped at the next Poll (only while the
  // button is offered). Returns whether it was.
  bool Skip();
  void QueueAnswer(ScriptedAnswer answer) { answers_.push_back(answer); }

  // --- For the overlay and the trace ---
  std::optional<FullScreenAd> Showing() const;
  bool IsBannerVisible() const { return bannerVisible_; }
  BannerPosition GetBannerPosition() const { return bannerPosition_; }
  // Where the banner is drawn, in screen pixels (origin top left), as its screen last
  // laid it out: x, y, width, height; none while it is not drawn.
  struct PixelFrame {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
  };
  const std::optional<PixelFrame>& BannerFrame() const { return bannerFrame_; }
  void SetBannerFrame(const std::optional<PixelFrame>& frame) { bannerFrame_ = frame; }
  bool ServesTestAds() const { return settings_.testMode || appTestMode_; }
  int InterstitialsShown() const { return interstitialsShown_; }
  int RewardedShown() const { return rewardedShown_; }
  const LocalAdSettings& Settings() const { return settings_; }

 private:
  struct Showing_ {
    std::string placement;
    IAdsListener* listener = nullptr;
    bool rewarded = false;
    double startedAt = 0.0;
    double duration = 0.0;
    bool skipped = false;
  };
  struct Pending {
    double due = 0.0;
    std::function<void()> action;
  };

  double Now() const { return hostSeconds_(); }
  void Later(double delay, std::function<void()> action);
  bool Fills();
  bool IsRewardedPlacement(const std::string& placement) const;
  void FailShow(const std::string& placement, IAdsListener* listener, const std::string& error,
                const std::string& message);

  LocalAdSettings settings_;
  std::function<double()> hostSeconds_;
  std::mt19937 fill_;
  bool initialized_ = false;
  bool appTestMode_ = false;
  int initAttempt_ = 0;  // answers of an older attempt are dropped
  std::map<std::string, bool> loaded_;
  std::map<std::string, int> loadAttempt_;
  std::optional<Showing_> showing_;
  std::deque<ScriptedAnswer> answers_;
  bool bannerLoaded_ = false;
  bool bannerLoading_ = false;
  bool bannerVisible_ = false;
  BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
  std::optional<PixelFrame> bannerFrame_;
  int interstitialsShown_ = 0;
  int rewardedShown_ = 0;
  std::vector<Pending> pending_;
  std::vector<Pending> due_;
};

}  // namespace platform
