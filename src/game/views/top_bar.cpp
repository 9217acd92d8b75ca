/*
 * Builds the parts of the top bar that several screens share. TopBar makes the panel first, then
 * LevelLabel and CoinPanel add their elements as its children, so whatever slides the bar moves
 * them too.
 */
#include "game/views/top_bar.h"

#include "engine/game_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/views/view_style.h"

namespace Brisvane::ViewStyle {

using engine::Vec2;

engine::UIRect& TopBar(engine::GameObject& root, float y, float height, bool takesPresses) {
  auto& bar = Rect(root, "topPanelTrans", Vec2(0.5f, 1.f), Vec2(0.f, y), Vec2(0.f, height),
                   Vec2(0.5f, 1.f));
  // Across the whole width, whatever the screen's shape.
  bar.anchorMin = Vec2(0.f, 1.f);
  // With the anchors at the left and right edges, the width is counted from the parent's, so the
  // zero width given above means the full width.
  bar.anchorMax = Vec2(1.f, 1.f);
  Picture(bar, "", kPanel, takesPresses);
  return bar;
}

engine::UIText& LevelLabel(engine::UIRect& bar) {
  return Label(bar.gameObject(), "currentLevelText", "Level: 1", 70.f, Vec2(0.f, 0.5f),
               Vec2(260.f, -10.f), Vec2(480.f, 120.f));
}

engine::UIText& CoinPanel(engine::UIRect& bar) {
  auto& coins =
      Rect(bar.gameObject(), "CoinPanel", Vec2(1.f, 0.5f), Vec2(-200.f, -10.f), Vec2(330.f, 110.f));
  Picture(coins, "@flat:40", engine::Color(0.f, 0.f, 0.f, 0.3f));
  Label(coins.gameObject(), "Icon", kIconCoin, 56.f, Vec2(0.f, 0.5f), Vec2(60.f, 0.f),
        Vec2(80.f, 100.f), kGold);
  // Returns the number and not the panel, since the number is what the caller has to update.
  return Label(coins.gameObject(), "totalCoinsText", "0", 60.f, Vec2(0.f, 0.5f), Vec2(200.f, 0.f),
               Vec2(220.f, 100.f));
}

}  // namespace Brisvane::ViewStyle
