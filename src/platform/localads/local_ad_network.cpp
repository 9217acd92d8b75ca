/*
 * Simulates an ad network by queueing its answers as timed actions. Initialize, Load, BannerLoad
 * and Show put closures into pending_ through Later; Poll runs those whose time has come, then
 * ends the full-screen ad if its time is up or it was skipped. Initialization must have succeeded
 * by the time a load is answered, and a show needs a loaded ad, which it uses up. Listeners are
 * kept as raw pointers, so one must stay alive until its queued answers have run and its ad has
 * ended.
 */
#include "platform/localads/local_ad_network.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace platform {

namespace {
// A skip pressed by a script lands this long into the ad, as a quick finger would.
constexpr double kScriptedSkipAfter = 1.0;
}  // namespace

LocalAdNetwork::LocalAdNetwork(LocalAdSettings settings, std::function<double()> hostSeconds)
    : settings_(std::move(settings)), hostSeconds_(std::move(hostSeconds)), fill_(settings_.seed) {}

void LocalAdNetwork::Later(double delay, std::function<void()> action) {
  pending_.push_back({Now() + delay, std::move(action)});
}

bool LocalAdNetwork::Fills() {
  // Test ads return before the draw and so do not advance the seeded sequence. Draws start at 0.0
  // and the comparison is strict, so a fill rate of 0 never fills.
  if (ServesTestAds()) return true;
  std::uniform_real_distribution<double> draw(0.0, 1.0);
  return draw(fill_) < settings_.fillRate;
}

bool LocalAdNetwork::IsRewardedPlacement(const std::string& placement) const {
  const auto& list = settings_.rewardedPlacements;
  return std::find(list.begin(), list.end(), placement) != list.end();
}

void LocalAdNetwork::Initialize(const std::string& gameId, bool testMode, IAdsListener* listener) {
  appTestMode_ = testMode;
  // The closure remembers its attempt number; if Initialize is called again before the answer is
  // due, the older closure sees a different number and stays silent.
  const int attempt = ++initAttempt_;
  // The game identifier is a setting of both sides; it is compared, never written out.
  const bool known = settings_.gameId.empty() || gameId == settings_.gameId;
  Later(settings_.initDelay, [this, attempt, known, listener] {
    if (attempt != initAttempt_ || listener == nullptr) return;
    if (known) {
      initialized_ = true;
      listener->OnInitializationComplete();
    } else {
      initialized_ = false;
      listener->OnInitializationFailed("INVALID_ARGUMENT",
                                       "the game identifier is not one this network serves");
    }
  });
}

void LocalAdNetwork::Load(const std::string& placement, IAdsListener* listener) {
  // Attempts are counted per placement. Two quick loads of one placement give a single answer: the
  // first closure holds 1, finds 2 in the map and returns.
  const int attempt = ++loadAttempt_[placement];
  Later(settings_.loadDelay, [this, placement, attempt, listener] {
    if (attempt != loadAttempt_[placement]) return;  // a later load answers instead
    if (!initialized_) {
      if (listener) listener->OnAdFailedToLoad(placement, "NOT_INITIALIZED", "not started yet");
      return;
    }
    if (!Fills()) {
      // A load without fill also withdraws an ad loaded earlier for the same placement.
      loaded_[placement] = false;
      if (listener) listener->OnAdFailedToLoad(placement, "NO_FILL", "no ad to serve now");
      return;
    }
    loaded_[placement] = true;
    if (listener) listener->OnAdLoaded(placement);
  });
}

bool LocalAdNetwork::IsReady(const std::string& placement) const {
  const auto it = loaded_.find(placement);
  return it != loaded_.end() && it->second;
}

void LocalAdNetwork::FailShow(const std::string& placement, IAdsListener* listener,
                              const std::string& error, const std::string& message) {
  // Queued with no delay, so the failure arrives from a Poll and Show never calls the listener
  // itself. The strings are captured by value because the caller's may be gone by then.
  Later(0.0, [placement, listener, error, message] {
    if (listener) listener->OnAdShowFailure(placement, error, message);
  });
}

