// The end-of-level screen: a top bar with the level and the coins, a turning sunburst
// behind the title, the coin block with its claim and double buttons, the big play button,
// and round home, character and share buttons in the bottom bar.
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/views/end_game_view_controller.h"
#include "game/views/top_bar.h"
#include "game/views/view_style.h"
#include "game/views/view_templates.h"

namespace Brisvane {

namespace {

using namespace ViewStyle;
using engine::Vec2;

// Rays of light: wedges of a disc, every other twelfth of it.
void BuildSunburst(engine::UIRect& sunburst) {
  // Each ray is a full-size picture of which only a thin wedge is drawn, turned to its own angle.
  // As they are children of the sunburst, the controller turns them all by rotating that one rect.
  constexpr int kRays = 12;
  for (int i = 0; i < kRays; ++i) {
    auto& ray = Fill(sunburst.gameObject(), "Ray");
    engine::UIImage& wedge = Picture(ray, "", engine::Color(1.f, 0.92f, 0.55f, 0.16f));
    wedge.type = engine::UIImage::Type::Filled;
    wedge.fillMethod = engine::UIImage::FillMethod::Radial360;
    // Half of a ray's share: 0.5 / 12 is 1/24 of the circle, or 15 degrees. The rays are set 360 /
    // 12 = 30 degrees apart, so light and gap are equally wide, and a different ray count keeps
    // that balance.
    wedge.SetFillAmount(0.5f / float(kRays));
    ray.transform().SetLocalRotation(
        engine::QuatFromEuler(engine::Vec3(0.f, 0.f, 360.f * float(i) / float(kRays))));
  }
  // A disc looks the same at every angle, so it can turn along with the rays unnoticed.
  Picture(Rect(sunburst.gameObject(), "Core", Vec2(0.5f), Vec2(0.f), Vec2(520.f)), "@circle",
          engine::Color(1.f, 0.9f, 0.5f, 0.18f));
}

// Square, as one value sets both sides. The button is returned so that the caller can attach its
// own listener.
engine::UIButton& RoundButton(engine::GameObject& parent, const std::string& name, Vec2 pos,
                              const char* icon, const engine::Color& color) {
  auto& rect = Rect(parent, name, Vec2(0.5f), pos, Vec2(170.f));
  engine::UIButton& button = Button(rect, color);
  Label(rect, icon, 80.f);
  return button;
}

}  // namespace

// Builds both outcomes of the level in one tree, with the won and lost widgets lying on top of
// each other; they are all active until OnShow switches one set off. Widgets the controller shows,
// hides, moves or writes to are stored in its Refs, the others are only given listeners.
BaseViewController& BuildEndGameViewTemplate(engine::GameObject& root) {
  auto& view = root.AddComponent<EndGameViewController>();
  view.mainGroup = &root.AddComponent<engine::UIGroup>();
  Backdrop(root, "Shade", kShade);

  auto& sunburst = Rect(root, "sunbrustImageTrans", Vec2(0.5f), Vec2(0.f, 330.f), Vec2(1400.f));
  BuildSunburst(sunburst);
  view.sunbrustImageTrans = &sunburst;

  // Top bar.
  auto& top = TopBar(root, 250.f, 220.f);
  view.topPanelTrans = &top;
  view.currentLevelText = &LevelLabel(top);
  view.totalCoinsText = &CoinPanel(top);

  // Titles.
  auto& completed =
      Rect(root, "levelCompletedTextTrans", Vec2(0.5f), Vec2(0.f, 560.f), Vec2(1040.f, 300.f));
  // The title has a fixed text and is kept by its rect alone, because the controller only switches
  // it on and off.
  engine::UIText& completedText = Label(completed, "LEVEL\nCOMPLETE!", 130.f, kGold);
  completedText.wrap = true;
  completedText.outline = true;
  completedText.outlineColor = engine::Color(0.45f, 0.22f, 0.f, 1.f);
  completedText.outlineWidth = 5.f;
  view.levelCompletedTextTrans = &completed;
  // Same place and size as the completed title, so only one of the two may be active.
  auto& failed =
      Rect(root, "levelFailedTextTrans", Vec2(0.5f), Vec2(0.f, 560.f), Vec2(1040.f, 300.f));
  engine::UIText& failedText =
      Label(failed, "LEVEL\nFAILED", 130.f, engine::Color(1.f, 0.5f, 0.5f, 1.f));
  failedText.wrap = true;
  failedText.outline = true;
  failedText.outlineColor = engine::Color(0.4f, 0.05f, 0.08f, 1.f);
  failedText.outlineWidth = 5.f;
  view.levelFailedTextTrans = &failed;

  // Coins of the level.
  auto& block = Rect(root, "collectedCoinsGroup", Vec2(0.5f), Vec2(0.f, 130.f), Vec2(860.f, 480.f));
  // A group of its own lets the block fade in separately from the rest of the screen, and
  // switching its object off hides the amount and both buttons together.
  view.collectedCoinsGroup = &block.gameObject().AddComponent<engine::UIGroup>();
  Picture(block, "@flat:48", kPanel);
  Label(block.gameObject(), "Caption", "COINS EARNED", 48.f, Vec2(0.5f, 1.f), Vec2(0.f, -60.f),
        Vec2(800.f, 70.f), engine::Color(1.f, 1.f, 1.f, 0.75f));
  Label(block.gameObject(), "Icon", kIconCoin, 110.f, Vec2(0.5f, 1.f), Vec2(-70.f, -160.f),
        Vec2(140.f, 140.f), kGold);
  engine::UIText& collected = Label(block.gameObject(), "collectedCoinsText", "0", 120.f,
                                    Vec2(0.5f, 1.f), Vec2(200.f, -160.f), Vec2(360.f, 150.f));
  // The number grows to the right while the coins roll in, and so stays clear of the icon.
  collected.alignment = engine::HorizontalAlignment::Left;
  view.collectedCoinsText = &collected;
  // This x is for the pair of buttons: at -200 and 200 and 360 wide they stand 40 apart. OnShow
  // moves the claim button to 0 when there is no video to offer.
  auto& claim = Rect(block.gameObject(), "ClaimButton", Vec2(0.5f, 0.f), Vec2(-200.f, 110.f),
                     Vec2(360.f, 150.f));
  engine::UIButton& claimButton = Button(claim, kGreen);
  claimButton.onClick.AddListener(&view, &EndGameViewController::OnClickClaimButton);
  // Kept as a button, unlike the double button below, because the controller locks it while a
  // doubling runs.
  view.claimButton = &claimButton;
  Label(claim, "CLAIM", 66.f).outline = true;
  auto& doubleCoins = Rect(block.gameObject(), "DoubleCoinButton", Vec2(0.5f, 0.f),
                           Vec2(200.f, 110.f), Vec2(360.f, 150.f));
  Button(doubleCoins, kBlue)
      .onClick.AddListener(&view, &EndGameViewController::OnClickDoubleCoinButton);
  Label(doubleCoins, std::string(kIconVideo) + "  x2", 66.f).outline = true;
  // Only the rect is needed: the button is shown or hidden, never locked.
  view.doubleCoinButtonTrans = &doubleCoins;

  // Play on.
  auto& next = Rect(root, "PlayButton", Vec2(0.5f), Vec2(0.f, -300.f), Vec2(640.f, 200.f));
  // The next and replay buttons share their place, object name and handler and differ only in the
  // label. The name cannot tell them apart, so the controller relies on the two Refs.
  Button(next, kOrange).onClick.AddListener(&view, &EndGameViewController::OnClickPlayButton);
  Label(next, std::string("NEXT  ") + kIconPlay, 92.f).outline = true;
  view.nextLevelButtonTrans = &next;
  auto& replay = Rect(root, "PlayButton", Vec2(0.5f), Vec2(0.f, -300.f), Vec2(640.f, 200.f));
  Button(replay, kOrange).onClick.AddListener(&view, &EndGameViewController::OnClickPlayButton);
  Label(replay, std::string(kIconReplay) + "  REPLAY", 92.f).outline = true;
  view.replayLevelButtonTrans = &replay;

  // Bottom bar.
  auto& bottom = Rect(root, "bottomPanelTrans", Vec2(0.5f, 0.f), Vec2(0.f, -300.f),
                      Vec2(1080.f, 280.f), Vec2(0.5f, 0.f));
  // The bar is 280 high and starts at -300, so it waits 20 below the bottom edge until OnShow
  // slides it up to 0.
  view.bottomPanelTrans = &bottom;
  // The three round buttons stand 260 apart and are 170 wide, which leaves 90 between neighbours.
  // Their state does not change, so no Refs are kept.
  RoundButton(bottom.gameObject(), "HomeButton", Vec2(-260.f, 0.f), kIconHome, kPurple)
      .onClick.AddListener(&view, &EndGameViewController::OnClickHomeButton);
  RoundButton(bottom.gameObject(), "CharacterButton", Vec2(0.f, 0.f), kIconUser, kPurple)
      .onClick.AddListener(&view, &EndGameViewController::OnClickCharacterButton);
  RoundButton(bottom.gameObject(), "ShareButton", Vec2(260.f, 0.f), kIconShare, kBlue)
      .onClick.AddListener(&view, &EndGameViewController::OnClickShareButton);
  return view;
}

}  // namespace Brisvane
