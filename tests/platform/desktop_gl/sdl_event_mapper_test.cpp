// SDL events into engine input: mouse and first touch share the primary pointer, positions
// are scaled to drawable pixels, text and editing keys reach the UI, Escape quits unless
// a field is being edited, minimising and the background pause.
#include "platform/desktop/window/sdl_event_mapper.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/engine.h"
#include "engine/input.h"
#include "platform/desktop/window/focus_away.h"
#include "support/test_world.h"

namespace {

using engine::Input;
using engine::Vec2;
using platform::WindowEvents;

// SDL_Event is a union, so only the member that belongs to the event type may be filled; for
// motion the button argument is ignored. The which value names the device, and SDL_TOUCH_MOUSEID
// marks mouse events that SDL makes up from touches.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// Finger positions are fractions of the window from 0 to 1, unlike the mouse's window coordinates.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  return e;
}

SDL_Event Window(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

class SdlEventMapperTest : public ::testing::Test {
 protected:
  // Feeds events as one poll; returns what the host learns.
  WindowEvents Poll(std::initializer_list<SDL_Event> events, bool editing = false) {
    WindowEvents out;
    // Begin and Finish enclose the events of one poll. The mapper lives on between polls, so a
    // held touch or a pause carries over, while the returned WindowEvents starts fresh each time.
    mapper.Begin(out);
    for (const SDL_Event& e : events) mapper.Handle(e, scale, editing, out);
    mapper.Finish(out);
    return out;
  }
  // Running a frame ends the one-frame states such as PointerDown and PointerUp; without it, a
  // press from the last poll would still show in the next checks.
  void NextFrame() { engine.Frame(1.f / 60.f); }

  // Must stay above the engine reference, since members are initialised in the order they are
  // declared.
  test_support::TestWorld world;
  engine::Engine& engine = world.engine();
  platform::DisplayScale scale{540, 960, 1080, 1920};  // a 2x screen
  platform::SdlEventMapper mapper;
};

TEST_F(SdlEventMapperTest, TheMouseDrivesThePointerInDrawablePixels) {
  // Window position 100, 200 doubles to 200, 400 on the 2x screen.
  Poll({Mouse(SDL_MOUSEBUTTONDOWN, 100, 200)});
  EXPECT_TRUE(Input::PointerDown());
  EXPECT_EQ(Input::PointerPosition(), Vec2(200, 400));
  NextFrame();
  // The right button press at 0, 0 must neither press the pointer nor move it: the position stays
  // at the motion's 110 * 2, 220 * 2.
  Poll({Mouse(SDL_MOUSEMOTION, 110, 220), Mouse(SDL_MOUSEBUTTONDOWN, 0, 0, 0, SDL_BUTTON_RIGHT)});
  EXPECT_TRUE(Input::PointerHeld());
  EXPECT_FALSE(Input::PointerDown()) << "other buttons are not the pointer";
  EXPECT_EQ(Input::PointerPosition(), Vec2(220, 440));
  NextFrame();
  Poll({Mouse(SDL_MOUSEBUTTONUP, 120, 230)});
  EXPECT_TRUE(Input::PointerUp());
  EXPECT_FALSE(Input::PointerHeld());
  EXPECT_EQ(Input::PointerPosition(), Vec2(240, 460));
}

TEST_F(SdlEventMapperTest, OnlyTheFirstTouchIsThePointerAndSyntheticMouseEventsAreIgnored) {
  // Fractions scale by the drawable size: 0.5 * 1080 = 540 and 0.25 * 1920 = 480. Finger 7 owns
  // the pointer, so the synthetic click and finger 8 leave it where it is.
  Poll({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f)});
  EXPECT_TRUE(Input::PointerDown());
  EXPECT_EQ(Input::PointerPosition(), Vec2(540, 480));
  NextFrame();
  // Finger 7 is the only one that moves the pointer here, to 0.25 * 1080 = 270 and 0.5 * 1920 =
  // 960. The motion at 3, 3 is from a real mouse and is still ignored while the finger is down.
  Poll({Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f), Finger(SDL_FINGERUP, 8, 0.1f, 0.1f),
        Mouse(SDL_MOUSEMOTION, 3, 3), Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f)});
  EXPECT_TRUE(Input::PointerHeld()) << "the second finger lifting ends nothing";
  EXPECT_FALSE(Input::PointerUp());
  EXPECT_EQ(Input::PointerPosition(), Vec2(270, 960)) << "the mouse waits while a touch holds";
  NextFrame();
  // Order matters within a poll: the finger's release frees the pointer, so the click after it
  // counts. Both edges show in the same frame, and the position is the click's.
  Poll({Finger(SDL_FINGERUP, 7, 0.25f, 0.5f), Mouse(SDL_MOUSEBUTTONDOWN, 10, 10)});
  EXPECT_TRUE(Input::PointerUp());
  EXPECT_TRUE(Input::PointerDown()) << "after the touch, the mouse may press";
  EXPECT_EQ(Input::PointerPosition(), Vec2(20, 20));
}

