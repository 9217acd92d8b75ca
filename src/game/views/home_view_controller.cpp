/*
 * Runs the home screen's motion, texts and presses. OnShow slides the top and bottom panels from
 * wherever OnClose, or the template at first, left them, so these two work as a pair. After that,
 * Update keeps the coin count current, and presses reach the services, the view manager or a scene
 * load through the click handlers. The services used here are looked up at the time of use and
 * skipped when null.
 */
#include "game/views/home_view_controller.h"

#include <string>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/data/settings_keys.h"
#include "game/services/ad_manager.h"
#include "game/services/coin_manager.h"
#include "game/services/daily_reward_manager.h"
#include "game/services/services_manager.h"
#include "game/services/share_manager.h"
#include "game/services/sound_manager.h"
#include "game/views/view_helpers.h"
#include "game/views/view_manager.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace Brisvane {

namespace {

constexpr float kSettingsOpenX = 10.f;
// The template places leftPanelTrans at this same x. Change both together, or the panel rests in
// one place before its first opening and in another after it.
constexpr float kSettingsClosedX = -150.f;

// Null when there is no services manager, so callers check the result before using it.
SoundManager* Sound() {
  ServicesManager* services = ServicesManager::Instance();
  return services ? services->SoundManager() : nullptr;
}

}  // namespace

void HomeViewController::OnShow() {
  // The slide changes y alone: the panel keeps its x and settles at y 0, as the bottom one does
  // below.
  const engine::Vec2 top = AnchoredPosition(topPanelTrans);
  MoveRect(topPanelTrans, top, engine::Vec2(top.x, 0.f), kPanelSlideTime);
  const engine::Vec2 bottom = AnchoredPosition(bottomPanelTrans);
  MoveRect(bottomPanelTrans, bottom, engine::Vec2(bottom.x, 0.f), kPanelSlideTime);
  ScaleRect(gameNameTrans, engine::Vec2(0.f), engine::Vec2(1.f), 1.f);
  // OnClose put the settings panel back at its closed x, so the turn restarts with it. A leftover
  // -1 would make the next press close a panel that is already closed.
  settingButtonTurn = 1;
  SetText(currentLevelText, "Level: " + std::to_string(platform::Settings().GetInt(
                                            SettingsKeys::PPK_SAVED_LEVEL, 1)));
  ShowSoundFaces();
  ShowMusicFaces();

  // The sign shows when a rewarded ad is ready or, failing that, when the daily reward has no time
  // left to wait. With neither service present it stays hidden.
  bool rewardWaiting = false;
  if (const AdManager* ads = Ads(); ads != nullptr && ads->IsRewardedAdReady()) {
    rewardWaiting = true;
  } else if (ServicesManager* services = ServicesManager::Instance()) {
    if (DailyRewardManager* daily = services->DailyRewardManager())
      rewardWaiting = daily->TimeRemainsTillNextReward() == 0;
  }
  SetActive(warningSignTrans, rewardWaiting);
  Update();
}

void HomeViewController::OnClose() {
  // These are jumps, not slides: they set the positions from which the next OnShow starts its
  // motion.
  if (engine::UIRect* top = topPanelTrans.Get()) top->anchoredPosition.y = 200.f;
  if (engine::UIRect* bottom = bottomPanelTrans.Get()) bottom->anchoredPosition.y = -300.f;
  if (engine::UIRect* left = leftPanelTrans.Get()) left->anchoredPosition.x = kSettingsClosedX;
  if (engine::UIRect* title = gameNameTrans.Get())
    title->transform().SetLocalScale(engine::Vec3(0.f));
  gameObject().SetActive(false);
}

void HomeViewController::Update() {
  if (const CoinManager* wallet = Wallet())
    SetText(totalCoinsText, std::to_string(wallet->TotalCoins()));
}

// Shows one face of the pair and hides the other. Without a sound manager the sound counts as on.
void HomeViewController::ShowSoundFaces() {
  const SoundManager* sound = Sound();
  const bool off = sound != nullptr && sound->IsSoundOff();
  SetActive(soundOffButtonTrans, off);
  SetActive(soundOnButtonTrans, !off);
}

void HomeViewController::ShowMusicFaces() {
  const SoundManager* sound = Sound();
  const bool off = sound != nullptr && sound->IsMusicOff();
  SetActive(musicOffButtonTrans, off);
  SetActive(musicOnButtonTrans, !off);
}

void HomeViewController::OnClickPlayButton() {
  PlayButtonSound();
  LoadScene("Ingame", kSceneLoadDelay);
}

void HomeViewController::OnClickCharacterButton() {
  PlayButtonSound();
  LoadScene("Character", kSceneLoadDelay);
}

void HomeViewController::OnClickRewardButton() {
  PlayButtonSound();
  if (ViewManager* views = ViewManager::Instance()) views->OnShowView(ViewType::DAILY_REWARD_VIEW);
}

void HomeViewController::OnClickLeaderboardButton() {
  PlayButtonSound();
  ViewManager* views = ViewManager::Instance();
  if (views == nullptr) return;
  // Without a leaderboard screen in this build the press would leave the player on an
  // empty scene: stay on the home screen.
  if (views->View(ViewType::LEADERBOARD_VIEW) == nullptr) {
    platform::LogWarning("home: there is no leaderboard screen to show");
    return;
  }
  views->OnShowView(ViewType::LEADERBOARD_VIEW);
}

void HomeViewController::OnClickShareButton() {
  PlayButtonSound();
  if (ServicesManager* services = ServicesManager::Instance()) {
    if (ShareManager* share = services->ShareManager()) share->OpenShareSheet();
  }
}

void HomeViewController::OnClickSettingButton() {
  // Flipping the sign picks the target: the first press turns 1 into -1 and slides to x 10, the
  // second turns it back to 1 and slides to -150.
  settingButtonTurn = -settingButtonTurn;
  PlayButtonSound();
  const engine::Vec2 from = AnchoredPosition(leftPanelTrans);
  const float x = settingButtonTurn < 0 ? kSettingsOpenX : kSettingsClosedX;
  MoveRect(leftPanelTrans, from, engine::Vec2(x, from.y), kPanelSlideTime);
}

void HomeViewController::OnClickSoundButton() {
  // The click is requested before the toggle, while the player's previous setting is still in
  // force. The faces are refreshed last because they read the new state.
  PlayButtonSound();
  if (SoundManager* sound = Sound()) sound->ToggleSound();
  ShowSoundFaces();
}

void HomeViewController::OnClickMusicButton() {
  PlayButtonSound();
  if (SoundManager* sound = Sound()) sound->ToggleMusic();
  ShowMusicFaces();
}

void HomeViewController::OnClickRateAppButton() { PlayButtonSound(); }

void HomeViewController::OnClickRemoveAdsButton() { PlayButtonSound(); }

}  // namespace Brisvane
