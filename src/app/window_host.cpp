/*
 * Opens an SDL window with a GL renderer and drives the engine in it, frame by frame, until the
 * run ends. Open comes first, as the other methods work on the window and renderer it makes.
 * MakeScreenCapture and MakeShareSheet give their objects to the caller and keep plain pointers,
 * through which Run finishes captures and polls the panel. A turn of Run polls events, runs an
 * engine frame, lets captures read it, presents it and sleeps off the time left.
 */
#include "app/window_host.h"

// Built only with the desktop backends (SDL2 and OpenGL) present.
#if ORVELLA_HAVE_DESKTOP

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "app/command_line.h"
#include "app/outside_services.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/time.h"
#include "engine/ui/ui_event_system.h"
#include "platform/desktop/gl/font_set.h"
#include "platform/desktop/gl/gl_renderer.h"
#include "platform/desktop/gl/gl_screen_capture.h"
#include "platform/desktop/share/desktop_share_sheet.h"
#include "platform/desktop/window/focus_away.h"
#include "platform/desktop/window/frame_clock.h"
#include "platform/desktop/window/sdl_window.h"
#include "platform/files/png_writer.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace app {

WindowHost::WindowHost() = default;

WindowHost::~WindowHost() {
  // GL objects first, while their context is still there; the share panel before SDL ends.
  if (share_) share_->ClosePanel();
  renderer_.reset();
  window_.reset();
}

std::string WindowHost::Open(const CommandLine& cl, const platform::IAssetStore* assets) {
  platform::WindowSettings settings;
  if (cl.window) {
    settings.width = cl.window->width;
    settings.height = cl.window->height;
  }
  settings.fullscreen = cl.fullscreen;
  window_ = std::make_unique<platform::SdlWindow>();
  if (std::string error = window_->Open(settings); !error.empty()) return error;
  // The renderer comes after the window because GL calls need a current context. A failure in
  // either step leaves the host unable to run, so the caller must stop at a returned error.
  renderer_ = std::make_unique<platform::GlRenderer>();
  if (std::string error = renderer_->Init(assets); !error.empty()) return error;
  platform::LogInfo("window " + std::to_string(window_->drawableWidth()) + "x" +
                    std::to_string(window_->drawableHeight()) + " pixels, " +
                    (window_->hasVsync() ? "vsync" : "no vsync"));
  return {};
}

std::unique_ptr<platform::IScreenCapture> WindowHost::MakeScreenCapture() {
  // Both callbacks hold this host's address, so they may be called only while the host lives.
  // Without a renderer or window they report no frame, or a size of 0 by 0.
  auto capture = std::make_unique<platform::GlScreenCapture>(
      [this](std::vector<unsigned char>& rgb, int& w, int& h) {
        return renderer_ && renderer_->ReadFrame(rgb, w, h);
      },
      [this](int& w, int& h) {
        w = window_ ? window_->drawableWidth() : 0;
        h = window_ ? window_->drawableHeight() : 0;
      });
  capture_ = capture.get();
  return capture;
}

std::unique_ptr<platform::DesktopShareSheet> WindowHost::MakeShareSheet(
    const std::string& assetsDir) {
  auto sheet =
      std::make_unique<platform::DesktopShareSheet>(platform::FontSet::SearchFolders(assetsDir));
  share_ = sheet.get();
  // The handler reads share_ when an event comes, so the sheet must still exist then.
  window_->SetOtherWindowEvents([this](const SDL_Event& e) { return share_->HandleEvent(e); });
  return sheet;
}

