#pragma once
// What the local ad network puts on the screen: a canvas of its own above every game
// screen, kept across scene loads, with the full-screen video stand-in (a sponsor card,
// the time left, a progress bar, the skip button once offered, a test-ad badge) and the
// banner at the bottom. The host syncs it once a frame after the network's Poll; while a
// full-screen ad shows, the game is paused and its UI takes no presses, so the screen
// takes a press on its skip button itself. While the banner shows, the band it covers is
// reported to the engine (Screen::SetCovered) and its frame to the network. It builds its canvas
// the first time there is something to show.
#include <string>

#include "engine/object.h"

namespace engine {
class GameObject;
class UICanvas;
class UIImage;
class UIRect;
class UIText;
}  // namespace engine

namespace platform {

class LocalAdNetwork;

class LocalAdScreen {
 public:
  explicit LocalAdScreen(LocalAdNetwork& network) : network_(network) {}

  void Sync();

  // The skip button's place in screen pixels (origin top left), for tests and scripts;
  // false while no full-screen ad shows.
  bool SkipButtonCentre(float& x, float& y) const;
  // The texts shown now, for tests: countdown, skip button, headline.
  std::string CountdownText() const;
  std::string SkipText() const;
  bool FullScreenVisible() const;
  bool BannerVisible() const;

 private:
  void Build();
  void ReportBanner();

  LocalAdNetwork& network_;
  engine::Ref<engine::GameObject> root_;
  engine::Ref<engine::UICanvas> canvas_;
  engine::Ref<engine::GameObject> backdrop_;
  engine::Ref<engine::GameObject> fullScreen_;
  engine::Ref<engine::GameObject> banner_;
  engine::Ref<engine::UIRect> skipRect_;
  engine::Ref<engine::UIImage> skipFace_;
  engine::Ref<engine::UIText> skipText_;
  engine::Ref<engine::UIText> countdown_;
  engine::Ref<engine::UIText> headline_;
  engine::Ref<engine::UIText> rewardNote_;
  engine::Ref<engine::UIImage> progress_;
  engine::Ref<engine::GameObject> glow_;
  engine::Ref<engine::GameObject> testBadge_;
  engine::Ref<engine::GameObject> bannerTestBadge_;
  int shownSeconds_ = -1;
  int shownSkip_ = -2;
};

}  // namespace platform
