#pragma once
// An advertising SDK with placements (banner, interstitial, rewarded video). The game's
// primary ad controller is the SDK's listener: it keeps its own ready flags from the
// load results and reacts to the show results.
#include <string>

namespace platform {

enum class AdShowCompletion { Skipped, Completed, Unknown };

enum class BannerPosition {
  TopLeft,
  TopCenter,
  TopRight,
  BottomLeft,
  BottomCenter,
  BottomRight,
  Center
};

// Callbacks of initialisation, loading and showing. They always arrive on the main
// thread, from IAdsSdk::Poll() or, in a scripted test SDK, from the call that fires them;
// never from inside Initialize(), Load() or Show(). The listener must stay alive while
// the SDK may call it (the game's controller lives as long as the app).
class IAdsListener {
 public:
  virtual ~IAdsListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(const std::string& error, const std::string& message) = 0;
  virtual void OnAdLoaded(const std::string& placement) = 0;
  virtual void OnAdFailedToLoad(const std::string& placement, const std::string& error,
                                const std::string& message) = 0;
  // The ad was shown and closed; a skipped video reports Skipped.
  virtual void OnAdShowComplete(const std::string& placement, AdShowCompletion completion) = 0;
  virtual void OnAdShowFailure(const std::string& placement, const std::string& error,
                               const std::string& message) = 0;
  virtual void OnAdShowStart(const std::string& /*placement*/) {}
  virtual void OnAdShowClick(const std::string& /*placement*/) {}
};

class IAdsSdk {
 public:
  virtual ~IAdsSdk() = default;

  // Starts the SDK; answers OnInitializationComplete or OnInitializationFailed. Calling
  // it again (the game retries after a failure) starts a new attempt.
  virtual void Initialize(const std::string& gameId, bool testMode, IAdsListener* listener) = 0;
  virtual bool IsInitialized() const = 0;

  // Loads an ad for a full-screen placement; answers OnAdLoaded or OnAdFailedToLoad.
  virtual void Load(const std::string& placement, IAdsListener* listener) = 0;
  // True while `placement` has an ad loaded that can be shown.
  virtual bool IsReady(const std::string& placement) const = 0;
  // Shows the loaded ad full-screen; answers OnAdShowStart then OnAdShowComplete, or
  // OnAdShowFailure (nothing loaded, or the ad could not play). A shown ad is used up.
  virtual void Show(const std::string& placement, IAdsListener* listener) = 0;
  // True while a full-screen ad covers the game; the host pauses the game meanwhile, as
  // a phone does.
  virtual bool IsShowing() const = 0;

  // The banner: loaded in the background, shown on request, and kept once hidden.
  virtual void BannerLoad(const std::string& placement) = 0;
  virtual bool IsBannerLoaded() const = 0;
  virtual void BannerSetPosition(BannerPosition position) = 0;
  virtual void BannerShow(const std::string& placement) = 0;
  virtual void BannerHide() = 0;

  // Delivers pending callbacks. The host calls it once a frame on the main thread.
  virtual void Poll() = 0;
};

}  // namespace platform
