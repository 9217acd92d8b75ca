#pragma once
// The bar across the top of the full screens (home, end of level, characters): a panel
// with the level or a title on the left and the wallet on the right.
#include "engine/math.h"

namespace engine {
class GameObject;
class UIRect;
class UIText;
}  // namespace engine

namespace Brisvane::ViewStyle {

// "topPanelTrans", across the whole width and `height` tall, hung by its top edge `y` above the top of
// `root` (it slides down into view). A bar that `takesPresses` keeps presses from the
// scene behind it.
engine::UIRect& TopBar(engine::GameObject& root, float y, float height, bool takesPresses = false);
// "currentLevelText" on the left of the bar.
engine::UIText& LevelLabel(engine::UIRect& bar);
// "CoinPanel" on the right of the bar: the coin icon and "totalCoinsText", which it
// returns.
engine::UIText& CoinPanel(engine::UIRect& bar);

}  // namespace Brisvane::ViewStyle
