// The UI pointer pass: topmost target, clicks, locked controls, groups, the play field.
#include "engine/ui/ui_event_system.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_group.h"
#include "engine/ui/ui_text.h"
#include "ui_test_scene.h"

namespace {

using engine::Vec2;

// Feeds pointer presses to a canvas of buttons and checks which control takes them, whether a
// click follows and whether the press is left to the play field. The pointer pass runs inside
// Engine::Frame, so input is fed first and the results are read after a frame. Buttons count their
// clicks into local integers, which shows both that the right handler ran and that the others did
// not. Positions are the centres of the rectangles, measured from the parent's lower-left corner.
class UIEventSystemTest : public ui_test::UIScene {};

TEST_F(UIEventSystemTest, TheTopmostTargetTakesTheClick) {
  int under = 0, over = 0, child = 0;
  // Covers 400 to 600 on both axes, while the next button covers 450 to 650. The point 560 lies in
  // both, 420 in this one alone.
  auto& a = Button("under", Vec2(500, 500), Vec2(200, 200), &under);
  Button("over", Vec2(550, 550), Vec2(200, 200), &over);  // a later sibling: on top
  Tap(Vec2(560, 560));
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  Tap(Vec2(420, 420));  // only the lower one is there
  EXPECT_EQ(under, 1);

  // A child draws over its parent.
  Button("child", Vec2(20, 20), Vec2(40, 40), &child, &a.gameObject());
  // The child's centre is the parent's corner plus its own position, 400 + 20 = 420, so this tap
  // hits both and the child wins.
  Tap(Vec2(420, 420));
  EXPECT_EQ(child, 1);
  EXPECT_EQ(under, 1);
}

TEST_F(UIEventSystemTest, ALaterCanvasIsOnTopUnlessItsSortOrderIsLower) {
  int first = 0, second = 0;
  Button("first", Vec2(540, 960), Vec2(300, 300), &first);
  auto* overlayObject = engine::CreateGameObject("Overlay");
  auto& overlay = overlayObject->AddComponent<engine::UICanvas>();
  Button("second", Vec2(540, 960), Vec2(300, 300), &second, overlayObject);
  Tap(Vec2(540, 960));
  EXPECT_EQ(second, 1);
  // Sort order goes before creation order: the same tap now reaches the first canvas, though the
  // overlay was created later.
  overlay.sortOrder = -1;
  Tap(Vec2(540, 960));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(UIEventSystemTest, ALockedButtonDoesNotClickButKeepsThePressFromThePlayField) {
  int clicks = 0;
  auto& b = Button("bomb", Vec2(540, 300), Vec2(200, 200), &clicks);
  b.interactable = false;
  Down(Vec2(540, 300));
  // The press counts as taken by the UI although nothing will click; otherwise a tap on a locked
  // button would also act on the play field behind it.
  EXPECT_TRUE(events().PointerDownConsumedByUI());
  EXPECT_EQ(events().ControlUnderPointer(), &b);
  EXPECT_EQ(events().SelectedControl(), nullptr) << "a locked control is not selected";
  EXPECT_FALSE(b.isPressed());
  Up(Vec2(540, 300));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(b.gameObject().GetComponent<engine::UIImage>()->stateTint, b.disabledColor);

  // Locked by a group above it: the same.
  b.interactable = true;
  // The group sits on the canvas object, an ancestor of the button. The button's own flag is on
  // again, so the group alone blocks the click.
  auto& group = canvasObject->AddComponent<engine::UIGroup>();
  group.interactable = false;
  Tap(Vec2(540, 300));
  EXPECT_EQ(clicks, 0);
  group.interactable = true;
  Tap(Vec2(540, 300));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIEventSystemTest, AnInvisibleOrNonBlockingGroupLetsPressesThrough) {
  int below = 0, faded = 0;
  Button("below", Vec2(540, 960), Vec2(400, 400), &below);
  // Covers the whole canvas and is drawn over "below", so it would take every press itself if its
  // group did not let them through.
  auto& panel = Image("panel", Vec2(540, 960), Vec2(1080, 1920));
  auto& group = panel.gameObject().AddComponent<engine::UIGroup>();
  Button("faded", Vec2(540, 960), Vec2(400, 400), &faded, &panel.gameObject());
  group.alpha = 0.f;
  Tap(Vec2(540, 960));
  EXPECT_EQ(below, 1);
  EXPECT_EQ(faded, 0);

  group.alpha = 1.f;
  // Fully visible now, so this flag alone is what lets the press reach the button below.
  group.blocksRaycasts = false;
  Tap(Vec2(540, 960));
  EXPECT_EQ(below, 2);

  // Nothing under the pointer at all: the press belongs to the play field.
  Down(Vec2(100, 1800));
  // The panel still lies over this point, but its group does not block. The button "below" spans
  // only 340 to 740 by 760 to 1160.
  EXPECT_FALSE(events().PointerDownConsumedByUI());
  EXPECT_FALSE(events().IsPointerOverUI());
  Up(Vec2(100, 1800));
}

TEST_F(UIEventSystemTest, AClickNeedsPressAndReleaseOnTheSameButton) {
  int a = 0, b = 0;
  auto& left = Button("a", Vec2(300, 960), Vec2(200, 200), &a);
  Button("b", Vec2(800, 960), Vec2(200, 200), &b);
  left.transition = engine::UISelectable::Transition::ColorTintAndScale;
  Down(Vec2(300, 960));
  EXPECT_TRUE(left.isPressed());
  EXPECT_EQ(left.gameObject().GetComponent<engine::UIImage>()->stateTint, left.pressedColor);
  EXPECT_FLOAT_EQ(left.gameObject().GetComponent<engine::UIRect>()->visualScale, left.pressedScale);
  // The pointer moves with the button still held; the pressed look changes when the next frame
  // runs the pointer pass.
  engine::Input::FeedPointerMove(Screen(Vec2(800, 960)));
  engine.Frame(ui_test::kDt);
  EXPECT_FALSE(left.isPressed()) << "the pressed look ends while the pointer is off it";
  Up(Vec2(800, 960));
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0) << "the press did not begin on b";
  EXPECT_FLOAT_EQ(left.gameObject().GetComponent<engine::UIRect>()->visualScale, 1.f);

  // Released at its very edge: the pressed button's shrink does not lose the click.
  Down(Vec2(202, 960));
  // The button's left edge is at 200. A shrink to 0.95, for example, would draw that edge at 205,
  // past the pointer, so the hit test must use the unshrunk rectangle.
  Up(Vec2(202, 960));
  EXPECT_EQ(a, 1);

  // A tap fed within one frame (automation) clicks too.
  engine::Input::FeedPointerDown(Screen(Vec2(800, 960)));
  engine::Input::FeedPointerUp(Screen(Vec2(800, 960)));
  engine.Frame(ui_test::kDt);
  EXPECT_EQ(b, 1);
}

TEST_F(UIEventSystemTest, AClosedPanelScaledToNothingTakesNoPress) {
  int clicks = 0;
  auto& shop = Image("shop", Vec2(540, 960), Vec2(800, 800));
  Button("buy", Vec2(400, 400), Vec2(200, 200), &clicks, &shop.gameObject());
  // The zero scale also applies to the button inside, so neither the panel nor its child has any
  // area to hit.
  shop.transform().SetLocalScale(engine::Vec3(0.f));
  Tap(Vec2(540, 960));
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(events().PointerDownConsumedByUI());
  shop.transform().SetLocalScale(engine::Vec3(1.f));
  Tap(Vec2(540, 960));  // the row's centre: (140 + 400, 560 + 400)
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIEventSystemTest, TextsLeaveThePressToWhatIsBelow) {
  int clicks = 0;
  auto& b = Button("button", Vec2(540, 960), Vec2(300, 120), &clicks);
  auto& label = Rect("label", Vec2(0), Vec2(0), &b.gameObject());
  // The label fills the button and, as its child, is drawn over it, so the tap point lies on the
  // text first.
  label.SetStretch();
  label.gameObject().AddComponent<engine::UIText>().text = "Play";
  Tap(Vec2(540, 960));
  EXPECT_EQ(clicks, 1);
  auto& floating = Rect("level", Vec2(540, 1500), Vec2(400, 100));
  floating.gameObject().AddComponent<engine::UIText>().text = "Level: 3";
  Down(Vec2(540, 1500));
  EXPECT_FALSE(events().PointerDownConsumedByUI());
  Up(Vec2(540, 1500));
}

// The game's touch code reads the UI result in its Update of the same frame.
struct PlayFieldProbe : engine::Component {
  int pressesSeen = 0, pressesOnUI = 0;
  void Update() override {
    // Counts presses rather than frames; without this return, frames without a new press would be
    // counted too.
    if (!engine::Input::PointerDown()) return;
    ++pressesSeen;
    if (engine::UIEventSystem::Current().PointerDownConsumedByUI()) ++pressesOnUI;
  }
};

TEST_F(UIEventSystemTest, GameUpdatesSeeThisFramesResultAndClickHandlersRunFirst) {
  auto& probe = engine::CreateGameObject("touch")->AddComponent<PlayFieldProbe>();
  int clicks = 0;
  Button("b", Vec2(540, 960), Vec2(200, 200), &clicks);
  // Without this frame the probe might not yet be receiving updates when the first press arrives.
  engine.Frame(ui_test::kDt);  // the probe starts
  Down(Vec2(540, 960));
  Up(Vec2(540, 960));
  Down(Vec2(100, 100));
  Up(Vec2(100, 100));
  EXPECT_EQ(probe.pressesSeen, 2);
  // Two presses are seen, but only the one on the button is marked as taken. The mark must be set
  // before Update runs, and the second press must not inherit it.
  EXPECT_EQ(probe.pressesOnUI, 1);
  EXPECT_EQ(clicks, 1);
}

// A screen wired in its template: the clone's button calls the clone's screen.
struct PlayView : engine::Component {
  int clicks = 0;
  void OnClickPlayButton() { ++clicks; }
};

TEST_F(UIEventSystemTest, HandlersBoundToComponentsFollowTheClone) {
  auto* tmpl = engine::CreateTemplate("view");
  auto& screen = tmpl->AddComponent<PlayView>();
  auto* buttonObject = engine::CreateGameObject("play", &tmpl->transform());
  auto& rect = buttonObject->AddComponent<engine::UIRect>();
  rect.sizeDelta = Vec2(200, 200);
  buttonObject->AddComponent<engine::UIImage>();
  auto& button = buttonObject->AddComponent<engine::UIButton>();
  // Bound as a component and a member function, so that cloning can point the listener at the
  // clone's own component. A lambda would hide the captured pointer from it.
  button.onClick.AddListener(&screen, &PlayView::OnClickPlayButton);

  auto* copy = engine::Instantiate(screen, &canvasObject->transform());
  // The copy of a template starts inactive and takes no taps until it is activated.
  copy->gameObject().SetActive(true);
  Tap(Vec2(540, 960));
  EXPECT_EQ(copy->clicks, 1);
  // The template's screen stays at zero: the listener was moved to the copy and not shared with
  // it.
  EXPECT_EQ(screen.clicks, 0);

  // A handler whose component is gone is skipped.
  engine::DestroyImmediate(&copy->gameObject());
  button.onClick.Invoke();
  EXPECT_EQ(screen.clicks, 1);
}

}  // namespace
