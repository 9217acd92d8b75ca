// The shared screen animations (slide, scale, fade) and the loading screen's figures.
#include "game/views/base_view_controller.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/views/loading_view_controller.h"
#include "game/views/view_factory.h"
#include "game/views/view_manager.h"
#include "support/test_world.h"

namespace {

using engine::Vec2;

using test_support::kFrameSeconds;

// Drives the shared slide, scale and fade calls of a base view on bare engine objects, then checks
// the loading screen through the view manager. The view and its group sit on one object and the
// panel rect on its child, so hiding the view's object covers the panel too. A test makes one
// call, reads the step taken inside that call, then runs a little past the animation's length and
// reads the end value.
class BaseViewTest : public ::testing::Test {
 protected:
  BaseViewTest() {
    world_.Frame();  // a frame time for the steps taken inside the calls
    engine::GameObject* go = engine::CreateGameObject("View");
    view = &go->AddComponent<Brisvane::BaseViewController>();
    rect = &engine::CreateGameObject("Panel", &go->transform())->AddComponent<engine::UIRect>();
    group = &go->AddComponent<engine::UIGroup>();
  }
  // The frames nearest to `seconds`.
  void Run(float seconds) {
    // Adding a half before the cut rounds to the nearest count: 0.55 s gives 33 frames, three more
    // than the 30 a 0.5 s animation needs.
    for (int i = 0; i < int(seconds / kFrameSeconds + 0.5f); ++i) world_.Frame();
  }

  test_support::TestWorld world_;
  Brisvane::BaseViewController* view = nullptr;
  engine::UIRect* rect = nullptr;
  engine::UIGroup* group = nullptr;
};

TEST_F(BaseViewTest, ASlideEndsAtOnceOnlyWhenTheRoundedPositionIsTheEnd) {
  struct Case {
    Vec2 at, end;
    bool inPlace;
  } cases[] = {
      {{10.4f, -0.4f}, {10.f, 0.f}, true},  // rounds onto the end
      {{10.6f, 0.f}, {10.f, 0.f}, false},   // rounds to 11
      {{10.5f, 0.f}, {10.f, 0.f}, true},    // a half rounds to the even 10
      {{11.5f, 0.f}, {11.f, 0.f}, false},   // and 11.5 to 12
      {{10.5f, 0.f}, {10.5f, 0.f}, false},  // a fractional end never counts as in place
  };
  for (const Case& c : cases) {
    rect->anchoredPosition = c.at;
    view->MoveRect(rect, Vec2(-500.f, 0.f), c.end, 0.5f);
    if (c.inPlace) {
      // Compared exactly: a panel taken as in place stays at 10.4 and is not pulled onto 10.
      EXPECT_EQ(rect->anchoredPosition, c.at) << c.at.x;
    } else {
      // The cases begin at x = 10.4 or more, so a negative x can only come from the jump to -500.
      EXPECT_LT(rect->anchoredPosition.x, 0.f) << c.at.x << ": jumped to the start, one step on";
    }
    Run(0.55f);
    EXPECT_EQ(rect->anchoredPosition, c.inPlace ? c.at : c.end) << c.at.x;
  }
}

TEST_F(BaseViewTest, AScaleAlwaysStartsFromItsStartAndLandsOnItsEnd) {
  // The panel already has its end size, which for a slide would mean no motion; a scale restarts
  // from 0 all the same.
  rect->transform().SetLocalScale(engine::Vec3(1.f));
  view->ScaleRect(rect, Vec2(0.f), Vec2(1.f), 0.5f);
  const engine::Vec3 first = rect->transform().localScale();
  EXPECT_GT(first.x, 0.f);
  EXPECT_LT(first.x, 0.2f) << "jumped back to 0 and took one eased step";
  EXPECT_EQ(first.z, 0.f);
  Run(0.55f);
  // The 2D scale leaves z at 0, so the end is (1, 1, 0) and not the (1, 1, 1) set before.
  EXPECT_EQ(rect->transform().localScale(), engine::Vec3(1.f, 1.f, 0.f));
}

TEST_F(BaseViewTest, AFadeInWithNoDelayStillWaitsOneFrame) {
  group->alpha = 0.7f;
  view->FadeInGroup(group, 0.5f, 0.f);
  // The old alpha is still there after the call; the drop to 0 and the first step come with the
  // next frame.
  EXPECT_EQ(group->alpha, 0.7f);
  world_.Frame();
  EXPECT_GT(group->alpha, 0.f);
  EXPECT_LT(group->alpha, 0.2f);
  Run(0.55f);
  EXPECT_EQ(group->alpha, 1.f);

  view->FadeOutGroup(group, 0.25f);
  // Unlike the fade in, a fade out takes its first step inside the call.
  EXPECT_LT(group->alpha, 1.f);
  Run(0.3f);
  EXPECT_EQ(group->alpha, 0.f);
}

TEST_F(BaseViewTest, AnimationsStopWithTheirScreen) {
  rect->anchoredPosition = Vec2(0.f);
  view->MoveRect(rect, Vec2(0.f), Vec2(100.f, 0.f), 1.f);
  Run(0.25f);
  view->gameObject().SetActive(false);
  const Vec2 stopped = rect->anchoredPosition;
  // One more second would have covered the 0.75 s left of the slide, had it kept running.
  Run(1.f);
  EXPECT_EQ(rect->anchoredPosition, stopped);
  EXPECT_LT(stopped.x, 100.f);
}

TEST(LoadingViewTest, TheBarAndThePercentageFollowTheProgress) {
  const test_support::TestWorld world;
  Brisvane::ViewManager* manager = Brisvane::CreateViewManagerObject();
  Brisvane::LoadingViewController* loading = manager->LoadingViewController();
  ASSERT_NE(loading, nullptr);
  manager->OnShowView(Brisvane::ViewType::LOADING_VIEW);
  EXPECT_EQ(loading->LoadingAmount(), 0.f);
  const struct {
    float amount;
    // At most two decimals are shown and trailing zeros are dropped. 0.02, 0.96 and 1/3 have no
    // exact float value, so the text depends on rounding.
    const char* text;
  } cases[] = {{0.02f, "2%"}, {0.96f, "96%"}, {1.f / 3.f, "33.33%"}, {0.5f, "50%"}};
  for (const auto& c : cases) {
    loading->SetLoadingAmount(c.amount);
    EXPECT_EQ(loading->loadingPercentText->text, c.text);
    EXPECT_FLOAT_EQ(loading->LoadingAmount(), c.amount);
  }
  manager->OnShowView(Brisvane::ViewType::INGAME_VIEW);
  // Showing another view both hides the loading screen and puts its amount back to 0.
  EXPECT_EQ(loading->LoadingAmount(), 0.f);
  EXPECT_FALSE(loading->gameObject().activeSelf());
}

}  // namespace
