#pragma once
// An ads SDK without a network, scriptable and deterministic. By default nothing ever
// answers (as with no ad network). Tests either fire each callback themselves or turn on
// automatic answers, which arrive on the next Poll(); the headless host uses those.
#include "platform/ads.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace platform {

class RecordingAdsSdk : public IAdsSdk {
 public:
  // --- IAdsSdk ---
  void Initialize(const std::string& gameId, bool testMode, IAdsListener* listener) override;
  bool IsInitialized() const override { return initialized_; }
  void Load(const std::string& placement, IAdsListener* listener) override;
  bool IsReady(const std::string& placement) const override { return ready_.count(placement) != 0; }
  void Show(const std::string& placement, IAdsListener* listener) override;
  bool IsShowing() const override { return !showing_.empty(); }
  void BannerLoad(const std::string& placement) override;
  bool IsBannerLoaded() const override { return bannerLoaded_; }
  void BannerSetPosition(BannerPosition position) override;
  void BannerShow(const std::string& placement) override;
  void BannerHide() override;
  void Poll() override;

  // --- Automatic answers ---
  // When on, initialisation succeeds, loads succeed and a show of a loaded ad starts and
  // completes, each answered on the next Poll() unless scripted to fail below.
  void SetAutoAnswer(bool on) { autoAnswer_ = on; }
  // The next `count` initialisations fail.
  void SetInitializationFailures(int count) { initFailures_ = count; }
  void SetLoadFails(const std::string& placement, bool fails);
  void SetShowFails(const std::string& placement, bool fails);
  // How the next shows end, in order; Completed once the queue is empty.
  void QueueShowResult(AdShowCompletion completion) { showResults_.push_back(completion); }
  // How many Poll() calls a show covers the game (at least 1).
  void SetShowPolls(int polls) { showPolls_ = polls < 1 ? 1 : polls; }

  // --- Firing by hand: the listener is called at once, the SDK's state follows ---
  void FireInitializationComplete();
  void FireInitializationFailed(const std::string& error = "INTERNAL_ERROR",
                                const std::string& message = "scripted failure");
  void FireAdLoaded(const std::string& placement);
  void FireAdFailedToLoad(const std::string& placement, const std::string& error = "NO_FILL",
                          const std::string& message = "scripted failure");
  void FireShowStart(const std::string& placement);
  void FireShowComplete(const std::string& placement, AdShowCompletion completion);
  void FireShowFailure(const std::string& placement, const std::string& error = "NOT_READY",
                       const std::string& message = "scripted failure");
  // The SDK's own loaded flag, without any callback.
  void SetReady(const std::string& placement, bool ready);
  void SetBannerLoaded(bool loaded) { bannerLoaded_ = loaded; }

  // --- Inspection ---
  // Calls in order: "initialize <id>[ test]", "load <p>", "show <p>", "banner-load <p>",
  // "banner-position <n>", "banner-show <p>", "banner-hide".
  const std::vector<std::string>& Calls() const { return calls_; }
  int CountCalls(const std::string& call) const;
  // The placement covering the game now, empty when none.
  const std::string& Showing() const { return showing_; }
  bool IsBannerVisible() const { return bannerVisible_; }
  BannerPosition GetBannerPosition() const { return bannerPosition_; }
  const std::string& GameId() const { return gameId_; }
  bool TestMode() const { return testMode_; }

 private:
  void Later(int polls, std::function<void()> action);
  IAdsListener* LoadListener(const std::string& placement) const;
  IAdsListener* ShowListener(const std::string& placement) const;

  bool autoAnswer_ = false;
  int initFailures_ = 0;
  std::set<std::string> loadFails_;
  std::set<std::string> showFails_;
  std::deque<AdShowCompletion> showResults_;
  int showPolls_ = 1;

  IAdsListener* initListener_ = nullptr;
  std::map<std::string, IAdsListener*> loadListeners_;
  std::map<std::string, IAdsListener*> showListeners_;
  std::string gameId_;
  bool testMode_ = false;
  bool initialized_ = false;
  std::set<std::string> ready_;
  std::string showing_;
  bool bannerLoaded_ = false;
  bool bannerVisible_ = false;
  BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
  std::vector<std::string> calls_;

  struct Pending {
    std::int64_t duePoll;
    std::function<void()> action;
  };
  std::vector<Pending> pending_;
  std::int64_t polls_ = 0;
};

}  // namespace platform
