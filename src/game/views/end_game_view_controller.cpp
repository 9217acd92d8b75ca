/*
 * Drives the end-of-level screen from the session's state and the wallet's coins. OnShow resets
 * the per-showing flags, slides the panels in, picks the won or lost widgets and decides whether
 * the coin block is offered; OnClose puts the panels and fades back so that the next showing
 * starts from the hidden state. Claiming, doubling and leaving are each guarded by remembered
 * state, because a press can come while coins still roll, a video is pending or a scene change is
 * under way. Update follows the wallet and ends the doubling lock.
 */
#include "game/views/end_game_view_controller.h"

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/data/settings_keys.h"
#include "game/services/ad_manager.h"
#include "game/services/coin_manager.h"
#include "game/services/services_manager.h"
#include "game/services/share_manager.h"
#include "game/session/ingame_manager.h"
#include "game/views/view_helpers.h"
#include "platform/platform.h"

namespace Brisvane {

namespace {

// The hidden positions OnClose restores. They match the offsets the template gives the two bars,
// so the first showing slides in like later ones; change them together.
constexpr float kTopHiddenY = 250.f, kBottomHiddenY = -300.f;
constexpr float kSunburstDegreesPerSecond = 75.f;

void SetAlpha(const engine::Ref<engine::UIGroup>& group, float alpha) {
  if (engine::UIGroup* g = group.Get()) g->alpha = alpha;
}

void SetGroupActive(const engine::Ref<engine::UIGroup>& group, bool active) {
  if (engine::UIGroup* g = group.Get()) g->gameObject().SetActive(active);
}

void SetY(const engine::Ref<engine::UIRect>& rect, float y) {
  if (engine::UIRect* r = rect.Get()) r->anchoredPosition.y = y;
}

}  // namespace

void EndGameViewController::OnShow() {
  // Only the per-showing flags are reset. claimedSession_ must survive, or showing the screen
  // again for the same session would offer its coins twice.
  isLeaving_ = false;
  isDoubling_ = false;
  SetInteractable(claimButton, true);
  FadeInGroup(mainGroup, 0.75f, 0.f);
  // The slide starts from wherever the panel is and changes only y, so the x set in the template
  // is kept.
  const engine::Vec2 top = AnchoredPosition(topPanelTrans);
  const engine::Vec2 bottom = AnchoredPosition(bottomPanelTrans);
  MoveRect(topPanelTrans, top, {top.x, 0.f}, kPanelSlideTime);
  MoveRect(bottomPanelTrans, bottom, {bottom.x, 0.f}, kPanelSlideTime);
  StartCoroutine(CRRotateSunbrustImage());

  IngameManager* session = IngameManager::Instance();
  // Without a session the level counts as failed, so exactly one title and one play button are
  // switched on.
  const bool completed =
      session != nullptr && session->IngameState() == IngameState::Ingame_CompleteLevel;
  SetActive(levelCompletedTextTrans, completed);
  SetActive(nextLevelButtonTrans, completed);
  SetActive(levelFailedTextTrans, !completed);
  SetActive(replayLevelButtonTrans, !completed);

  const CoinManager* wallet = Wallet();
  // The null check matters: an empty claimedSession_ would otherwise equal a missing session and
  // read as already claimed.
  const bool alreadyClaimed = session != nullptr && claimedSession_.Get() == session;
  // Coins of the last hits may still be rolling into the count: they count.
  if (wallet != nullptr && wallet->CollectedCoinsWhenSettled() >= 1 && !alreadyClaimed) {
    SetGroupActive(collectedCoinsGroup, true);
    FadeInGroup(collectedCoinsGroup, 0.5f, 0.75f);
    const AdManager* ads = Ads();
    const bool canDouble = ads != nullptr && ads->IsRewardedAdReady();
    SetActive(doubleCoinButtonTrans, canDouble);
    // Claim alone sits in the middle of the block; beside the double button, to its left.
    if (engine::UIButton* claim = claimButton.Get()) {
      if (auto* rect = claim->gameObject().GetComponent<engine::UIRect>())
        rect->anchoredPosition.x = canDouble ? -200.f : 0.f;
    }
  } else {
    SetGroupActive(collectedCoinsGroup, false);
  }

  // The settings may not be there yet; the level then shows as 1, the same as when none is stored.
  const int level =
      platform::Get().settings ? platform::Settings().GetInt(SettingsKeys::PPK_SAVED_LEVEL, 1) : 1;
  SetText(currentLevelText, "Level: " + std::to_string(level));
}

void EndGameViewController::OnClose() {
  SetAlpha(mainGroup, 0.f);
  SetAlpha(collectedCoinsGroup, 0.f);
  SetY(topPanelTrans, kTopHiddenY);
  SetY(bottomPanelTrans, kBottomHiddenY);
  gameObject().SetActive(false);
}

void EndGameViewController::Update() {
  const CoinManager* wallet = Wallet();
  if (wallet == nullptr) return;
  SetText(totalCoinsText, std::to_string(wallet->TotalCoins()));
  SetText(collectedCoinsText, std::to_string(wallet->CollectedCoins()));
  if (isDoubling_) {
    const AdManager* ads = Ads();
    const bool videoPending = ads != nullptr && ads->IsRewardedAdPending();
    // Both conditions are needed: the video may be over while the doubled coins are still rolling
    // in. A video that ends without a reward starts no roll, so the claim button comes back then
    // too.
    if (!videoPending && !wallet->IsCollectedCoinsRolling()) {
      isDoubling_ = false;
      SetInteractable(claimButton, true);
    }
  }
}

engine::Routine EndGameViewController::CRRotateSunbrustImage() {
  // Deactivating the screen in OnClose ends the loop, and the next OnShow starts a new one.
  while (gameObject().activeSelf()) {
    if (engine::UIRect* sunburst = sunbrustImageTrans.Get()) {
      engine::Transform& t = sunburst->transform();
      // Scaled by frame time, so the speed does not depend on the frame rate: at 60 frames a
      // second it is 75 / 60 = 1.25 degrees a frame, a full turn in 4.8 seconds.
      const float z = sunburst->rotation() + kSunburstDegreesPerSecond * engine::Time::Delta();
      t.SetLocalRotation(engine::QuatFromEuler(engine::Vec3(0.f, 0.f, z)));
    }
    co_await engine::NextFrame();
  }
}

void EndGameViewController::OnClickClaimButton() {
  PlayButtonSound();
  IngameManager* session = IngameManager::Instance();
  CoinManager* wallet = Wallet();
  if (wallet == nullptr || isDoubling_ || (session && claimedSession_.Get() == session)) return;
  // Recorded before the coins are added, so a second press for this session stops at the check
  // above.
  claimedSession_ = session;
  // Takes the final amount, not the one on display: if the text has reached 12 on its way to 20,
  // then 20 are banked.
  wallet->IncreaseTotalCoins(wallet->CollectedCoinsWhenSettled(), 0.25f);
  SetGroupActive(collectedCoinsGroup, false);
}

void EndGameViewController::OnClickDoubleCoinButton() {
  PlayButtonSound();
  AdManager* ads = Ads();
  // Nothing changes unless the video was accepted; after a refusal the coins can still be claimed
  // or the video tried again.
  if (ads == nullptr || !ads->ShowRewardedAd()) return;
  SetActive(doubleCoinButtonTrans, false);
  isDoubling_ = true;
  SetInteractable(claimButton, false);
}

void EndGameViewController::Leave(const char* sceneName) {
  if (isLeaving_) return;
  // A scene this build lacks leaves the screen usable (the scene change logs why).
  isLeaving_ = engine::SceneManager::HasScene(sceneName);
  LoadScene(sceneName, kSceneLoadDelay);
}

// Serves both the next-level and the replay button. The level to play is not chosen here; both
// load the same scene.
void EndGameViewController::OnClickPlayButton() {
  PlayButtonSound();
  Leave("Ingame");
}

void EndGameViewController::OnClickCharacterButton() {
  PlayButtonSound();
  Leave("Character");
}

void EndGameViewController::OnClickHomeButton() {
  PlayButtonSound();
  Leave("Home");
}

void EndGameViewController::OnClickShareButton() {
  PlayButtonSound();
  ServicesManager* services = ServicesManager::Instance();
  if (ShareManager* share = services ? services->ShareManager() : nullptr) share->OpenShareSheet();
}

}  // namespace Brisvane
