#pragma once
// The primary pointer (mouse or first touch) and the keyboard text entry of this frame.
// Screen positions are pixels with the origin at the top left.
#include <string>

#include "engine/math.h"

namespace engine {

enum class Key { None, Backspace, Delete, Enter, Escape, Left, Right, Home, End };

class Input {
 public:
  static bool PointerDown();  // went down this frame
  static bool PointerHeld();  // is down now
  static bool PointerUp();    // went up this frame
  static Vec2 PointerPosition();
  static const std::string& TextEntered();  // UTF-8 text typed this frame
  static bool KeyPressed(Key key);          // pressed this frame

  // Fed by the host (SDL events or an automation script) between frames.
  static void FeedPointerDown(Vec2 screen);
  static void FeedPointerMove(Vec2 screen);
  static void FeedPointerUp(Vec2 screen);
  static void FeedText(const std::string& utf8);
  static void FeedKey(Key key);
  // Called by the engine after each frame: clears the this-frame flags.
  static void EndFrame();
};

// Bands along the window's edges, in screen pixels.
struct ScreenInsets {
  float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
  friend bool operator==(const ScreenInsets&, const ScreenInsets&) = default;
};

class Screen {
 public:
  static int Width();
  static int Height();
  static void SetSize(int width, int height);  // by the host

  // The parts of the window a notch, rounded corners or a home bar hide, as the platform
  // reports them (by the host). Screen canvases keep their layout inside.
  static ScreenInsets SafeArea();
  static void SetSafeArea(const ScreenInsets& insets);
  // The parts the platform covers with its own overlays over the app, such as a banner
  // ad (by the platform layer, once a frame), measured from the window's edges like the
  // safe area. Screen canvases keep their layout clear of them, except the overlay's own.
  static ScreenInsets Covered();
  static void SetCovered(const ScreenInsets& insets);
};

}  // namespace engine
