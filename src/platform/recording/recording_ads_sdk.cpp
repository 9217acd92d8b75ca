/*
 * Logs each SDK call as text and plays the ad network's part. With automatic answers on, a call
 * picks its outcome at once and queues it through Later(), and Poll() runs it on a later tick.
 * With them off, the test calls the Fire methods itself. Both routes end in the same Fire methods,
 * which update the state first and then call the listener last given for that placement. Listeners
 * are plain pointers that are not owned, so each must stay alive while a callback can still reach
 * it.
 */
#include "platform/recording/recording_ads_sdk.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace platform {

void RecordingAdsSdk::Initialize(const std::string& gameId, bool testMode, IAdsListener* listener) {
  calls_.push_back("initialize " + gameId + (testMode ? " test" : ""));
  gameId_ = gameId;
  testMode_ = testMode;
  initListener_ = listener;
  if (!autoAnswer_) return;
  // A scripted failure is used up per automatic Initialize() call: with a count of 2, the first
  // two calls fail and the third succeeds.
  if (initFailures_ > 0) {
    --initFailures_;
    Later(1, [this] { FireInitializationFailed(); });
  } else {
    Later(1, [this] { FireInitializationComplete(); });
  }
}

void RecordingAdsSdk::Load(const std::string& placement, IAdsListener* listener) {
  calls_.push_back("load " + placement);
  loadListeners_[placement] = listener;
  if (!autoAnswer_) return;
  // The outcome is fixed here, not when it is delivered. A load made before the initialisation
  // answer has arrived fails, even if that answer comes on the same Poll().
  if (!initialized_ || loadFails_.count(placement) != 0) {
    // The name is captured by value, since the caller's string may be gone when Poll() runs this.
    Later(1, [this, placement] { FireAdFailedToLoad(placement); });
  } else {
    Later(1, [this, placement] { FireAdLoaded(placement); });
  }
}

void RecordingAdsSdk::Show(const std::string& placement, IAdsListener* listener) {
  calls_.push_back("show " + placement);
  showListeners_[placement] = listener;
  // Without automatic answers a ready ad covers the game at once but no callback is queued; an
  // unready one changes nothing but the log and the stored listener.
  if (!autoAnswer_) {
    if (IsReady(placement)) {
      ready_.erase(placement);
      showing_ = placement;
    }
    return;
  }
  // A second show is refused while one covers the game. FireShowFailure() also drops the ready
  // mark, so the placement must be loaded again after a failure.
  if (!IsReady(placement) || showFails_.count(placement) != 0 || IsShowing()) {
    Later(1, [this, placement] { FireShowFailure(placement); });
    return;
  }
  ready_.erase(placement);  // a shown ad is used up
  // Set now rather than at the start callback, so that another Show() before the next Poll()
  // already finds the screen taken.
  showing_ = placement;
  AdShowCompletion completion = AdShowCompletion::Completed;
  // Only a show that gets this far takes a queued result; a failed one leaves the queue as it was.
  if (!showResults_.empty()) {
    completion = showResults_.front();
    showResults_.pop_front();
  }
  // The start is queued before the completion, so it runs first even when showPolls_ is 1 and both
  // fall on the same Poll(). With showPolls_ 3 at poll 10, the start comes at poll 11 and the end
  // at poll 13.
  Later(1, [this, placement] { FireShowStart(placement); });
  Later(showPolls_, [this, placement, completion] { FireShowComplete(placement, completion); });
}

void RecordingAdsSdk::BannerLoad(const std::string& placement) {
  calls_.push_back("banner-load " + placement);
  if (autoAnswer_ && initialized_) Later(1, [this] { bannerLoaded_ = true; });
}

void RecordingAdsSdk::BannerSetPosition(BannerPosition position) {
  calls_.push_back("banner-position " + std::to_string(int(position)));
  bannerPosition_ = position;
}

void RecordingAdsSdk::BannerShow(const std::string& placement) {
  calls_.push_back("banner-show " + placement);
  // A show before the banner has loaded is logged but not remembered; it must be asked for again
  // after loading.
  if (bannerLoaded_) bannerVisible_ = true;
}

