// The in-game screen: the left column (level, waves or bosses) and the right column
// (coins, cannon shop, bomb button with its badges) at the top corners, clear of the
// platform's middle; the cannon shop as a card in the middle with one row per cannon; the
// tutorial over everything on the first level.
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_layout_group.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/views/canon_item_controller.h"
#include "game/views/ingame_view_controller.h"
#include "game/views/view_style.h"
#include "game/views/view_templates.h"

namespace Brisvane {

namespace {

using namespace ViewStyle;
using engine::Vec2;

// Anchors and pivots are fractions of a rectangle with y pointing up, so (0, 1) is the top left
// corner, and an offset that leads down from a top anchor is negative.
const Vec2 kTopLeft(0.f, 1.f), kTopRight(1.f, 1.f), kCentre(0.5f), kLeftMid(0.f, 0.5f),
    kRightMid(1.f, 0.5f);

// A dark pill holding an icon and a value.
engine::UIText& Pill(engine::GameObject& parent, const std::string& name, Vec2 pos, Vec2 size,
                     const char* icon, const engine::Color& iconColor, const std::string& text,
                     const std::string& textName, float textSize) {
  // Anchor and pivot are both the top left corner, so pos is the shift of the pill's own top left
  // corner from that of its parent, whatever the pill's size.
  auto& pill = Rect(parent, name, kTopLeft, pos, size, Vec2(0.f, 1.f));
  Picture(pill, "@flat:40", kPanel);
  Label(pill.gameObject(), "Icon", icon, textSize, kLeftMid, Vec2(60.f, 0.f), Vec2(90.f, size.y),
        iconColor);
  // The value takes the room right of the icon: a 430 wide pill gives it x 255 and width 330, the
  // 290 wide coin pill x 185 and width 190. Only this label is returned, so a caller that needs
  // the pill's own rect has to look it up by name.
  return Label(pill.gameObject(), textName, text, textSize, kLeftMid,
               Vec2(size.x * 0.5f + 40.f, 0.f), Vec2(size.x - 100.f, size.y));
}

// The row's template lives, inactive, inside the screen: it lasts as long as the screen,
// which outlives every scene.
CanonItemController& BuildCanonRowTemplate(engine::GameObject& root) {
  // The parent is the screen's root and not contentTrans, so the template is no child of the
  // layout group that holds the rows.
  engine::GameObject* row = engine::CreateGameObject("CanonItem", &root.transform());
  // Switched off before its parts are added, so the template never shows up as a row of its own.
  row->SetActive(false);
  auto& rect = row->AddComponent<engine::UIRect>();
  // The width equals that of contentTrans, 900, so a row fills the shop's list from side to side.
  rect.sizeDelta = Vec2(900.f, 230.f);
  auto& item = row->AddComponent<CanonItemController>();
  Picture(rect, "@flat:36", engine::Color(1.f, 1.f, 1.f, 0.1f));

  auto& iconBack = Rect(*row, "IconBack", kLeftMid, Vec2(120.f, 0.f), Vec2(190.f, 190.f));
  Picture(iconBack, "@flat:30", engine::Color(1.f, 1.f, 1.f, 0.16f));
  auto& icon = Fill(iconBack.gameObject(), "canonIcon", 8.f);
  engine::UIImage& iconImage = Picture(icon, "", kInk);
  // Cannon pictures of any shape fit the square without being stretched.
  iconImage.preserveAspect = true;
  item.canonIcon = &iconImage;

  const float figuresX = 245.f;
  // Each entry pairs a figure's look with the controller field that receives its label, through a
  // pointer to member. The y values 62, 0 and -62 spread the three lines evenly about the row's
  // middle. A further figure needs an entry here and a text field of the same type in
  // CanonItemController.
  const struct {
    const char* name;
    const char* icon;
    engine::Color color;
    float y;
    engine::Ref<engine::UIText> CanonItemController::*field;
  } figures[] = {
      {"damageText", kIconBolt, kGold, 62.f, &CanonItemController::damageText},
      {"bulletText", kIconBullets, kOrange, 0.f, &CanonItemController::bulletText},
      {"speedText", kIconRocket, engine::Color(0.5f, 0.85f, 1.f, 1.f), -62.f,
       &CanonItemController::speedText},
  };
  for (const auto& f : figures) {
    Label(*row, std::string(f.name) + "Icon", f.icon, 44.f, kLeftMid, Vec2(figuresX + 25.f, f.y),
          Vec2(60.f, 60.f), f.color);
    engine::UIText& text =
        Label(*row, f.name, "0", 46.f, kLeftMid, Vec2(figuresX + 190.f, f.y), Vec2(260.f, 60.f));
    // Figures of different lengths start at the same x, so the three values line up under each
    // other.
    text.alignment = engine::HorizontalAlignment::Left;
    item.*(f.field) = &text;
  }

  auto& buy = Rect(*row, "purchaseButton", kRightMid, Vec2(-150.f, 0.f), Vec2(250.f, 130.f));
  engine::UIButton& button = Button(buy, kGreen);
  button.onClick.AddListener(&item, &CanonItemController::OnClickPurchaseButton);
  item.purchaseButton = &button;
  Label(buy.gameObject(), "CoinIcon", kIconCoin, 46.f, kLeftMid, Vec2(55.f, 4.f), Vec2(60.f, 60.f),
        kGold);
  item.priceText = &Label(buy.gameObject(), "priceText", "0", 54.f, kLeftMid, Vec2(150.f, 4.f),
                          Vec2(150.f, 80.f));
  return item;
}

}  // namespace

// Builds the whole screen below root in one pass and fills the controller's references on the way.
// Each reference is set right after its object is made, so a renamed or moved part has to keep its
// assignment here. The tutorial is added last, after both columns and the shop.
BaseViewController& BuildIngameViewTemplate(engine::GameObject& root) {
  // The controller comes first because the button listeners and the reference assignments below
  // need its address.
  auto& view = root.AddComponent<IngameViewController>();

  // Left column: level and the wave or boss counter.
  auto& left =
      Rect(root, "leftPanelTrans", kTopLeft, Vec2(10.f, -40.f), Vec2(430.f, 260.f), Vec2(0.f, 1.f));
  // The column's 260 units hold the 120 high level panel, a gap of 15 and a 110 high pill, 245 in
  // all.
  view.leftPanelTrans = &left;
  auto& levelPanel = Rect(left.gameObject(), "LevelPanel", kTopLeft, Vec2(0.f, 0.f),
                          Vec2(430.f, 120.f), Vec2(0.f, 1.f));
  Picture(levelPanel, "@flat:40", kPanel);
  view.levelText = &Label(levelPanel, "Level: 1", 60.f);
  // From here on the panel, not the label inside it, bears the name levelText, so a search for
  // LevelPanel no longer finds it.
  levelPanel.gameObject().SetName("levelText");

  view.wavesText = &Pill(left.gameObject(), "wavesPanelTrans", Vec2(0.f, -135.f),
                         Vec2(430.f, 110.f), kIconFlag, kOrange, "Waves: 0/0", "wavesText", 50.f);
  // Pill hands back only the value label, so the pill's rect is fetched by name. The string must
  // equal the one passed to Pill above, since the result is used at once.
  view.wavesPanelTrans =
      left.gameObject().FindChild("wavesPanelTrans")->GetComponent<engine::UIRect>();
  // The boss pill has the same place and size as the waves pill, so only one of them may be active
  // at a time. The waves pill starts on and this one is switched off below.
  view.bossText = &Pill(left.gameObject(), "bossPanelTrans", Vec2(0.f, -135.f), Vec2(430.f, 110.f),
                        kIconHeart, kRed, "0/0", "bossText", 54.f);
  view.bossPanelTrans =
      left.gameObject().FindChild("bossPanelTrans")->GetComponent<engine::UIRect>();
  view.bossPanelTrans->gameObject().SetActive(false);

  // Right column: coins, the shop, the bomb button.
  auto& right = Rect(root, "rightPanelTrans", kTopRight, Vec2(-10.f, -40.f), Vec2(290.f, 700.f),
                     Vec2(1.f, 1.f));
  view.rightPanelTrans = &right;
  // The column is stacked by hand with gaps of 25: coins from 0 to 110, the shop button from 135
  // to 345, the bomb button from 370 to 600. A change to one height means moving the parts below
  // it.
  view.totalCoinText = &Pill(right.gameObject(), "CoinPanel", Vec2(0.f, 0.f), Vec2(290.f, 110.f),
                             kIconCoin, kGold, "0", "totalCoinText", 54.f);
  view.coinPanelTrans = right.gameObject().FindChild("CoinPanel")->GetComponent<engine::UIRect>();

  auto& shop = Rect(right.gameObject(), "CanonButton", kTopRight, Vec2(0.f, -135.f),
                    Vec2(230.f, 210.f), Vec2(1.f, 1.f));
  Button(shop, kPurple).onClick.AddListener(&view, &IngameViewController::OnClickCanonButton);
  Label(shop.gameObject(), "Icon", kIconCart, 86.f, Vec2(0.5f), Vec2(0.f, 28.f),
        Vec2(200.f, 110.f));
  Label(shop.gameObject(), "Caption", "SHOP", 42.f, Vec2(0.5f), Vec2(0.f, -60.f),
        Vec2(200.f, 60.f));

  auto& bomb = Rect(right.gameObject(), "bombButton", kTopRight, Vec2(0.f, -370.f),
                    Vec2(230.f, 230.f), Vec2(1.f, 1.f));
  engine::UIButton& bombButton = Button(bomb, kOrange);
  bombButton.onClick.AddListener(&view, &IngameViewController::OnClickBombButton);
  view.bombButton = &bombButton;
  Label(bomb.gameObject(), "Icon", kIconBomb, 100.f, Vec2(0.5f), Vec2(0.f, 30.f),
        Vec2(200.f, 120.f), kInkDark);
  view.bombAmountText = &Label(bomb.gameObject(), "bombAmountText", "3/3", 48.f, Vec2(0.5f),
                               Vec2(0.f, -62.f), Vec2(200.f, 64.f));

  // This badge and the wider advert badge below overlap at the button's top left corner, so they
  // are alternatives. The plus is left on here and the advert badge off.
  auto& addBomb =
      Rect(bomb.gameObject(), "addBombTrans", kTopLeft, Vec2(20.f, -20.f), Vec2(76.f, 76.f));
  Picture(addBomb, "@circle", kGreen);
  Label(addBomb, kIconPlus, 44.f);
  view.addBombTrans = &addBomb;

  auto& watchAd =
      Rect(bomb.gameObject(), "watchAdTrans", kTopLeft, Vec2(60.f, -20.f), Vec2(150.f, 76.f));
  Picture(watchAd, "@flat:40", kBlue);
  Label(watchAd.gameObject(), "Icon", kIconVideo, 38.f, kLeftMid, Vec2(38.f, 0.f),
        Vec2(60.f, 70.f));
  view.rewardAmountText = &Label(watchAd.gameObject(), "rewardAmountText", "+3", 40.f, kLeftMid,
                                 Vec2(100.f, 0.f), Vec2(80.f, 70.f));
  view.watchAdTrans = &watchAd;
  watchAd.gameObject().SetActive(false);

  // The cannon shop.
  auto& panel = Rect(root, "canonPanelTrans", kCentre, Vec2(0.f, 60.f), Vec2(980.f, 1180.f));
  Picture(panel, "@flat:48", kPanel, true);
  view.canonPanelTrans = &panel;
  // The x of 490 is half the card's width of 980, which centres the title although it is anchored
  // at the left.
  Label(panel.gameObject(), "Title", "CANNONS", 84.f, kTopLeft, Vec2(490.f, -90.f),
        Vec2(700.f, 120.f), kGold)
      .outline = true;
  auto& close = Rect(panel.gameObject(), "CloseButton", kTopRight, Vec2(-30.f, -30.f),
                     Vec2(120.f, 120.f), Vec2(1.f, 1.f));
  Button(close, kRed).onClick.AddListener(&view, &IngameViewController::OnClickCloseButton);
  Label(close, kIconClose, 64.f);
  // The list leaves 40 units free at the left, right and bottom of the card: 40 + 900 + 40 = 980
  // across and 180 + 960 + 40 = 1180 down.
  auto& content = Rect(panel.gameObject(), "contentTrans", kTopLeft, Vec2(40.f, -180.f),
                       Vec2(900.f, 960.f), Vec2(0.f, 1.f));
  auto& layout = content.gameObject().AddComponent<engine::UILayoutGroup>();
  layout.spacing = 24.f;
  view.contentTrans = &content;
  // The reference points at the inactive row under root, so that object has to stay alive as long
  // as rows are made from it.
  view.canonItemControllerPrefab = &BuildCanonRowTemplate(root);
  // The shop starts closed. The tutorial below is left active by this function.
  panel.gameObject().SetActive(false);

  // The tutorial: a card and its play button over the upper part of the screen, clear of
  // the board at the bottom, where the first level's hand shows how to drag.
  auto& tutorial = Fill(root, "tutorialPanelTrans");
  view.tutorialPanelTrans = &tutorial;
  // Used as both anchor and pivot, so the y offsets below measure down from the screen's top edge
  // to the top edge of each part.
  const Vec2 kTop(0.5f, 1.f);
  // Wider than any screen shape, so the shade reaches both sides.
  auto& shade =
      Rect(tutorial.gameObject(), "Shade", kTop, Vec2(0.f, 0.f), Vec2(4000.f, 1060.f), kTop);
  Picture(shade, "", kShade, true);
  // The card covers 150 to 790 from the top and the play button 830 to 1000, so both lie on the
  // shade, which ends at 1060. Making either taller means checking that bound again.
  auto& card =
      Rect(tutorial.gameObject(), "Card", kTop, Vec2(0.f, -150.f), Vec2(900.f, 640.f), kTop);
  Picture(card, "@flat:48", kPanel);
  Label(card.gameObject(), "Title", "HOW TO PLAY", 80.f, kCentre, Vec2(0.f, 220.f),
        Vec2(820.f, 120.f), kGold)
      .outline = true;
  engine::UIText& hint = Label(card.gameObject(), "Hint",
                               "Drag a letter onto an equal letter, as the hand shows, to merge "
                               "them into a stronger one.\n\nStop the numbers before they reach "
                               "your board!",
                               50.f, kCentre, Vec2(0.f, -60.f), Vec2(800.f, 420.f));
  hint.wrap = true;
  // A child of the tutorial panel and not of the card, so its offset counts from the screen's top
  // and does not follow the card.
  auto& play = Rect(tutorial.gameObject(), "CloseTutorialButton", kTop, Vec2(0.f, -830.f),
                    Vec2(540.f, 170.f), kTop);
  Button(play, kGreen)
      .onClick.AddListener(&view, &IngameViewController::OnClickCloseTutorialButton);
  engine::UIText& playText = Label(play, std::string(kIconPlay) + "  PLAY", 86.f);
  playText.outline = true;
  playText.outlineColor = engine::Color(0.1f, 0.35f, 0.12f, 1.f);
  return view;
}

}  // namespace Brisvane
