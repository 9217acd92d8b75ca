/*
 * Merges mouse and touch into one engine pointer. holder_ says who has it: a press is taken only
 * while nobody does, and only that holder's release, or Release(), gives it back, so the engine
 * gets one up for each down. Each accepted event stores its position in last_, in drawable pixels.
 */
#include "platform/web/pointer_tracker.h"

#include "engine/input.h"

namespace platform {

void PointerTracker::TouchStart(long id, engine::Vec2 css) {
  if (holder_ != Holder::None) return;  // only the first finger is the pointer
  holder_ = Holder::Touch;
  finger_ = id;
  last_ = ToPixels(css);
  engine::Input::FeedPointerDown(last_);
}

void PointerTracker::TouchMove(long id, engine::Vec2 css) {
  if (holder_ != Holder::Touch || id != finger_) return;
  last_ = ToPixels(css);
  engine::Input::FeedPointerMove(last_);
}

void PointerTracker::TouchEnd(long id, engine::Vec2 css) {
  if (holder_ != Holder::Touch || id != finger_) return;
  holder_ = Holder::None;
  last_ = ToPixels(css);
  engine::Input::FeedPointerUp(last_);
}

void PointerTracker::MouseDown(engine::Vec2 css) {
  if (holder_ != Holder::None) return;
  holder_ = Holder::Mouse;
  last_ = ToPixels(css);
  engine::Input::FeedPointerDown(last_);
}

void PointerTracker::MouseMove(engine::Vec2 css) {
  if (holder_ == Holder::Touch) return;  // a touch holds the pointer
  // Moves count without a button held too, so hovering reaches the engine.
  last_ = ToPixels(css);
  engine::Input::FeedPointerMove(last_);
}

void PointerTracker::MouseUp(engine::Vec2 css) {
  if (holder_ != Holder::Mouse) return;
  holder_ = Holder::None;
  last_ = ToPixels(css);
  engine::Input::FeedPointerUp(last_);
}

void PointerTracker::Release() {
  if (holder_ == Holder::None) return;
  holder_ = Holder::None;
  // No position comes with this call, so last_ stands in; a later TouchEnd or MouseUp finds no
  // holder and is dropped.
  engine::Input::FeedPointerUp(last_);
}

}  // namespace platform
