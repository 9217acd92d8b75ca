#include "app/app.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/automation/automation_driver.h"
#include "app/headless_host.h"
#include "app/platform_bundle.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "game/scenes/content_check.h"
#include "game/scenes/scene_registry.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace app {

namespace {

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

int RunHeadless(const CommandLine& cl) {
  PlatformBundle bundle;
  if (std::string error = bundle.CreateHeadless(cl); !error.empty()) {
    std::fprintf(stderr, "orvella: %s\n", error.c_str());
    return 1;
  }
  // Script, trace and bot: a bad script or trace file ends the run before the first frame.
  std::string automationError;
  const std::unique_ptr<AutomationDriver> automation =
      AutomationDriver::Open(cl, *bundle.audio, automationError);
  if (!automationError.empty()) {
    std::fprintf(stderr, "orvella: %s\n", automationError.c_str());
    return 2;
  }
  if (automation) bundle.services.audio = &automation->Audio();
  bundle.Install();

  // The designers' data must hold what the game relies on before anything plays.
  if (const std::vector<std::string> problems = Brisvane::CheckContent(platform::Assets());
      !problems.empty()) {
    for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
    return 1;
  }

  engine::Engine engine(cl.seed ? std::uint32_t(*cl.seed) : 0u);
  Brisvane::RegisterGameScenes();
  const std::string first = cl.scene.empty() ? DefaultFirstScene() : cl.scene;
  if (!engine::SceneManager::HasScene(first)) {
    std::fprintf(stderr, "orvella: there is no scene named '%s'\n", first.c_str());
    return 2;
  }
  engine::SceneManager::LoadScene(first);

  HeadlessHost host(engine);
  if (automation) {
    host.beforeFrame = [&](double hostTime) { automation->BeforeFrame(hostTime); };
    host.afterFrame = [&](double) { automation->AfterFrame(); };
  }
  host.Run(cl.quitAfter);
  return 0;
}

}  // namespace

const char* DefaultFirstScene() { return Brisvane::FirstSceneName(); }

int RunApp(const CommandLine& cl) {
  try {
    if (cl.headless) return RunHeadless(cl);
    if (!HasDisplay()) {
      std::fprintf(stderr,
                   "orvella: no display found; the game needs one for its window "
                   "(run 'orvella --headless' to play without a window)\n");
      return 1;
    }
    std::fprintf(stderr,
                 "orvella: this build has no window yet; run 'orvella --headless' instead\n");
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvella: error: %s\n", e.what());
    return 1;
  }
}

}  // namespace app
