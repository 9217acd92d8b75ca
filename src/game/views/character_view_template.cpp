// The character screen: a top bar with the title and the coins, a figures card on the left
// (damage, range, bullet speed and rate against the strongest letter), and in the bottom
// bar the unlock button with the price or the select button, beside a round close button.
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/views/character_view_controller.h"
#include "game/views/top_bar.h"
#include "game/views/view_style.h"
#include "game/views/view_templates.h"

namespace Brisvane {

using namespace ViewStyle;
using engine::Vec2;

// Builds the widget tree under root and wires it up: the controller goes on root itself, and the
// widgets it works with are stored in its Refs. The figures and the price get placeholder texts
// here, so the controller has to fill them in. The result refers to the component on root, not to
// a separate object.
BaseViewController& BuildCharacterViewTemplate(engine::GameObject& root) {
  auto& view = root.AddComponent<CharacterViewController>();
  view.canvasGroup = &root.AddComponent<engine::UIGroup>();

  auto& top = TopBar(root, 150.f, 200.f, /*takesPresses=*/true);
  view.topPanelTrans = &top;
  Label(top.gameObject(), "Title", "CHARACTERS", 70.f, Vec2(0.f, 0.5f), Vec2(280.f, -10.f),
        Vec2(520.f, 120.f), kGold)
      .outline = true;
  view.totalCoinsText = &CoinPanel(top);

  // The figures, one row each: icon, caption, value.
  auto& left = Rect(root, "leftPanelTrans", Vec2(0.f, 1.f), Vec2(-150.f, -240.f),
                    Vec2(600.f, 420.f), Vec2(0.f, 1.f));
  Picture(left, "@flat:40", kPanel, true);
  view.leftPanelTrans = &left;
  // A table, so that one loop builds all the rows. The last member is a pointer to a field of the
  // controller and says which Ref receives the row's value text; a new figure needs a Ref in the
  // controller and one line here.
  const struct {
    const char* name;
    const char* icon;
    const char* caption;
    const engine::Color& color;
    engine::Ref<engine::UIText> CharacterViewController::*field;
  } rows[] = {
      {"damageText", kIconBolt, "Damage", kGold, &CharacterViewController::damageText},
      {"distanceText", kIconFlag, "Range", kGreen, &CharacterViewController::distanceText},
      {"speedText", kIconRocket, "Speed", kBlue, &CharacterViewController::speedText},
      {"amountText", kIconBullets, "Rate", kOrange, &CharacterViewController::amountText},
  };
  // Offsets run down from the card's top edge: the rows sit at -60, -160, -260 and -360 in a card
  // 420 high, so a fifth at -460 would fall outside it.
  float y = -60.f;
  for (const auto& row : rows) {
    Label(left.gameObject(), std::string(row.name) + "Icon", row.icon, 50.f, Vec2(0.f, 1.f),
          Vec2(55.f, y), Vec2(70.f, 80.f), row.color);
    engine::UIText& caption = Label(left.gameObject(), std::string(row.name) + "Caption",
                                    row.caption, 40.f, Vec2(0.f, 1.f), Vec2(170.f, y),
                                    Vec2(150.f, 80.f), engine::Color(1.f, 1.f, 1.f, 0.7f));
    caption.alignment = engine::HorizontalAlignment::Left;
    // The dash stands until a figure is written. Right alignment keeps the ends of the values in
    // line whatever their length.
    engine::UIText& value = Label(left.gameObject(), row.name, "-", 42.f, Vec2(0.f, 1.f),
                                  Vec2(420.f, y), Vec2(340.f, 80.f));
    value.alignment = engine::HorizontalAlignment::Right;
    // Fills the Ref the row names; for the first row this is the same as view.damageText = &value.
    view.*row.field = &value;
    // Labels are 80 high, so a step of 100 leaves 20 between rows.
    y -= 100.f;
  }

  // The offset of -300 equals the bar's height, so it starts just below the bottom edge and has to
  // be moved up to be seen.
  auto& bottom = Rect(root, "bottomPanelTrans", Vec2(0.5f, 0.f), Vec2(0.f, -300.f),
                      Vec2(1080.f, 300.f), Vec2(0.5f, 0.f));
  view.bottomPanelTrans = &bottom;
  auto& unlock =
      Rect(bottom.gameObject(), "unlockButton", Vec2(0.5f), Vec2(80.f, 0.f), Vec2(620.f, 190.f));
  engine::UIButton& unlockButton = Button(unlock, kGreen);
  unlockButton.onClick.AddListener(&view, &CharacterViewController::OnClickUnlockButton);
  view.unlockButton = &unlockButton;
  Label(unlock.gameObject(), "Caption", std::string(kIconLock) + "  UNLOCK", 66.f, Vec2(0.5f),
        Vec2(-110.f, 0.f), Vec2(380.f, 150.f))
      .outline = true;
  Label(unlock.gameObject(), "PriceIcon", kIconCoin, 54.f, Vec2(0.5f), Vec2(120.f, 0.f),
        Vec2(70.f, 150.f), kGold);
  engine::UIText& price = Label(unlock.gameObject(), "charPriceText", "0", 66.f, Vec2(0.5f),
                                Vec2(230.f, 0.f), Vec2(170.f, 150.f));
  price.outline = true;
  view.charPriceText = &price;
  // Same place and size as the unlock button, and both are built active, so the controller must
  // hide one of them or they overlap.
  auto& select =
      Rect(bottom.gameObject(), "selectButton", Vec2(0.5f), Vec2(80.f, 0.f), Vec2(620.f, 190.f));
  engine::UIButton& selectButton = Button(select, kOrange);
  selectButton.onClick.AddListener(&view, &CharacterViewController::OnClickSelectButton);
  view.selectButton = &selectButton;
  Label(select, std::string(kIconCheck) + "  SELECT", 80.f).outline = true;

  auto& close =
      Rect(bottom.gameObject(), "CloseButton", Vec2(0.5f), Vec2(-370.f, 0.f), Vec2(170.f));
  // No Ref is kept for this button, since its listener is all the controller needs from it.
  Button(close, kPurple).onClick.AddListener(&view, &CharacterViewController::OnClickCloseButton);
  Label(close, kIconHome, 80.f);
  return view;
}

}  // namespace Brisvane