bool WindowHost::WriteScreenshot(const std::string& path) {
  std::vector<unsigned char> rgb;
  int w = 0, h = 0;
  if (!renderer_->ReadFrame(rgb, w, h)) {
    std::fprintf(stderr, "orvella: --screenshot: no frame was drawn to write\n");
    return false;
  }
  std::string error;
  if (!platform::WritePng(path, w, h, 3, rgb.data(), &error)) {
    std::fprintf(stderr, "orvella: --screenshot %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

int WindowHost::Run(engine::Engine& engine, const CommandLine& cl) {
  platform::SdlWindow& window = *window_;
  engine::Screen::SetSize(window.drawableWidth(), window.drawableHeight());
  // The engine calls this after its updates and before the end-of-frame routines. It also calls it
  // while the game is paused, so a game held by an ad is still drawn; only a paused window skips
  // the drawing.
  engine.SetDrawCallback([this, &window] {
    if (!paused_) renderer_->Draw(window.drawableWidth(), window.drawableHeight());
  });

  // ORVELLA_RENDER_STATS=1 logs what the frames cost, every five seconds.
  const char* statsFlag = std::getenv("ORVELLA_RENDER_STATS");
  // Off when the variable is unset, empty or begins with '0'.
  const bool logStats = statsFlag && *statsFlag && *statsFlag != '0';
  double statsSince = 0.0, frameSeconds = 0.0, drawSeconds = 0.0, swapSeconds = 0.0;
  int statsFrames = 0, maxCalls = 0, maxInstances = 0, maxParticles = 0;

  const bool wantShot = !cl.screenshot.empty();
  bool shotDone = false, shotFailed = false;
  bool windowPaused = false;
  platform::FocusAway focus;
  const double start = window.Seconds();
  double previous = start;
  bool firstFrame = true;
  for (;;) {
    const double now = window.Seconds();
    const double hostTime = now - start;
    // Tested before the frame is run, so a limit of 0 ends the run without any frame.
    if (cl.quitAfter && hostTime >= *cl.quitAfter) break;

    const bool editing = engine::UIEventSystem::Current().FocusedInputField() != nullptr;
    window.SetTextInput(editing);
    const platform::WindowEvents events = window.Poll(editing);
    if (events.quit) break;
    if (events.resized) engine::Screen::SetSize(window.drawableWidth(), window.drawableHeight());
    // The event tells only of a change, so the state is kept from frame to frame.
    if (events.pausedChanged) windowPaused = events.paused;
    if (events.focusLost) focus.Lost(hostTime);
    if (events.focusGained) focus.Gained();
    paused_ = windowPaused;
    // The first frame has no earlier one to measure from, as previous still equals start, and gets
    // one frame at the default rate. Later times are clamped, so that a long stall does not reach
    // the game as one huge step.
    const double dt = firstFrame ? 1.0 / double(platform::FrameClock::kDefaultFrameRate)
                                 : platform::FrameClock::ClampFrameTime(now - previous);
    firstFrame = false;
    previous = now;

    if (hooks.beforeFrame) hooks.beforeFrame(hostTime);
    // Answers of the outside services arrive here, between frames; a full-screen ad
    // pauses the game as a minimised window does. A window left without the focus for
    // good is an app in the background, as on a phone: the pause hooks run (reminders are
    // scheduled) and play holds; it still draws.
    if (outside) outside->BeforeFrame(engine, windowPaused || focus.Away(hostTime));
    const double frameStart = window.Seconds();
    engine.Frame(float(dt));
    if (logStats) {
      const platform::FrameStats& stats = renderer_->lastStats();
      // This includes the drawing, because the draw callback runs inside Frame.
      frameSeconds += window.Seconds() - frameStart;
      drawSeconds += stats.drawSeconds;
      ++statsFrames;
      maxCalls = std::max(maxCalls, stats.drawCalls);
      maxInstances = std::max(maxInstances, stats.meshInstances);
      maxParticles = std::max(maxParticles, stats.particles);
      // The averages divide by statsFrames, which is at least 1 here. For example, 300 frames with
      // 2.4 s in frameSeconds are logged as 8.00 ms per frame. This frame's presenting is timed
      // further down, so it counts in the next report.
      if (hostTime - statsSince >= 5.0) {
        char line[200];
        std::snprintf(line, sizeof line,
                      "frames: %d in %.1f s; per frame %.2f ms of update and drawing (%.2f ms "
                      "drawing), %.2f ms presenting; at most %d draw calls, %d mesh "
                      "instances, %d particles",
                      statsFrames, hostTime - statsSince, 1000.0 * frameSeconds / statsFrames,
                      1000.0 * drawSeconds / statsFrames, 1000.0 * swapSeconds / statsFrames,
                      maxCalls, maxInstances, maxParticles);
        platform::LogInfo(line);
        statsSince = hostTime;
        frameSeconds = drawSeconds = swapSeconds = 0.0;
        statsFrames = maxCalls = maxInstances = maxParticles = 0;
      }
    }
    // The frame is drawn and its end-of-frame routines have run: captures read it now.
    if (capture_) capture_->FinishFrame();
    if (share_) share_->Poll();
    // Taken once, in the first drawn frame at or after the asked time; while the window is paused
    // it waits. A failed attempt also sets shotDone and is not repeated.
    if (wantShot && cl.screenshotAt && !shotDone && !paused_ && hostTime >= *cl.screenshotAt) {
      shotDone = true;
      shotFailed = !WriteScreenshot(cl.screenshot);
    }
    if (hooks.afterFrame) hooks.afterFrame(hostTime);

    if (!paused_) {
      const double presentStart = window.Seconds();
      renderer_->Present();
      window.Swap();
      swapSeconds += window.Seconds() - presentStart;
    }
    if (engine::Application::QuitRequested()) break;

    // Hold the frame rate: with vsync the swap has waited already; minimised, idle.
    const int rate = paused_ ? 10 : engine::Application::TargetFrameRate();
    // The time is measured from the top of the loop, so the frame's own work is counted.
    const double wait = platform::FrameClock::WaitToHold(window.Seconds() - now, rate);
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }

  // Without a screenshot time this is the regular place for the picture: the last frame drawn.
  if (wantShot && !shotDone) {
    if (cl.screenshotAt)
      platform::LogWarning("the run ended before --screenshot-at; the last frame is written");
    shotFailed = !WriteScreenshot(cl.screenshot);
  }
  // The callback refers to this host and its window, and the engine may outlive both.
  engine.SetDrawCallback({});
  return shotFailed ? 1 : 0;
}

}  // namespace app

#endif  // ORVELLA_HAVE_DESKTOP
