#include "game/views/ingame_view_controller.h"

#include "engine/game_object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"
#include "game/data/settings_keys.h"
#include "game/data/utilities.h"
#include "game/services/services_manager.h"
#include "game/services/sound_manager.h"
#include "game/session/ingame_manager.h"
#include "platform/platform.h"

namespace Brisvane {

namespace {

void SetText(const engine::Ref<engine::UIText>& label, const std::string& text) {
  if (engine::UIText* t = label.Get()) t->text = text;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void PlayButtonSound() {
  ServicesManager* services = ServicesManager::Instance();
  if (services == nullptr) return;
  if (SoundManager* sound = services->SoundManager()) sound->PlaySound(sound->Button());
}

}  // namespace

void IngameViewController::OnShow() {
  // Without a settings store (a bare test scene) the tutorial counts as unseen.
  const bool tutorialSeen = platform::Get().settings != nullptr && Utilities::IsShowTutorial();
  SetActive(tutorialPanelTrans, !tutorialSeen);
  IngameManager* session = IngameManager::Instance();
  if (session != nullptr) {
    SetText(levelText, "Level: " + std::to_string(session->CurrentLevel()));
    if (engine::UIButton* button = bombButton.Get()) button->interactable = !session->IsOutOfBomb();
    SetActive(bossPanelTrans, session->IsBossState());
    SetActive(wavesPanelTrans, !session->IsBossState());
  }
}

void IngameViewController::OnClose() { gameObject().SetActive(false); }

void IngameViewController::OnClickCloseTutorialButton() {
  PlayButtonSound();
  if (platform::ISettingsStore* settings = platform::Get().settings)
    settings->SetInt(SettingsKeys::PPK_TUTORIAL, 1);
  SetActive(tutorialPanelTrans, false);
  if (IngameManager* session = IngameManager::Instance()) session->PlayingGame();
}

void IngameViewController::OnClickBombButton() {
  PlayButtonSound();
  IngameManager* session = IngameManager::Instance();
  if (session == nullptr || session->IsOutOfBomb()) return;  // the video refill comes with ads
  session->AddBomb();
  if (session->IsOutOfBomb()) {
    if (engine::UIButton* button = bombButton.Get()) button->interactable = false;
  }
}

void IngameViewController::UpdateWaves(int currentWave, int totalWaves) {
  currentWave_ = currentWave;
  totalWaves_ = totalWaves;
  SetText(wavesText, "Waves: " + std::to_string(currentWave) + "/" + std::to_string(totalWaves));
}

void IngameViewController::UpdateDestroyedBoss(int destroyedBoss, int totalBoss) {
  destroyedBoss_ = destroyedBoss;
  totalBoss_ = totalBoss;
  SetText(bossText, std::to_string(destroyedBoss) + "/" + std::to_string(totalBoss));
}

void IngameViewController::SetupBombStats(int totalBombAmount, int currentBombAmount,
                                          int rewardAmount) {
  totalBombAmount_ = totalBombAmount;
  currentBombAmount_ = currentBombAmount;
  rewardBombAmount_ = rewardAmount;
  SetText(bombAmountText,
          std::to_string(currentBombAmount) + "/" + std::to_string(totalBombAmount));
}

void IngameViewController::UpdateBombAmount(int currentBombAmount, int totalBombAmount) {
  currentBombAmount_ = currentBombAmount;
  totalBombAmount_ = totalBombAmount;
  SetText(bombAmountText,
          std::to_string(currentBombAmount) + "/" + std::to_string(totalBombAmount));
  if (currentBombAmount >= 1) {
    if (engine::UIButton* button = bombButton.Get()) button->interactable = true;
  }
}

}  // namespace Brisvane
