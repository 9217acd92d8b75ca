// The first level's drag hint: the hand shows beside the tutorial panel and through the
// first level's play, drags between the leftmost equal pair, steps aside while the player
// holds a letter, and goes for good once the player merges. Later levels never show it.
#include "game/session/tutorial_hand_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/support/session_fixture.h"
#include "game/views/ingame_view_controller.h"

namespace {

using Brisvane::IngameState;
using Brisvane::TutorialHandController;
using session_test::SessionFixture;

class TutorialHandTest : public SessionFixture {
 protected:
  // A level table of four letters on the board, targets far off; level `level` stored.
  void SetUpLevel(int level) {
    settings.SetInt("ORVELLA_SAVED_LEVEL", level);
    UseLevels("[" + SimpleLevelJson(R"(, "minInitialLetterAmount": 4,
        "maxInitialLetterAmount": 5, "minTargetMovementSpeed": 1, "maxTargetMovementSpeed": 1)") +
              "]");
    Run(0.7f);  // set-up, and the letters scaled up
  }
  static TutorialHandController* Hand() { return TutorialHandController::Instance(); }
  // The hand's lowest and highest x over one cycle, and whether it showed all along (it
  // shrinks away between two drags, but stays on).
  struct Sweep {
    float lowestX = 1e9f, highestX = -1e9f;
    bool shownThroughout = true, shownAtAll = false;
  };
  Sweep OneCycle() {
    Sweep s;
    for (float t = 0.f; t < TutorialHandController::kCycleTime; t += session_test::kDt) {
      Frame();
      const bool shown = Hand()->IsShown();
      s.shownThroughout = s.shownThroughout && shown;
      s.shownAtAll = s.shownAtAll || shown;
      if (!shown) continue;
      const float x = Hand()->handModelTrans->transform().position().x;
      s.lowestX = std::min(s.lowestX, x);
      s.highestX = std::max(s.highestX, x);
    }
    return s;
  }
  // The x of the leftmost tile and of the tile next to it.
  float LeftmostTileX() const {
    float x = 1e9f;
    for (int i = 0; i < 4; ++i) x = std::min(x, TilePos(i).x);
    return x;
  }
};

TEST_F(TutorialHandTest, ShowsOnAFirstStartDragsTheLeftmostPairAndGoesAfterTheFirstMerge) {
  SetUpLevel(1);
  ASSERT_NE(Hand(), nullptr);
  ASSERT_EQ(session->IngameState(), IngameState::Ingame_GameOver) << "held by the tutorial";
  ASSERT_TRUE(IngameView()->tutorialPanelTrans->gameObject().activeSelf());

  // The panel leaves the board clear: no letter lies under its shade, card or button.
  const engine::UIRect& panel = *IngameView()->tutorialPanelTrans;
  const engine::UICanvas* canvas = panel.canvas();
  ASSERT_NE(canvas, nullptr);
  for (const char* part : {"Shade", "Card", "CloseTutorialButton"}) {
    const engine::GameObject* child = panel.gameObject().FindChild(part);
    ASSERT_NE(child, nullptr) << part;
    const auto* rect = child->GetComponent<engine::UIRect>();
    for (const auto& l : session->ListActiveLetter()) {
      const engine::Vec2 p = canvas->ScreenToCanvas(ScreenOf(CentreOf(*l)));
      EXPECT_FALSE(rect->ContainsCanvasPoint(p))
          << part << " covers the letter at x " << l->originalPos.x;
    }
  }

  // Beside the panel, before play: from the leftmost letter to its twin 2 units right.
  const float left = LeftmostTileX();
  Sweep s = OneCycle();
  EXPECT_TRUE(s.shownThroughout);
  EXPECT_NEAR(s.lowestX, left, 0.05f);
  EXPECT_NEAR(s.highestX, left + 2.f, 0.05f);

  IngameView()->OnClickCloseTutorialButton();
  Run(0.3f);
  ASSERT_EQ(session->IngameState(), IngameState::Ingame_Playing);
  EXPECT_TRUE(OneCycle().shownAtAll) << "and on through play until a merge";

  // A letter held by the player: the hand steps aside.
  const engine::Vec3 from{left, 0.f, 0.f}, to{left + 2.f, 0.f, 0.f};
  Brisvane::LetterController* held = nullptr;
  for (const auto& l : session->ListActiveLetter())
    if (l->originalPos.x == left) held = l.Get();
  ASSERT_NE(held, nullptr);
  PressAt(CentreOf(*held));
  DragTo(from + engine::Vec3(0.5f, 0.f, 0.f));
  EXPECT_FALSE(Hand()->IsShown());

  // The merge: the hand goes and stays gone.
  for (int i = 1; i <= 4; ++i) DragTo(from + (to - from) * (float(i) / 4.f));
  ReleaseAt(to);
  Run(0.5f);
  ASSERT_EQ(session->MergeCount(), 1);
  EXPECT_FALSE(OneCycle().shownAtAll);
  EXPECT_FALSE(OneCycle().shownAtAll);
}

TEST_F(TutorialHandTest, NeverShowsOnALaterLevel) {
  TutorialSeen();
  SetUpLevel(2);
  ASSERT_EQ(session->IngameState(), IngameState::Ingame_Playing);
  EXPECT_FALSE(OneCycle().shownAtAll);
}

}  // namespace
