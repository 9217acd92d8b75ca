#pragma once
// What both hosts run before every engine frame, after the frame's input: the answers of
// the outside services arrive (HTTP, ads), the local ad network's screen follows it (and
// takes a press on its skip button), and while a full-screen ad covers the game, or the
// window is minimised, the app is paused as on a phone: the app-pause hook fires, game
// time stands still and no component updates, while host time runs on.
#include <memory>

namespace engine {
class Engine;
}

namespace platform {
class LocalAdNetwork;
class LocalAdScreen;
}  // namespace platform

namespace app {

class OutsideServices {
 public:
  // `localAds` may be null (another ads SDK, or none): then nothing is drawn for ads.
  explicit OutsideServices(platform::LocalAdNetwork* localAds);
  ~OutsideServices();
  OutsideServices(const OutsideServices&) = delete;
  OutsideServices& operator=(const OutsideServices&) = delete;

  void BeforeFrame(engine::Engine& engine, bool windowPaused);
  bool AppPaused() const { return appPaused_; }
  // The local ad network's screen, or null without one.
  const platform::LocalAdScreen* AdScreen() const { return adScreen_.get(); }

 private:
  std::unique_ptr<platform::LocalAdScreen> adScreen_;
  bool appPaused_ = false;
};

}  // namespace app