void LocalAdNetwork::Show(const std::string& placement, IAdsListener* listener) {
  if (!initialized_) return FailShow(placement, listener, "NOT_INITIALIZED", "not started yet");
  if (showing_) return FailShow(placement, listener, "ALREADY_SHOWING", "another ad is showing");
  if (!IsReady(placement)) return FailShow(placement, listener, "NOT_READY", "no ad is loaded");
  loaded_[placement] = false;  // a shown ad is used up
  ScriptedAnswer answer = ScriptedAnswer::Completed;
  // Scripted answers are taken here, after the checks above, so a show refused by them leaves the
  // queue untouched. A scripted failure still uses up the loaded ad but is not counted as shown.
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  if (answer == ScriptedAnswer::Failed)
    return FailShow(placement, listener, "VIDEO_PLAYER_ERROR", "the video could not play");

  Showing_ s;
  s.placement = placement;
  s.listener = listener;
  s.rewarded = IsRewardedPlacement(placement);
  s.startedAt = Now();
  s.duration = s.rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
  // Set at once, before the listener hears of the start, so a second Show in the same frame is
  // refused as ALREADY_SHOWING.
  showing_ = s;
  (s.rewarded ? rewardedShown_ : interstitialsShown_) += 1;
  Later(0.0, [placement, listener] {
    if (listener) listener->OnAdShowStart(placement);
  });
  if (answer == ScriptedAnswer::Skipped) {
    // Sets the flag directly instead of calling Skip(), so a scripted skip works even before the
    // button is offered.
    Later(kScriptedSkipAfter, [this] {
      if (showing_) showing_->skipped = true;
    });
  }
}

bool LocalAdNetwork::Skip() {
  const std::optional<FullScreenAd> ad = Showing();
  if (!ad || !ad->canSkip) return false;
  // Only marks the ad; Poll ends it and tells the listener.
  showing_->skipped = true;
  return true;
}

std::optional<LocalAdNetwork::FullScreenAd> LocalAdNetwork::Showing() const {
  if (!showing_) return std::nullopt;
  FullScreenAd ad;
  ad.placement = showing_->placement;
  ad.rewarded = showing_->rewarded;
  ad.duration = showing_->duration;
  // Clamped so that a late frame cannot report more than the full duration. With skipAfter 5 and
  // 3.5 seconds elapsed, skipIn is 1.5 and the button is not offered yet.
  ad.elapsed = std::clamp(Now() - showing_->startedAt, 0.0, ad.duration);
  ad.skipIn = std::max(0.0, settings_.skipAfter - ad.elapsed);
  ad.canSkip = ad.skipIn <= 0.0;
  return ad;
}

void LocalAdNetwork::BannerLoad(const std::string& /*placement*/) {
  if (bannerLoading_ || bannerLoaded_) return;
  bannerLoading_ = true;
  Later(settings_.loadDelay, [this] {
    bannerLoading_ = false;
    // A banner that did not fill is not reported to anyone; with both flags false, the next
    // BannerLoad tries again.
    bannerLoaded_ = initialized_ && Fills();
  });
}

void LocalAdNetwork::BannerShow(const std::string& /*placement*/) {
  // The request is not remembered: shown before it has loaded, the banner stays hidden until
  // BannerShow is called again.
  if (bannerLoaded_) bannerVisible_ = true;
}

void LocalAdNetwork::Poll() {
  const double now = Now();
  // What is due runs in the order it was asked for; what it asks for waits a Poll. The
  // lists keep their storage, so a quiet frame allocates nothing.
  due_.clear();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    // The small tolerance stops rounding in summed frame times from pushing an action to the next
    // frame. Waiting entries slide to the front in order: of a (due), b (waiting) and c (due), b
    // stays and a, c run.
    if (pending_[i].due > now + 1e-9) {
      if (kept != i) pending_[kept] = std::move(pending_[i]);
      ++kept;
    } else {
      due_.push_back(std::move(pending_[i]));
    }
  }
  pending_.resize(kept);
  // Actions may call Later, which appends to pending_; running them from due_ keeps that from
  // disturbing this loop.
  for (Pending& p : due_) p.action();
  due_.clear();

  // Checked after the due actions, so a scripted skip that has just run ends the ad in this same
  // Poll.
  if (showing_ && (showing_->skipped || now - showing_->startedAt >= showing_->duration - 1e-9)) {
    // Copied and reset before the callback, so a listener that calls Show from inside it does not
    // find the old ad still showing.
    const Showing_ ended = *showing_;
    showing_.reset();
    if (ended.listener)
      ended.listener->OnAdShowComplete(
          ended.placement, ended.skipped ? AdShowCompletion::Skipped : AdShowCompletion::Completed);
  }
}

}  // namespace platform
