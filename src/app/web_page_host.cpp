#include "app/web_page_host.h"

// Built only for a browser page (WebAssembly).
#ifdef __EMSCRIPTEN__

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/command_line.h"
#include "app/outside_services.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/time.h"
#include "engine/ui/ui_event_system.h"
#include "platform/desktop/gl/gl_renderer.h"
#include "platform/desktop/gl/gl_screen_capture.h"
#include "platform/desktop/window/frame_clock.h"
#include "platform/log.h"
#include "platform/web/openal_audio.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_notifications.h"

namespace {

// What the frames cost, for the page (and the browser test) to read.
struct FrameCosts {
  long long frames = 0;
  double updateAndDrawMs = 0.0;  // engine frame: update, then drawing
  double drawMs = 0.0;           // of which drawing
  double maxMs = 0.0;
  double intervalMs = 0.0;  // between animation frames
  long long intervals = 0;
  int width = 0, height = 0;
};
FrameCosts gCosts;

// clang-format off
EM_JS(void, orvella_page_stopped, (int status), {
  if (typeof orvellaStopped == "function") orvellaStopped(status);
});

EM_JS(void, orvella_page_shown, (), {
  if (typeof orvellaShown == "function") orvellaShown();
});
// clang-format on

void RunFrame(void* host) { static_cast<app::WebPageHost*>(host)->Frame(); }

}  // namespace

// The frame costs so far as a JSON object; `reset` starts a new count after reading.
extern "C" EMSCRIPTEN_KEEPALIVE const char* orvella_frame_stats(int reset) {
  static char text[320];
  const FrameCosts& c = gCosts;
  const double n = c.frames > 0 ? double(c.frames) : 1.0;
  const double m = c.intervals > 0 ? double(c.intervals) : 1.0;
  std::snprintf(text, sizeof text,
                "{\"frames\":%lld,\"frameMs\":%.3f,\"drawMs\":%.3f,\"maxFrameMs\":%.3f,"
                "\"intervalMs\":%.3f,\"width\":%d,\"height\":%d}",
                c.frames, c.updateAndDrawMs / n, c.drawMs / n, c.maxMs, c.intervalMs / m, c.width,
                c.height);
  if (reset) {
    const int w = c.width, h = c.height;
    gCosts = FrameCosts{};
    gCosts.width = w;
    gCosts.height = h;
  }
  return text;
}

// Where a world point is drawn, in CSS pixels of the canvas ("[x,y]", or "null" without a
// camera): what a tester needs to touch a piece where the player sees it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* orvella_world_to_page(double x, double y, double z) {
  static char text[64];
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return "null";
  const engine::Vec3 p = camera->WorldToScreenPoint(engine::Vec3(float(x), float(y), float(z)));
  const double ratio = emscripten_get_device_pixel_ratio();
  std::snprintf(text, sizeof text, "[%.2f,%.2f]", double(p.x) / ratio, double(p.y) / ratio);
  return text;
}

namespace app {

void TellPageStopped(int status) { orvella_page_stopped(status); }

WebPageHost::WebPageHost() = default;

WebPageHost::~WebPageHost() {
  renderer_.reset();
  canvas_.reset();
}

std::string WebPageHost::Open(const platform::IAssetStore* assets) {
  canvas_ = std::make_unique<platform::WebCanvas>("#canvas");
  if (std::string error = canvas_->Open(); !error.empty()) return error;
  renderer_ = std::make_unique<platform::GlRenderer>();
  if (std::string error = renderer_->Init(assets); !error.empty()) return error;
  platform::LogInfo("canvas " + std::to_string(canvas_->drawableWidth()) + "x" +
                    std::to_string(canvas_->drawableHeight()) + " pixels, " +
                    renderer_->Describe());
  return {};
}

std::unique_ptr<platform::IScreenCapture> WebPageHost::MakeScreenCapture() {
  auto capture = std::make_unique<platform::GlScreenCapture>(
      [this](std::vector<unsigned char>& rgb, int& w, int& h) {
        return renderer_ && renderer_->ReadFrame(rgb, w, h);
      },
      [this](int& w, int& h) {
        w = canvas_ ? canvas_->drawableWidth() : 0;
        h = canvas_ ? canvas_->drawableHeight() : 0;
      });
  capture_ = capture.get();
  return capture;
}

void WebPageHost::Start(engine::Engine& engine, const CommandLine& cl) {
  engine_ = &engine;
  quitAfter_ = cl.quitAfter;
  engine::Screen::SetSize(canvas_->drawableWidth(), canvas_->drawableHeight());
  engine.SetDrawCallback([this] {
    if (!canvas_->hidden()) renderer_->Draw(canvas_->drawableWidth(), canvas_->drawableHeight());
  });
  canvas_->SetFirstGestureListener([this] {
    if (audio) platform::OpenAlAudio::Unlock();
  });
  // No animation frames come while the page is hidden: the frame that tells the game it
  // went to the background (its pause hooks store what they must) runs right away.
  canvas_->SetVisibilityListener([this](bool hidden) {
    if (hidden && running_) Frame();
  });
  start_ = previous_ = emscripten_get_now() / 1000.0;
  running_ = true;
  emscripten_set_main_loop_arg(RunFrame, this, 0, false);
}

void WebPageHost::Stop() {
  if (!running_) return;
  running_ = false;
  emscripten_cancel_main_loop();
  if (engine_) engine_->SetDrawCallback({});
  if (onStopped) onStopped();
}

void WebPageHost::Frame() {
  if (!running_) return;
  engine::Engine& engine = *engine_;
  const double now = emscripten_get_now() / 1000.0;
  const double hostTime = now - start_;
  if (quitAfter_ && hostTime >= *quitAfter_) {
    Stop();
    return;
  }
  if (canvas_->UpdateSize())
    engine::Screen::SetSize(canvas_->drawableWidth(), canvas_->drawableHeight());
  canvas_->SetTextInput(engine::UIEventSystem::Current().FocusedInputField() != nullptr);
  const double dt = firstFrame_ ? 1.0 / double(platform::FrameClock::kDefaultFrameRate)
                                : platform::FrameClock::ClampFrameTime(now - previous_);
  if (!firstFrame_) {
    gCosts.intervalMs += 1000.0 * (now - previous_);
    ++gCosts.intervals;
  }
  firstFrame_ = false;
  previous_ = now;

  if (hooks.beforeFrame) hooks.beforeFrame(hostTime);
  if (audio) audio->Poll();
  if (outside) outside->BeforeFrame(engine, canvas_->hidden());
  const double frameStart = emscripten_get_now();
  engine.Frame(float(dt));
  const double frameMs = emscripten_get_now() - frameStart;
  if (!canvas_->hidden()) {
    ++gCosts.frames;
    gCosts.updateAndDrawMs += frameMs;
    gCosts.drawMs += 1000.0 * renderer_->lastStats().drawSeconds;
    gCosts.maxMs = std::max(gCosts.maxMs, frameMs);
    gCosts.width = canvas_->drawableWidth();
    gCosts.height = canvas_->drawableHeight();
  }
  // The frame is drawn and its end-of-frame routines have run: captures read it now.
  if (capture_) capture_->FinishFrame();
  if (notices) notices->Poll();
  if (hooks.afterFrame) hooks.afterFrame(hostTime);
  // The browser shows the canvas once this callback returns.
  if (!canvas_->hidden()) renderer_->Present();
  if (!shown_ && !canvas_->hidden()) {
    shown_ = true;
    orvella_page_shown();  // the page takes its loading bar away
  }
  if (engine::Application::QuitRequested()) Stop();
}

}  // namespace app

#endif  // __EMSCRIPTEN__
