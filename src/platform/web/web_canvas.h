#pragma once
// The page's canvas: a WebGL 2 context on it, its backing store kept at the size it takes
// on the page times the device pixel ratio, and the HTML5 events of the page turned into
// engine input and app state: touches and the mouse drive the pointer (PointerTracker),
// keys and typed text go to the UI, a hidden page is an app in the background. The first
// touch, click or key unlocks the page's audio (browsers start it suspended).
#include <functional>
#include <string>

#include "platform/web/pointer_tracker.h"

namespace platform {

class WebCanvas {
 public:
  // `selector`: the canvas element, "#canvas".
  explicit WebCanvas(std::string selector);
  ~WebCanvas();
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  // Creates the WebGL 2 context and makes it current; an error line when the browser has
  // none. Registers the event handlers.
  std::string Open();

  // Measures the canvas on the page and resizes its backing store when that changed.
  // True when the drawable size changed.
  bool UpdateSize();
  int drawableWidth() const { return width_; }
  int drawableHeight() const { return height_; }

  // The page is hidden (another tab, the phone's home screen).
  bool hidden() const { return hidden_; }
  // Called from the browser's event when the page becomes hidden or visible again:
  // rAF stops while hidden, so the host runs a frame right then for the pause hooks.
  void SetVisibilityListener(std::function<void(bool hidden)> listener) {
    visibility_ = std::move(listener);
  }
  // Called once, from inside the first touch, click or key (a user gesture).
  void SetFirstGestureListener(std::function<void()> listener) {
    firstGesture_ = std::move(listener);
  }
  // While a text field is edited the phone's keyboard is asked for (a hidden text input
  // of the page takes the focus) and typed text goes to the UI.
  void SetTextInput(bool editing);

  PointerTracker& pointer() { return pointer_; }
  // Handlers of the emscripten event callbacks; public for them only.
  void OnGesture();
  void OnVisibility(bool hidden);
  engine::Vec2 CssToCanvas(long targetX, long targetY) const;
  const std::string& selector() const { return selector_; }

 private:
  std::string selector_;
  int context_ = 0;
  int width_ = 0, height_ = 0;
  double cssWidth_ = 0.0, cssHeight_ = 0.0;
  bool hidden_ = false;
  bool gestured_ = false;
  bool editing_ = false;
  PointerTracker pointer_;
  std::function<void(bool)> visibility_;
  std::function<void()> firstGesture_;
};

}  // namespace platform
