#pragma once
// The home screen: the level to play and the coins in the top bar, the title, the big play
// button, the character, reward, leaderboard and share buttons, and a settings panel that
// slides out from the left with the sound and music switches, rate and remove-ads.
#include "engine/object.h"
#include "game/views/base_view_controller.h"

namespace engine {
class UIRect;
class UIText;
}  // namespace engine

namespace Brisvane {

class HomeViewController : public BaseViewController {
 public:
  // --- Set in the template ---
  engine::Ref<engine::UIRect> topPanelTrans, bottomPanelTrans;
  engine::Ref<engine::UIRect> leftPanelTrans;  // the settings panel
  engine::Ref<engine::UIRect> gameNameTrans;
  engine::Ref<engine::UIRect> soundOnButtonTrans, soundOffButtonTrans;
  engine::Ref<engine::UIRect> musicOnButtonTrans, musicOffButtonTrans;
  engine::Ref<engine::UIRect> warningSignTrans;  // a reward can be had
  engine::Ref<engine::UIText> currentLevelText, totalCoinsText;

  // 1: the last press closed the settings panel (or none yet), -1: it opened it.
  int settingButtonTurn = 1;

  // Panels slide in, the title grows, the switches and the warning sign are set.
  void OnShow() override;
  // Panels back off screen, the settings panel closed, the title at nothing.
  void OnClose() override;
  // The coins, every frame.
  void Update() override;

  void OnClickPlayButton();
  void OnClickCharacterButton();
  void OnClickRewardButton();
  void OnClickLeaderboardButton();
  void OnClickShareButton();
  void OnClickSettingButton();
  void OnClickSoundButton();
  void OnClickMusicButton();
  void OnClickRateAppButton();
  void OnClickRemoveAdsButton();

 private:
  void ShowSoundFaces();
  void ShowMusicFaces();
};

}  // namespace Brisvane