TEST_F(SdlEventMapperTest, TextAndKeysGoToTheUiAndEscapeQuitsUnlessEditing) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "h\xC3\xA9");
  // Letters reach the field through SDL_TEXTINPUT alone; the key press of a must add nothing, or
  // the text below would have an extra letter.
  WindowEvents out = Poll({text, Key(SDLK_BACKSPACE), Key(SDLK_a), Key(SDLK_ESCAPE)}, true);
  EXPECT_FALSE(out.quit);
  EXPECT_EQ(Input::TextEntered(), "h\xC3\xA9");
  EXPECT_TRUE(Input::KeyPressed(engine::Key::Backspace));
  EXPECT_TRUE(Input::KeyPressed(engine::Key::Escape)) << "Escape ends the edit";
  NextFrame();
  // Outside an edit Escape becomes a quit request and is not passed on as a key, so the UI does
  // not see it as well.
  EXPECT_TRUE(Poll({Key(SDLK_ESCAPE)}).quit);
  EXPECT_FALSE(Input::KeyPressed(engine::Key::Escape));
  EXPECT_TRUE(Poll({Window(SDL_WINDOWEVENT_CLOSE)}).quit);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(Poll({quit}).quit);
}

// Minimised and in the background are two separate reasons to pause. The paused flag holds while
// either is true, and pausedChanged is set only when that combined result flips.
TEST_F(SdlEventMapperTest, MinimisingAndTheBackgroundPauseUntilBothAreOver) {
  WindowEvents out = Poll({Window(SDL_WINDOWEVENT_MINIMIZED)});
  EXPECT_TRUE(out.paused);
  EXPECT_TRUE(out.pausedChanged);
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  out = Poll({background});
  EXPECT_TRUE(out.paused);
  EXPECT_FALSE(out.pausedChanged);
  out = Poll({Window(SDL_WINDOWEVENT_RESTORED)});
  EXPECT_TRUE(out.paused) << "still in the background";
  SDL_Event foreground{};
  foreground.type = SDL_APP_DIDENTERFOREGROUND;
  out = Poll({foreground, Window(SDL_WINDOWEVENT_SIZE_CHANGED)});
  EXPECT_FALSE(out.paused);
  EXPECT_TRUE(out.pausedChanged);
  EXPECT_TRUE(out.resized);
  // A poll without events reports no change, so the host hears of each switch once.
  EXPECT_FALSE(Poll({}).pausedChanged);
}

}  // namespace

namespace {

// A window left without the focus counts as backgrounded only after the grace time, so a
// passing click on another window does not pause play; getting the focus back ends it.
TEST(FocusAwayTest, OnlyAFocusLostForGoodCountsAsTheBackground) {
  platform::SdlEventMapper mapper;
  platform::DisplayScale scale{540, 960, 540, 960};
  WindowEvents out;
  mapper.Begin(out);
  mapper.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST), scale, false, out);
  mapper.Finish(out);
  EXPECT_TRUE(out.focusLost);
  EXPECT_FALSE(out.focusGained);

  platform::FocusAway focus;
  // The time is passed in as seconds, so the test needs no real waiting.
  focus.Lost(10.0);
  EXPECT_FALSE(focus.Away(10.0 + platform::FocusAway::kGraceSeconds - 0.1));
  focus.Lost(11.0);  // a repeat does not restart the wait
  // Still counted from 10.0, the first loss; had the repeat at 11.0 restarted the wait, a second
  // would be left. Reaching the grace time exactly is enough.
  EXPECT_TRUE(focus.Away(10.0 + platform::FocusAway::kGraceSeconds));
  focus.Gained();
  // Gaining the focus forgets the earlier loss, so no later time counts as away until the focus is
  // lost again.
  EXPECT_FALSE(focus.Away(100.0));
}

}  // namespace
