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

class Screen {
 public:
  static int Width();
  static int Height();
  static void SetSize(int width, int height);  // by the host
};

}  // namespace engine