void RecordingAdsSdk::BannerHide() {
  calls_.push_back("banner-hide");
  bannerVisible_ = false;
}

void RecordingAdsSdk::Poll() {
  ++polls_;
  // Run what is due, in the order it was asked for; actions added meanwhile wait.
  std::vector<Pending> due;
  // Entries that are not due move to the front and due ones to the back, both keeping their order.
  // At poll 5, entries due at 5, 7 and 5 leave the 7 pending and run the two others. The due ones
  // are moved out before any runs, because an action may call Later() and grow pending_.
  auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                     [this](const Pending& p) { return p.duePoll > polls_; });
  std::move(split, pending_.end(), std::back_inserter(due));
  pending_.erase(split, pending_.end());
  for (Pending& p : due) p.action();
}

void RecordingAdsSdk::Later(int polls, std::function<void()> action) {
  // The due time is an absolute poll number, so an action that calls Later(1, ...) during poll 5
  // gets 6 and waits for the next Poll().
  pending_.push_back({polls_ + polls, std::move(action)});
}

void RecordingAdsSdk::SetLoadFails(const std::string& placement, bool fails) {
  if (fails) {
    loadFails_.insert(placement);
  } else {
    loadFails_.erase(placement);
  }
}

void RecordingAdsSdk::SetShowFails(const std::string& placement, bool fails) {
  if (fails) {
    showFails_.insert(placement);
  } else {
    showFails_.erase(placement);
  }
}

void RecordingAdsSdk::SetReady(const std::string& placement, bool ready) {
  if (ready) {
    ready_.insert(placement);
  } else {
    ready_.erase(placement);
  }
}

IAdsListener* RecordingAdsSdk::LoadListener(const std::string& placement) const {
  const auto it = loadListeners_.find(placement);
  return it != loadListeners_.end() ? it->second : nullptr;
}

IAdsListener* RecordingAdsSdk::ShowListener(const std::string& placement) const {
  const auto it = showListeners_.find(placement);
  return it != showListeners_.end() ? it->second : nullptr;
}

void RecordingAdsSdk::FireInitializationComplete() {
  initialized_ = true;
  if (initListener_ != nullptr) initListener_->OnInitializationComplete();
}

void RecordingAdsSdk::FireInitializationFailed(const std::string& error,
                                               const std::string& message) {
  initialized_ = false;
  if (initListener_ != nullptr) initListener_->OnInitializationFailed(error, message);
}

void RecordingAdsSdk::FireAdLoaded(const std::string& placement) {
  // Marked ready before the callback, so a listener can call Show() from inside OnAdLoaded().
  ready_.insert(placement);
  if (IAdsListener* l = LoadListener(placement)) l->OnAdLoaded(placement);
}

void RecordingAdsSdk::FireAdFailedToLoad(const std::string& placement, const std::string& error,
                                         const std::string& message) {
  ready_.erase(placement);
  if (IAdsListener* l = LoadListener(placement)) l->OnAdFailedToLoad(placement, error, message);
}

void RecordingAdsSdk::FireShowStart(const std::string& placement) {
  showing_ = placement;
  if (IAdsListener* l = ShowListener(placement)) l->OnAdShowStart(placement);
}

void RecordingAdsSdk::FireShowComplete(const std::string& placement, AdShowCompletion completion) {
  ready_.erase(placement);
  // Cleared only if this placement is the one covering the game, and before the callback, so a
  // listener can show another ready ad from it.
  if (showing_ == placement) showing_.clear();
  if (IAdsListener* l = ShowListener(placement)) l->OnAdShowComplete(placement, completion);
}

void RecordingAdsSdk::FireShowFailure(const std::string& placement, const std::string& error,
                                      const std::string& message) {
  ready_.erase(placement);
  if (showing_ == placement) showing_.clear();
  if (IAdsListener* l = ShowListener(placement)) l->OnAdShowFailure(placement, error, message);
}

int RecordingAdsSdk::CountCalls(const std::string& call) const {
  // Compares whole entries: "load a" does not count "load ab".
  return int(std::count(calls_.begin(), calls_.end(), call));
}

}  // namespace platform
