/*
 * Drives the screen over a running level and passes presses on to the session. OnShow fits the
 * panels, tutorial, bomb button, shop rows and counters to the current session, and OnClose
 * returns the panels to their hidden places. The shop is tracked by isShopOpen_, and the session's
 * pause has to follow that flag. The bomb button has three faces, chosen from the bombs left and
 * the readiness of a video, with a polling routine that waits for a video when there is neither.
 */
#include "game/views/ingame_view_controller.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/data/settings_keys.h"
#include "game/data/utilities.h"
#include "game/services/ad_manager.h"
#include "game/services/coin_manager.h"
#include "game/session/ingame_manager.h"
#include "game/views/view_helpers.h"
#include "platform/platform.h"

namespace Brisvane {

namespace {

// The side panels slide between these x values: in for play, out while the shop is open. OnClose
// sets the hidden values at once, so the next OnShow can slide in again.
constexpr float kLeftShownX = 10.f, kLeftHiddenX = -500.f;
constexpr float kRightShownX = -10.f, kRightHiddenX = 300.f;

void SetX(const engine::Ref<engine::UIRect>& rect, float x) {
  if (engine::UIRect* r = rect.Get()) r->anchoredPosition.x = x;
}

// False for a null session, so a caller that tests this first may use the pointer afterwards.
bool IsPlaying(const IngameManager* session) {
  return session != nullptr && session->IngameState() == IngameState::Ingame_Playing;
}

bool IsVideoReady() {
  const AdManager* ads = Ads();
  return ads != nullptr && ads->IsRewardedAdReady();
}

}  // namespace

void IngameViewController::OnShow() {
  const engine::Vec2 left = AnchoredPosition(leftPanelTrans);
  const engine::Vec2 right = AnchoredPosition(rightPanelTrans);
  MoveRect(leftPanelTrans, left, {kLeftShownX, left.y}, kPanelSlideTime);
  MoveRect(rightPanelTrans, right, {kRightShownX, right.y}, kPanelSlideTime);

  // Without a settings store (a bare test scene) the tutorial counts as unseen.
  const bool tutorialSeen = platform::Get().settings != nullptr && Utilities::IsShowTutorial();
  SetActive(tutorialPanelTrans, !tutorialSeen);

  IngameManager* session = IngameManager::Instance();
  if (session != nullptr) SetText(levelText, "Level: " + std::to_string(session->CurrentLevel()));
  RefreshBombButton();

  const std::vector<CanonType> types =
      session ? session->GetPurchasableCanonTypes() : std::vector<CanonType>{};
  // Rows that already fit the list are refreshed in place. A different list goes through
  // BuildRows, which also hides the surplus rows.
  if (RowsMatch(types)) {
    for (int i = 0; i < shownRows_; ++i) {
      if (CanonItemController* row = listCanonItemController[size_t(i)].Get()) row->OnShow();
    }
  } else {
    BuildRows(types);
  }

  isShopOpen_ = false;
  SetActive(canonPanelTrans, false);

  const bool boss = session != nullptr && session->IsBossState();
  // The two counters exclude each other: a boss state shows the boss panel, anything else,
  // including no session, shows the waves.
  SetActive(bossPanelTrans, boss);
  SetActive(wavesPanelTrans, !boss);
}

void IngameViewController::OnClose() {
  SetX(leftPanelTrans, kLeftHiddenX);
  SetX(rightPanelTrans, kRightHiddenX);
  if (engine::UIRect* panel = canonPanelTrans.Get())
    panel->transform().SetLocalScale(engine::Vec3(0.f));
  // The shop's pause belongs to the shop: a screen that closes over it (the revive offer
  // coming up while it was open) must not leave the session paused for good.
  if (isShopOpen_) {
    isShopOpen_ = false;
    SetActive(canonPanelTrans, false);
    if (IngameManager* session = IngameManager::Instance()) session->SetPause(false);
  }
  // If this stayed true, StartWatchAdPoll would return early on the next show and no new routine
  // would look for a video.
  isPollingWatchAd_ = false;  // the screen's routines end with it
  gameObject().SetActive(false);
}

void IngameViewController::Update() {
  if (const CoinManager* wallet = Wallet())
    SetText(totalCoinText, std::to_string(wallet->TotalCoins()));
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

// The total comes first here, but UpdateBombAmount takes the current amount first. All of them are
// ints, so swapped arguments would still compile.
void IngameViewController::SetupBombStats(int totalBombAmount, int currentBombAmount,
                                          int rewardAmount) {
  totalBombAmount_ = totalBombAmount;
  currentBombAmount_ = currentBombAmount;
  rewardBombAmount_ = rewardAmount;
  SetText(bombAmountText,
          std::to_string(currentBombAmount) + "/" + std::to_string(totalBombAmount));
  SetText(rewardAmountText, "+" + std::to_string(rewardAmount));
}

void IngameViewController::UpdateBombAmount(int currentBombAmount, int totalBombAmount) {
  currentBombAmount_ = currentBombAmount;
  totalBombAmount_ = totalBombAmount;
  SetText(bombAmountText,
          std::to_string(currentBombAmount) + "/" + std::to_string(totalBombAmount));
  // At zero only the text changes, for example to "0/3". The disabled or video face is then left
  // to OnClickBombButton, RefreshBombButton and the poll.
  if (currentBombAmount >= 1) {
    SetInteractable(bombButton, true);
    SetActive(addBombTrans, true);
    SetActive(watchAdTrans, false);
  }
}

// Bombs left: enabled with the add badge. No bombs but a video ready: enabled with the video
// badge. Neither: disabled with the add badge, and the poll starts.
void IngameViewController::RefreshBombButton() {
  const IngameManager* session = IngameManager::Instance();
  if (session == nullptr) return;
  if (!session->IsOutOfBomb()) {
    SetInteractable(bombButton, true);
    SetActive(addBombTrans, true);
    SetActive(watchAdTrans, false);
  } else if (IsVideoReady()) {
    SetInteractable(bombButton, true);
    SetActive(watchAdTrans, true);
    SetActive(addBombTrans, false);
  } else {
    SetInteractable(bombButton, false);
    SetActive(watchAdTrans, false);
    SetActive(addBombTrans, true);
    // Shown again after a revive whose video used the ready one: keep asking, or the
    // button would stay dead for the rest of the level.
    StartWatchAdPoll();
  }
}

void IngameViewController::StartWatchAdPoll() {
  if (isPollingWatchAd_) return;
  // Set before the start so that a second call cannot launch another routine. A zero from
  // StartCoroutine counts as not started, and clearing the flag lets a later call try again.
  isPollingWatchAd_ = true;
  if (StartCoroutine(CREnableWatchAd()) == 0) isPollingWatchAd_ = false;
}

engine::Routine IngameViewController::CREnableWatchAd() {
  while (true) {
    // The wait comes before the check, so the first look at the video happens a second after the
    // start.
    co_await engine::WaitForSeconds(1.0);
    // Fetched again on each round, because the session may end or change during the wait.
    const IngameManager* session = IngameManager::Instance();
    if (session == nullptr || !session->IsOutOfBomb()) break;  // bombs are back
    if (IsVideoReady()) {
      SetInteractable(bombButton, true);
      SetActive(watchAdTrans, true);
      SetActive(addBombTrans, false);
      break;
    }
  }
  // Both ways out of the loop pass here, so a later shortage of bombs can start a new poll.
  isPollingWatchAd_ = false;
}

void IngameViewController::OnClickCloseTutorialButton() {
  PlayButtonSound();
  // Without a settings store nothing is remembered, but the tutorial still closes and play still
  // starts.
  if (platform::ISettingsStore* settings = platform::Get().settings)
    settings->SetInt(SettingsKeys::PPK_TUTORIAL, 1);
  SetActive(tutorialPanelTrans, false);
  if (IngameManager* session = IngameManager::Instance()) session->PlayingGame();
}

void IngameViewController::OnClickBombButton() {
  PlayButtonSound();
  IngameManager* session = IngameManager::Instance();
  // A press is ignored outside play and during a pause, which includes the one set by an open
  // shop. IsPlaying must stay first, since it also rules out a null session.
  if (!IsPlaying(session) || session->IsPause()) return;
  // The button is enabled with no bombs left only when a video was found, so the press asks for
  // that video and places nothing.
  if (session->IsOutOfBomb()) {
    if (AdManager* ads = Ads()) ads->ShowRewardedAd();
    return;
  }
  session->AddBomb();
  // The bomb just placed was the last one. The button goes dead even if a video is ready, until
  // the poll's first check a second later.
  if (session->IsOutOfBomb()) {
    SetInteractable(bombButton, false);
    SetActive(watchAdTrans, false);
    SetActive(addBombTrans, true);
    StartWatchAdPoll();
  }
}

void IngameViewController::OnClickCanonButton() {
  PlayButtonSound();
  IngameManager* session = IngameManager::Instance();
  // The open flag keeps a second press from restarting the animation and pausing again.
  if (!IsPlaying(session) || isShopOpen_) return;
  isShopOpen_ = true;
  SetActive(canonPanelTrans, true);
  ScaleRect(canonPanelTrans, {0.f, 0.f}, {1.f, 1.f}, kPanelSlideTime);
  const engine::Vec2 left = AnchoredPosition(leftPanelTrans);
  const engine::Vec2 right = AnchoredPosition(rightPanelTrans);
  MoveRect(leftPanelTrans, left, {kLeftHiddenX, left.y}, kPanelSlideTime);
  MoveRect(rightPanelTrans, right, {kRightHiddenX, right.y}, kPanelSlideTime);
  // The rows were last refreshed when the screen was shown, so they are refreshed again at each
  // opening.
  for (int i = 0; i < shownRows_; ++i) {
    if (CanonItemController* row = listCanonItemController[size_t(i)].Get()) row->OnShow();
  }
  session->SetPause(true);
}

// Hides the shop at once and slides the side panels back in. It leaves the session's pause alone,
// so the callers have to see to that.
void IngameViewController::CloseShop() {
  isShopOpen_ = false;
  if (engine::UIRect* panel = canonPanelTrans.Get())
    panel->transform().SetLocalScale(engine::Vec3(0.f));
  SetActive(canonPanelTrans, false);
  const engine::Vec2 left = AnchoredPosition(leftPanelTrans);
  const engine::Vec2 right = AnchoredPosition(rightPanelTrans);
  MoveRect(leftPanelTrans, left, {kLeftShownX, left.y}, kPanelSlideTime);
  MoveRect(rightPanelTrans, right, {kRightShownX, right.y}, kPanelSlideTime);
}

void IngameViewController::OnClickCloseButton() {
  PlayButtonSound();
  if (!isShopOpen_) return;
  CloseShop();
  if (IngameManager* session = IngameManager::Instance()) session->SetPause(false);
}

bool IngameViewController::OnPurchasedCanon(CanonType type) {
  // The first purchase closes the shop, so a second press arriving after it returns false and adds
  // no second cannon.
  if (!isShopOpen_) return false;
  CloseShop();
  IngameManager* session = IngameManager::Instance();
  return session != nullptr && session->AddCanon(type);
}

bool IngameViewController::RowsMatch(const std::vector<CanonType>& types) const {
  // This check also keeps the indexing below in range, because shownRows_ does not exceed the
  // number of rows made. An empty list matches when no rows are shown.
  if (int(types.size()) != shownRows_) return false;
  for (size_t i = 0; i < types.size(); ++i) {
    const CanonItemController* row = listCanonItemController[i].Get();
    if (row == nullptr || row->canonType != types[i] || row->maxType != types.back()) return false;
  }
  return true;
}

// Goes through the list in order, reusing the row at each index and creating one where none is
// alive. With three rows made and a list of two, shownRows_ becomes 2 and the third row is hidden.
void IngameViewController::BuildRows(const std::vector<CanonType>& types) {
  engine::UIRect* content = contentTrans.Get();
  const CanonItemController* prefab = canonItemControllerPrefab.Get();
  shownRows_ = 0;
  for (size_t i = 0; i < types.size(); ++i) {
    CanonItemController* row =
        i < listCanonItemController.size() ? listCanonItemController[i].Get() : nullptr;
    if (row == nullptr) {
      // Stopping rather than skipping keeps the shown rows contiguous from index 0, which the
      // loops over shownRows_ count on.
      if (prefab == nullptr || content == nullptr) break;
      row = engine::Instantiate(*prefab, &content->transform());
      if (row == nullptr) break;
      row->transform().SetLocalScale(engine::Vec3(1.f));
      // A dead reference is replaced in its own slot, so the index of a row keeps matching its
      // place in the list.
      if (i < listCanonItemController.size())
        listCanonItemController[i] = row;
      else
        listCanonItemController.push_back(row);
    }
    row->gameObject().SetActive(true);
    // Each row also receives the last type of the list, the value RowsMatch later compares with
    // maxType.
    row->OnInit(types[i], types.back());
    ++shownRows_;
  }
  for (size_t i = size_t(shownRows_); i < listCanonItemController.size(); ++i) {
    if (CanonItemController* row = listCanonItemController[i].Get())
      row->gameObject().SetActive(false);
  }
}

}  // namespace Brisvane
