// The home screen: a top bar with the level and the coins, the title, the settings cog
// with its slide-out panel on the left, the big play button and a row of round buttons
// (characters, daily reward with its attention mark, leaderboard, share) in the bottom bar.
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/views/home_view_controller.h"
#include "game/views/top_bar.h"
#include "game/views/view_style.h"
#include "game/views/view_templates.h"

namespace Brisvane {

namespace {

using namespace ViewStyle;
using engine::Vec2;
using Handler = void (HomeViewController::*)();

// Builds the button as a square of the given size and hooks its press to a method of the view. The
// returned rect lets the caller keep a reference or hang more children on it.
engine::UIRect& RoundButton(engine::GameObject& parent, HomeViewController& view,
                            const std::string& name, Vec2 anchor, Vec2 pos, float size,
                            const char* icon, const engine::Color& color, Handler handler) {
  auto& rect = Rect(parent, name, anchor, pos, Vec2(size));
  Button(rect, color).onClick.AddListener(&view, handler);
  // The icon scales with the button: a size of 170 gives a font size of 78.2, and 130 gives 59.8.
  Label(rect, icon, size * 0.46f);
  return rect;
}

// A round button with a caption under it.
engine::UIRect& CaptionedButton(engine::GameObject& parent, HomeViewController& view,
                                const std::string& name, float x, const char* icon,
                                const std::string& caption, const engine::Color& color,
                                Handler handler) {
  engine::UIRect& rect =
      RoundButton(parent, view, name, Vec2(0.5f, 0.f), Vec2(x, 150.f), 170.f, icon, color, handler);
  // The caption is a sibling of the button, not its child, so hiding or scaling the returned rect
  // leaves the caption as it is. Its object name comes from the button's, as in
  // "ShareButtonCaption".
  Label(parent, name + "Caption", caption, 36.f, Vec2(0.5f, 0.f), Vec2(x, 40.f), Vec2(240.f, 50.f));
  return rect;
}

}  // namespace

// Adds the controller to the root first, because the buttons built below need it as their
// listener. The rects and texts that the controller later moves or rewrites are stored in its
// fields along the way.
BaseViewController& BuildHomeViewTemplate(engine::GameObject& root) {
  auto& view = root.AddComponent<HomeViewController>();

  // Top bar: the level on the left, the coins on the right.
  auto& top = TopBar(root, 200.f, 200.f);
  // The controller slides this rect to y 0 in OnShow and puts it back at y 200 in OnClose.
  view.topPanelTrans = &top;
  view.currentLevelText = &LevelLabel(top);
  view.totalCoinsText = &CoinPanel(top);

  // The title.
  auto& title =
      Rect(root, "gameNameTrans", Vec2(0.5f, 1.f), Vec2(0.f, -520.f), Vec2(1000.f, 300.f));
  engine::UIText& name = Label(title, "ORVELLA", 190.f, kGold);
  name.outline = true;
  name.outlineColor = engine::Color(0.45f, 0.22f, 0.f, 1.f);
  name.outlineWidth = 7.f;
  Label(title.gameObject(), "Tagline", "MERGE  THE  LETTERS", 46.f, Vec2(0.5f, 0.f),
        Vec2(0.f, -10.f), Vec2(900.f, 70.f), kInk);
  // OnShow grows this rect from nothing to full scale, and the tagline grows with it as its child.
  view.gameNameTrans = &title;

  // Settings: the cog under the top bar, the panel sliding out below it.
  RoundButton(root, view, "SettingButton", Vec2(0.f, 1.f), Vec2(100.f, -300.f), 130.f, kIconGear,
              kPurple, &HomeViewController::OnClickSettingButton);
  // The starting x of -150 matches the controller's closed position. Opening moves the panel to x
  // 10, a slide of 160, which is 20 more than its width of 140.
  auto& left = Rect(root, "leftPanelTrans", Vec2(0.f, 1.f), Vec2(-150.f, -390.f),
                    Vec2(140.f, 640.f), Vec2(0.f, 1.f));
  Picture(left, "@flat:40", kPanel, true);
  view.leftPanelTrans = &left;
  // Half of the panel's width of 140, used as the x of each button in the panel.
  const float column = 70.f;
  // Places one button in the settings column. The y values used below are 150 apart and the
  // buttons are 116 high, which leaves a gap of 34 between neighbours.
  auto face = [&](const std::string& faceName, float y, const char* icon,
                  const engine::Color& color, Handler handler) -> engine::UIRect& {
    return RoundButton(left.gameObject(), view, faceName, Vec2(0.f, 1.f), Vec2(column, y), 116.f,
                       icon, color, handler);
  };
  const engine::Color off(0.45f, 0.42f, 0.52f, 1.f);
  // The on and off faces are two buttons at the same spot with the same handler. The controller
  // shows one at a time, so a press on either one toggles the setting.
  view.soundOnButtonTrans = &face("soundOnButtonTrans", -85.f, kIconSoundOn, kGreen,
                                  &HomeViewController::OnClickSoundButton);
  view.soundOffButtonTrans = &face("soundOffButtonTrans", -85.f, kIconSoundOff, off,
                                   &HomeViewController::OnClickSoundButton);
  view.musicOnButtonTrans = &face("musicOnButtonTrans", -235.f, kIconMusic, kGreen,
                                  &HomeViewController::OnClickMusicButton);
  // Kept as a local because the strike below becomes its child, and so appears and disappears
  // together with this face.
  engine::UIRect& musicOff =
      face("musicOffButtonTrans", -235.f, kIconMusic, off, &HomeViewController::OnClickMusicButton);
  // The music face that is off is struck through.
  auto& strike = Rect(musicOff.gameObject(), "Strike", Vec2(0.5f), Vec2(0.f), Vec2(96.f, 10.f));
  Picture(strike, "@flat:5", kRed);
  // Turns the flat bar, 96 by 10, by 45 degrees so that it crosses the icon diagonally.
  strike.transform().SetLocalRotation(engine::QuatFromEuler(engine::Vec3(0.f, 0.f, 45.f)));
  view.musicOffButtonTrans = &musicOff;
  face("RateAppButton", -385.f, kIconStar, kGold, &HomeViewController::OnClickRateAppButton);
  face("RemoveAdsButton", -535.f, kIconBan, kRed, &HomeViewController::OnClickRemoveAdsButton);

  // Bottom bar: play, then the round buttons.
  auto& bottom = Rect(root, "bottomPanelTrans", Vec2(0.5f, 0.f), Vec2(0.f, -300.f),
                      Vec2(1080.f, 620.f), Vec2(0.5f, 0.f));
  // Starts at y -300, the value OnClose restores, and slides up to 0 in OnShow.
  view.bottomPanelTrans = &bottom;
  // Anchored to the top edge of the bar, while the round buttons hang on the bottom edge. A change
  // to the bar's height of 620 therefore moves play away from the row or towards it.
  auto& play = Rect(bottom.gameObject(), "PlayButton", Vec2(0.5f, 1.f), Vec2(0.f, -120.f),
                    Vec2(680.f, 220.f));
  Button(play, kOrange).onClick.AddListener(&view, &HomeViewController::OnClickPlayButton);
  Label(play, std::string("PLAY  ") + kIconPlay, 104.f).outline = true;

  // The four buttons stand 250 apart, at -375, -125, 125 and 375, so the row is centred. The step
  // leaves room for captions 240 wide, and a fifth button would need new positions for all of
  // them.
  CaptionedButton(bottom.gameObject(), view, "CharacterButton", -375.f, kIconUser, "Characters",
                  kPurple, &HomeViewController::OnClickCharacterButton);
  engine::UIRect& reward =
      CaptionedButton(bottom.gameObject(), view, "RewardButton", -125.f, kIconGift, "Daily", kGreen,
                      &HomeViewController::OnClickRewardButton);
  // A child of the reward button, anchored to its top right corner and moved 20 inwards on both
  // axes, so it follows the button when the bar slides.
  auto& warning =
      Rect(reward.gameObject(), "warningSignTrans", Vec2(1.f), Vec2(-20.f, -20.f), Vec2(66.f));
  Picture(warning, "@circle", kRed);
  Label(warning, kIconExclaim, 40.f);
  // The controller switches this object on and off in OnShow, which decides whether a reward is
  // waiting.
  view.warningSignTrans = &warning;
  CaptionedButton(bottom.gameObject(), view, "LeaderboardButton", 125.f, kIconTrophy, "Ranks",
                  kGold, &HomeViewController::OnClickLeaderboardButton);
  CaptionedButton(bottom.gameObject(), view, "ShareButton", 375.f, kIconShare, "Share", kBlue,
                  &HomeViewController::OnClickShareButton);
  return view;
}

}  // namespace Brisvane
