#include "game/session/ingame_manager.h"

#include <cstddef>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/plane.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/time.h"
#include "engine/ui/ui_event_system.h"
#include "game/data/configuration_lookup.h"
#include "game/data/engine_random_source.h"
#include "game/data/settings_keys.h"
#include "game/data/utilities.h"
#include "game/effects/effect_manager.h"
#include "game/enemies/booster_controller.h"
#include "game/enemies/boss_controller.h"
#include "game/enemies/coin_controller.h"
#include "game/enemies/target_controller.h"
#include "game/pieces/bomb_controller.h"
#include "game/pieces/canon_controller.h"
#include "game/pieces/letter_controller.h"
#include "game/pools/pool_manager.h"
#include "game/services/ad_manager.h"
#include "game/services/character_container.h"
#include "game/services/coin_manager.h"
#include "game/services/leaderboard_manager.h"
#include "game/services/play_clip.h"
#include "game/services/services_manager.h"
#include "game/services/share_manager.h"
#include "game/services/sound_manager.h"
#include "game/session/session_screens.h"
#include "game/session/tile_controller.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace Brisvane {

namespace {

// Where every target, coin item and boss enters the platform.
constexpr engine::Vec3 kReleasePoint{0.f, 0.f, 80.f};
// The loss test around the finish line.
constexpr engine::Vec3 kFinishLineHalfExtents{5.f, 2.f, 0.15f};
// On a revive, what stands less than this far beyond the finish line is cleared.
constexpr float kReviveClearDistance = 20.f;
constexpr float kTouchRayLength = 1000.f;
constexpr float kMusicFadeTime = 0.5f;
constexpr float kLetterReach = 1.3f;
constexpr float kTileReach = 2.f;
constexpr float kBombPlaceRadius = 0.5f;
constexpr int kBombPlaceCount = 5;
constexpr float kBombPlaceAhead = 4.f;
// Touch comes back once the drop movement is over: a 0.5 s snap home, a 0.1 s move.
constexpr float kSnapHomeTouchDelay = 0.51f;
constexpr float kMoveToTileTouchDelay = 0.11f;
constexpr float kMergeStepTime = 0.15f;
constexpr float kTutorialSeenStartDelay = 0.15f;
constexpr float kContinueDelay = 0.05f;
constexpr float kCheckInterval = 0.1f;
constexpr float kCoinReleaseInterval = 0.5f;

EngineRandomSource& Rng() {
  static EngineRandomSource source;
  return source;
}

ServicesManager* Services() { return ServicesManager::Instance(); }

SoundManager* Sound() {
  ServicesManager* services = Services();
  return services ? services->SoundManager() : nullptr;
}

void CreateScreenshot() {
  ServicesManager* services = Services();
  if (ShareManager* share = services ? services->ShareManager() : nullptr) {
    share->CreateScreenshot();
  }
}

engine::Color ToEngineColor(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Puts a pooled piece on the board or the platform, facing down the platform, and
// switches it on.
void PlaceAndActivate(engine::Component& piece, const engine::Vec3& position) {
  piece.transform().SetPositionAndRotation(position, engine::QuatIdentity());
  piece.gameObject().SetActive(true);
}

bool RayFromPointer(engine::Ray& ray) {
  const engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) return false;
  ray = camera->ScreenPointToRay(engine::Input::PointerPosition());
  return true;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void IngameManager::Awake() {
  if (IngameManager* older = instance.Get(); older != nullptr && older != this) {
    engine::DestroyImmediate(&older->gameObject());
  }
  instance = this;
}

void IngameManager::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}

void IngameManager::Start() {
  engine::Application::SetTargetFrameRate(60);
  if (ServicesManager* services = Services()) {
    if (CoinManager* wallet = services->CoinManager()) wallet->SetCollectedCoins(0);
  }
  StartCoroutine(CRShowViewWithDelay(ViewType::INGAME_VIEW, 0.f));

  isRevived_ = false;
  disableTouch = false;
  waveParamsIndex = 0;
  currentBombAmount = initialBombAmount;

  if (engine::GameObject* confetti = ConfettiGroup()) confetti->SetActive(false);

  platform::ISettingsStore& settings = platform::Settings();
  currentLevel_ = testLevel != 0 ? testLevel : settings.GetInt(SettingsKeys::PPK_SAVED_LEVEL, 1);

  const int passedBossState = settings.GetInt(SettingsKeys::PPK_PASSED_BOSS_STATE, 0);
  if (const BossStateConfiguration* stage =
          FindBossStateConfiguration(listBossStateConfiguration, currentLevel_, passedBossState)) {
    bossStateConfig = *stage;
    currentLevelConfigs.reset();
    isBossState_ = true;
    destroyedBoss = static_cast<int>(bossStateConfig->ListBossConfiguration().size());
    backgroundMusic = bossStateConfig->BackgroundMusicClip();
    ApplyLook(bossStateConfig->BackgroundTopColor(), bossStateConfig->BackgroundBottomColor(),
              bossStateConfig->PlatformType());
    PlaceInitialLetters(bossStateConfig->MinInitialLetterAmount(),
                        bossStateConfig->MaxInitialLetterAmount());
  } else {
    isBossState_ = false;
    bossStateConfig.reset();
    currentLevelConfigs.reset();
    if (const LevelConfiguration* level =
            FindLevelConfiguration(listLevelConfiguration, currentLevel_)) {
      currentLevelConfigs = *level;
      const LevelConfiguration& config = *currentLevelConfigs;
      backgroundMusic = config.BackgroundMusicClip();
      ApplyLook(config.BackgroundTopColor(), config.BackgroundBottomColor(), config.PlatformType());
      BuildWaveList(config);
      PlaceInitialLetters(config.MinInitialLetterAmount(), config.MaxInitialLetterAmount());
    }
  }

  listBombPosition.clear();
  for (int i = 0; i < kBombPlaceCount && i < static_cast<int>(tileControllers.size()); ++i) {
    if (const TileController* tile = tileControllers[static_cast<std::size_t>(i)].Get()) {
      listBombPosition.push_back(tile->transform().position() +
                                 engine::vec3::Forward() * kBombPlaceAhead);
    }
  }

  if (Utilities::IsShowTutorial()) Invoke([this] { PlayingGame(); }, kTutorialSeenStartDelay);
}

void IngameManager::BuildWaveList(const LevelConfiguration& config) {
  listWaveParams.clear();
  IRandomSource& random = Rng();
  const int bigWaves = config.DrawBigWaveAmount(random);
  for (int j = 0; j < bigWaves; ++j) {
    WaveParams big;
    big.SetTargetAmount(config.DrawTargetAmountPerBigWave(random));
    big.SetDelayTime(config.DrawBigWaveDelayTime(random));
    listWaveParams.push_back(big);
    if (j == bigWaves - 1) break;
    WaveParams normal;
    normal.SetDelayTime(config.DrawNormalWaveDelayTime(random));
    normal.SetTargetAmount(config.DrawTargetAmountPerNormalWave(random));
    listWaveParams.push_back(normal);
  }
}

void IngameManager::PlaceInitialLetters(int minAmount, int maxAmount) {
  const int count = DrawInt(Rng(), minAmount, maxAmount);
  LetterType letterType = LetterType::A;
  if (ServicesManager* services = Services()) {
    if (const CharacterContainer* characters = services->CharacterContainer()) {
      letterType = characters->SelectedLetterType();
    }
  }
  PoolManager* pool = PoolManager::Instance();
  if (pool == nullptr) return;
  for (int d = 0; d < count && d < static_cast<int>(tileControllers.size()); ++d) {
    const TileController* tile = tileControllers[static_cast<std::size_t>(d)].Get();
    if (tile == nullptr) continue;
    LetterController* letter = pool->GetLetterController(letterType);
    if (letter == nullptr) return;
    const engine::Vec3 tilePos = tile->transform().position();
    PlaceAndActivate(*letter, {tilePos.x, 0.f, tilePos.z});
    letter->OnSetup();
    listActiveLetter.push_back(letter);
  }
}

void IngameManager::ApplyLook(const Color& topColor, const Color& bottomColor,
                              PlatformType platformType) {
  if (backgroundMaterial) {
    backgroundMaterial->SetColor("_TopColor", ToEngineColor(topColor));
    backgroundMaterial->SetColor("_BottomColor", ToEngineColor(bottomColor));
  }
  const PlatformTypeConfiguration* look =
      FindPlatformTypeConfiguration(platformTypeConfigurations, platformType);
  if (look == nullptr) return;
  if (engine::MeshFilter* filter = platformMeshFilter.Get()) {
    if (auto it = platformMeshAssets.find(look->PlatformMesh()); it != platformMeshAssets.end()) {
      filter->mesh = it->second;
    }
  }
  if (engine::MeshRenderer* renderer = platformMeshRenderer.Get()) {
    if (auto it = platformMaterialAssets.find(look->PlatformMaterial());
        it != platformMaterialAssets.end()) {
      renderer->SetSharedMaterial(it->second);
    }
  }
}

engine::GameObject* IngameManager::ConfettiGroup() const {
  for (const auto& effect : confettiEffects) {
    if (const engine::ParticleSystem* particle = effect.Get()) {
      engine::GameObject& group = particle->transform().root().gameObject();
      // A group that holds the session itself would switch the session off with it.
      if (&group == &transform().root().gameObject()) return nullptr;
      return &group;
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------- state machine

void IngameManager::SetIngameState(Brisvane::IngameState state) {
  if (state == ingameState) return;
  ingameState = state;
  IngameStateChanged.Raise(state);
}

void IngameManager::PlayingGame() {
  SetIngameState(IngameState::Ingame_Playing);
  if (isRevived_) {
    StartCoroutine(CRShowViewWithDelay(ViewType::INGAME_VIEW, 0.f));
    if (SoundManager* sound = Sound()) sound->ResumeMusic(kMusicFadeTime);
    // The letters come back first: a target cleared below may add an extra letter to the
    // list, which would otherwise be set up a second time with the rest and fire twice
    // as often. That letter may still take a returning letter's tile, whose collider
    // stays off while it scales up.
    for (std::size_t i = 0; i < listActiveLetter.size(); ++i) {
      if (LetterController* letter = listActiveLetter[i].Get()) {
        letter->gameObject().SetActive(true);
        letter->OnSetup();
      }
    }
    ClearNearFinishLine();
    return;
  }
  if (SoundManager* sound = Sound()) sound->PlayMusic(backgroundMusic, kMusicFadeTime);
  if (isBossState_) {
    StartCoroutine(CRCreateBossState());
  } else {
    StartCoroutine(CRCreateWaves());
  }
  if (SessionScreens* view = screens.Get()) {
    view->SetupBombStats(initialBombAmount, currentBombAmount, rewardBombAmount);
  }
}

void IngameManager::ClearNearFinishLine() {
  PoolManager* pool = PoolManager::Instance();
  if (pool == nullptr) return;
  if (isBossState_) {
    if (engine::GameObject* target = detectedTarget.Get()) {
      if (BossController* boss = pool->FindBossController(&target->transform())) boss->OnExplode();
    }
    return;
  }
  const engine::GameObject* finishLine = finishLineTrans.Get();
  const float finishZ = finishLine ? finishLine->transform().position().z : 0.f;
  // Indexes, not iterators: an explosion may take further pieces from the pool.
  for (std::size_t i = 0; i < pool->listTargetController.size(); ++i) {
    TargetController* target = pool->listTargetController[i].Get();
    if (target && target->gameObject().activeInHierarchy() &&
        target->transform().position().z - finishZ < kReviveClearDistance) {
      target->OnExplode();
    }
  }
  for (std::size_t i = 0; i < pool->listCoinController.size(); ++i) {
    CoinController* coin = pool->listCoinController[i].Get();
    if (coin && coin->gameObject().activeInHierarchy() &&
        coin->transform().position().z - finishZ < kReviveClearDistance) {
      coin->OnExplode();
    }
  }
}

void IngameManager::Revive() {
  SetIngameState(IngameState::Ingame_Revive);
  StartCoroutine(CRShowViewWithDelay(ViewType::REVIVE_VIEW, 1.f));
  CreateScreenshot();
  if (SoundManager* sound = Sound()) sound->PauseMusic(kMusicFadeTime);
}

void IngameManager::GameOver() {
  SetIngameState(IngameState::Ingame_GameOver);
  StartCoroutine(CRShowViewWithDelay(ViewType::ENDGAME_VIEW, 0.25f));
  if (SoundManager* sound = Sound()) sound->StopMusic(kMusicFadeTime);
  PlayClip(&SoundManager::LevelFailed);
}

void IngameManager::CompletedLevel() {
  SetIngameState(IngameState::Ingame_CompleteLevel);
  StartCoroutine(CRShowViewWithDelay(ViewType::ENDGAME_VIEW, 1.f));
  if (SoundManager* sound = Sound()) sound->StopMusic(kMusicFadeTime);
  CreateScreenshot();
  PlayClip(&SoundManager::LevelCompleted);

  if (engine::GameObject* confetti = ConfettiGroup()) confetti->SetActive(true);
  for (const auto& effect : confettiEffects) {
    if (engine::ParticleSystem* particle = effect.Get()) particle->Play();
  }

  if (testLevel != 0) return;
  platform::ISettingsStore& settings = platform::Settings();
  if (isBossState_ && bossStateConfig) {
    settings.SetInt(SettingsKeys::PPK_PASSED_BOSS_STATE, bossStateConfig->InitLevel());
    return;
  }
  settings.SetInt(SettingsKeys::PPK_SAVED_LEVEL,
                  settings.GetInt(SettingsKeys::PPK_SAVED_LEVEL, 0) + 1);
  if (!settings.GetString(SettingsKeys::PPK_SAVED_USER_NAME).empty()) {
    ServicesManager* services = Services();
    if (LeaderboardManager* leaderboard = services ? services->LeaderboardManager() : nullptr) {
      leaderboard->SetPlayerLeaderboardData();
    }
  }
}

void IngameManager::SetContinueGame() {
  isRevived_ = true;
  Invoke([this] { PlayingGame(); }, kContinueDelay);
}

void IngameManager::SetPause(bool pause) {
  isPause_ = pause;
  disableTouch = pause;
}

void IngameManager::ResetBombAmount() {
  currentBombAmount += rewardBombAmount;
  if (SessionScreens* view = screens.Get()) {
    view->UpdateBombAmount(currentBombAmount, initialBombAmount);
  }
}

// ---------------------------------------------------------------- configuration lookups

std::vector<CanonType> IngameManager::GetPurchasableCanonTypes() const {
  if (isBossState_) {
    return bossStateConfig ? bossStateConfig->ListPurchasableCanon() : std::vector<CanonType>{};
  }
  return currentLevelConfigs ? currentLevelConfigs->ListPurchasableCanon()
                             : std::vector<CanonType>{};
}

const LetterObjectConfiguration* IngameManager::GetLetterObjectConfiguration(
    Brisvane::LetterType letterType) const {
  return FindLetterObjectConfiguration(letterObjectConfigurations, letterType);
}

const TargetConfiguration* IngameManager::GetTargetConfiguration() const {
  return currentLevelConfigs ? currentLevelConfigs->ChooseTargetConfiguration(Rng()) : nullptr;
}

const LetterConfiguration* IngameManager::GetExtraLetterConfiguration() const {
  return currentLevelConfigs ? currentLevelConfigs->ChooseExtraLetterConfiguration(Rng()) : nullptr;
}

const BoosterConfiguration* IngameManager::GetBoosterConfiguration() const {
  return currentLevelConfigs ? currentLevelConfigs->ChooseBoosterConfiguration(Rng()) : nullptr;
}

// ---------------------------------------------------------------- frame routines

engine::Routine IngameManager::CRShowViewWithDelay(ViewType viewType, float delay) {
  co_await engine::WaitForSeconds(delay);
  if (SessionScreens* views = screens.Get()) views->OnShowView(viewType);
}

engine::Routine IngameManager::CREnableTouch(float delay) {
  co_await engine::WaitForSeconds(delay);
  disableTouch = false;
}

bool IngameManager::IsHeld() const {
  return isPause_ || ingameState != IngameState::Ingame_Playing;
}

engine::Routine IngameManager::CRCreateWaves() {
  const int totalWaves = static_cast<int>(listWaveParams.size());
  if (SessionScreens* view = screens.Get()) view->UpdateWaves(waveParamsIndex + 1, totalWaves);

  while (waveParamsIndex < totalWaves) {
    const WaveParams wave = listWaveParams[static_cast<std::size_t>(waveParamsIndex)];
    int remaining = wave.TargetAmount();
    const int speed = currentLevelConfigs ? currentLevelConfigs->DrawTargetMovementSpeed(Rng()) : 0;

    while (remaining > 0) {
      ReleaseTarget(speed);
      co_await engine::WaitForSeconds(wave.DelayTime());
      --remaining;
      while (IsHeld()) co_await engine::NextFrame();
    }

    while (!AllTargetsDestroyed()) co_await engine::WaitForSeconds(kCheckInterval);

    const int coins =
        currentLevelConfigs ? currentLevelConfigs->DrawCoinItemAmountPerWave(Rng()) : 0;
    for (int i = 0; i < coins; ++i) {
      ReleaseCoin(speed * 2);
      co_await engine::WaitForSeconds(kCoinReleaseInterval);
    }
    co_await engine::WaitForSeconds(kCoinReleaseInterval);

    if (waveParamsIndex == totalWaves - 1) {
      while (!AllCoinsDestroyed()) co_await engine::WaitForSeconds(kCheckInterval);
      // A lost session stays lost, whatever is collected after the loss.
      if (ingameState != IngameState::Ingame_GameOver) CompletedLevel();
      co_return;
    }
    ++waveParamsIndex;
    if (SessionScreens* view = screens.Get()) {
      view->UpdateWaves(waveParamsIndex + 1, totalWaves);
    }
  }
  co_await engine::NextFrame();
}

engine::Routine IngameManager::CRCreateBossState() {
  if (!bossStateConfig) co_return;
  const std::vector<BossConfiguration>& bosses = bossStateConfig->ListBossConfiguration();
  const int totalBoss = static_cast<int>(bosses.size());
  if (SessionScreens* view = screens.Get()) view->UpdateDestroyedBoss(destroyedBoss, totalBoss);

  for (int i = 0; i < totalBoss; ++i) {
    const BossConfiguration config = bosses[static_cast<std::size_t>(i)];
    if (PoolManager* pool = PoolManager::Instance()) {
      if (BossController* boss = pool->GetBossController(config.BossType())) {
        PlaceAndActivate(*boss, kReleasePoint);
        const float health = config.DrawHealthAmount(Rng());
        const int speed = config.DrawMovementSpeed(Rng());
        boss->OnSetup(health, speed);
      }
    }
    co_await engine::WaitForSeconds(bossStateConfig->BossDelayTime());
    while (IsHeld()) co_await engine::NextFrame();

    if (i == totalBoss - 1) {
      while (!AllBossesDestroyed()) co_await engine::WaitForSeconds(kCheckInterval);
      if (ingameState != IngameState::Ingame_GameOver) CompletedLevel();
      co_return;
    }
  }
}

void IngameManager::ReleaseTarget(int speed) {
  PoolManager* pool = PoolManager::Instance();
  if (pool == nullptr) return;
  TargetController* target = pool->GetTargetController();
  if (target == nullptr) return;
  PlaceAndActivate(*target, kReleasePoint);
  const TargetConfiguration* config = GetTargetConfiguration();
  if (config == nullptr) {
    // A level without target kinds: the data check reports it; play goes on without it.
    target->gameObject().SetActive(false);
    if (!reportedNoTargetConfiguration_) {
      reportedNoTargetConfiguration_ = true;
      platform::LogError("level " + std::to_string(currentLevel_) +
                         " has no target configuration; its targets are not released");
    }
    return;
  }
  const int number = config->DrawNumber(Rng());
  const float health = config->DrawHealthAmount(Rng());
  target->OnSetup(number, speed, health, ToEngineColor(config->Color()));
}

void IngameManager::ReleaseCoin(int speed) {
  PoolManager* pool = PoolManager::Instance();
  if (pool == nullptr) return;
  CoinController* coin = pool->GetCoinController();
  if (coin == nullptr) return;
  PlaceAndActivate(*coin, kReleasePoint);
  coin->OnSetup(speed);
}

bool IngameManager::AllTargetsDestroyed() const {
  const PoolManager* pool = PoolManager::Instance();
  return pool == nullptr || pool->AreAllTargetsDestroyed();
}

bool IngameManager::AllCoinsDestroyed() const {
  const PoolManager* pool = PoolManager::Instance();
  return pool == nullptr || pool->AreAllCoinsDestroyed();
}

bool IngameManager::AllBossesDestroyed() const {
  const PoolManager* pool = PoolManager::Instance();
  return pool == nullptr || pool->AreAllBossesDestroyed();
}

void IngameManager::UpdateDestroyedBoss() {
  --destroyedBoss;
  const int totalBoss =
      bossStateConfig ? static_cast<int>(bossStateConfig->ListBossConfiguration().size()) : 0;
  if (SessionScreens* view = screens.Get()) view->UpdateDestroyedBoss(destroyedBoss, totalBoss);
}

// ---------------------------------------------------------------- per-frame touch

void IngameManager::Update() {
  if (ingameState != IngameState::Ingame_Playing) return;
  HandleTouchDown();
  if (!HandleDrag()) return;
  HandleRelease();
  CheckFinishLine();
}

void IngameManager::HandleTouchDown() {
  if (!engine::Input::PointerDown() || disableTouch) return;
  if (PressLandedOnUI()) return;
  engine::Ray ray;
  if (!RayFromPointer(ray)) return;
  PoolManager* pool = PoolManager::Instance();
  if (pool == nullptr) return;

  engine::RaycastHit hit;
  if (engine::Physics::Raycast(ray, hit, kTouchRayLength, letterLayerMask)) {
    PlayClip(&SoundManager::TouchObject);
    if (LetterController* letter = pool->FindLetterController(hit.transform())) {
      selectedLetter = letter;
      letter->SetSelected(true);
    }
  }
  if (engine::Physics::Raycast(ray, hit, kTouchRayLength, canonLayerMask)) {
    PlayClip(&SoundManager::TouchObject);
    if (CanonController* canon = pool->FindCanonController(hit.transform())) {
      selectedCanon = canon;
      canon->SetSelected(true);
    }
  }
  if (engine::Physics::Raycast(ray, hit, kTouchRayLength, bombLayerMask)) {
    PlayClip(&SoundManager::TouchObject);
    if (BombController* bomb = pool->FindBombController(hit.transform())) {
      selectedBomb = bomb;
      bomb->SetSelected(true);
    }
    return;  // a bomb in front of a booster item keeps the item
  }
  if (engine::Physics::Raycast(ray, hit, kTouchRayLength, boosterLayerMask)) {
    PlayClip(&SoundManager::CollectBooster);
    if (BoosterController* booster = pool->FindBoosterController(hit.transform())) {
      const BoosterType type = booster->BoosterType();
      const auto amount = static_cast<float>(booster->BoostUpAmount());
      for (std::size_t i = 0; i < listActiveLetter.size(); ++i) {
        if (LetterController* letter = listActiveLetter[i].Get()) {
          letter->HandleCollectBooster(type, amount);
        }
      }
      booster->gameObject().SetActive(false);
    }
  }
}

bool IngameManager::HandleDrag() {
  if (!engine::Input::PointerHeld() || engine::Input::PointerDown() || disableTouch) return true;
  engine::Ray ray;
  if (!RayFromPointer(ray)) return true;
  const engine::Plane dragPlane(engine::vec3::Up(), engine::vec3::Zero());
  float enter = 0.f;
  if (!dragPlane.Raycast(ray, enter)) return true;
  const engine::Vec3 point = ray.GetPoint(enter);

  if (LetterController* letter = selectedLetter.Get()) {
    engine::Transform& t = letter->transform();
    t.SetPosition({point.x, t.position().y, point.z});
    for (std::size_t i = 0; i < listActiveLetter.size(); ++i) {
      LetterController* other = listActiveLetter[i].Get();
      if (other != nullptr && other != letter) other->HandleOutline(*letter);
    }
  } else if (CanonController* canon = selectedCanon.Get()) {
    engine::Transform& t = canon->transform();
    t.SetPosition({point.x, t.position().y, point.z});
  } else if (BombController* bomb = selectedBomb.Get()) {
    if (!bomb->gameObject().activeInHierarchy()) {
      selectedBomb.Reset();
      return false;
    }
    bomb->Move({point.x, bomb->transform().position().y, point.z});
  }
  return true;
}

void IngameManager::HandleRelease() {
  if (!engine::Input::PointerUp() || disableTouch) return;

  if (LetterController* letter = selectedLetter.Get()) {
    disableTouch = true;
    LetterController* target = ClosestLetter();
    if (target == nullptr) {
      TileController* tile = ClosestTile(letter->transform());
      if (tile == nullptr || tile->IsOcupied()) {
        letter->SnapToOriginal();
        StartCoroutine(CREnableTouch(kSnapHomeTouchDelay));
      } else {
        letter->MoveToOtherPosition(tile->transform().position());
        StartCoroutine(CREnableTouch(kMoveToTileTouchDelay));
      }
      letter->SetSelected(false);
      selectedLetter.Reset();
    } else if (target->LetterType() == letter->LetterType()) {
      letter->SnapToOtherLetter(*target);
      StartCoroutine(CRMergeLetter(target));
    } else {
      letter->SetSelected(false);
      letter->SnapToOriginal();
      selectedLetter.Reset();
      StartCoroutine(CREnableTouch(kSnapHomeTouchDelay));
    }
    return;
  }

  if (CanonController* canon = selectedCanon.Get()) {
    disableTouch = true;
    TileController* tile = ClosestTile(canon->transform());
    if (canon->IsOverlapLetter() || tile == nullptr || tile->IsOcupied()) {
      canon->SnapToOriginal();
      StartCoroutine(CREnableTouch(kSnapHomeTouchDelay));
    } else {
      canon->MoveToOtherPosition(tile->transform().position());
      StartCoroutine(CREnableTouch(kMoveToTileTouchDelay));
    }
    canon->SetSelected(false);
    selectedCanon.Reset();
    return;
  }

  if (BombController* bomb = selectedBomb.Get()) {
    bomb->SetSelected(false);
    selectedBomb.Reset();
  }
}

void IngameManager::CheckFinishLine() {
  if (ingameState != IngameState::Ingame_Playing) return;
  const engine::GameObject* finishLine = finishLineTrans.Get();
  if (finishLine == nullptr) return;
  engine::Collider* first[1] = {nullptr};
  if (engine::Physics::OverlapBox(finishLine->transform().position(), kFinishLineHalfExtents,
                                  engine::QuatIdentity(), targetLayerMask, first, 1) == 0) {
    return;
  }
  detectedTarget = &first[0]->gameObject();

  for (std::size_t i = 0; i < listActiveLetter.size(); ++i) {
    if (LetterController* letter = listActiveLetter[i].Get()) letter->OnExplode();
  }

  bool rewardedReady = false;
  if (!isRevived_) {
    ServicesManager* services = Services();
    if (const AdManager* ads = services ? services->AdManager() : nullptr) {
      rewardedReady = ads->IsRewardedAdReady();
    }
  }
  if (isRevived_ || !rewardedReady) {
    SetIngameState(IngameState::Ingame_GameOver);
    StartCoroutine(CRShowViewWithDelay(ViewType::ENDGAME_VIEW, 1.f));
    CreateScreenshot();
    if (SoundManager* sound = Sound()) sound->StopMusic(kMusicFadeTime);
    PlayClip(&SoundManager::LevelFailed);
  } else {
    Revive();
  }
}

// ---------------------------------------------------------------- merging and new pieces

engine::Routine IngameManager::CRMergeLetter(engine::Ref<LetterController> targetLetter) {
  const engine::Ref<LetterController> heldLetter = selectedLetter;
  std::erase_if(listActiveLetter, [&](const engine::Ref<LetterController>& l) {
    return l == heldLetter || l == targetLetter;
  });

  co_await engine::WaitForSeconds(kMergeStepTime);

  if (LetterController* held = heldLetter.Get()) held->gameObject().SetActive(false);
  LetterType targetType = LetterType::A;
  engine::Vec3 targetPos{0.f};
  if (LetterController* target = targetLetter.Get()) {
    targetType = target->LetterType();
    targetPos = target->transform().position();
    target->gameObject().SetActive(false);
  }
  selectedLetter.Reset();
  PlayClip(&SoundManager::MergeLetter);

  if (targetLetter) {
    if (PoolManager* pool = PoolManager::Instance()) {
      if (LetterController* merged =
              pool->GetLetterController(Utilities::GetNextLetterType(targetType))) {
        PlaceAndActivate(*merged, targetPos);
        merged->OnSetup();
        listActiveLetter.push_back(merged);
      }
    }
  }

  co_await engine::WaitForSeconds(kMergeStepTime);
  disableTouch = false;
}

void IngameManager::AddLetter(Brisvane::LetterType letterType) {
  TileController* tile = FirstFreeTile();
  if (tile == nullptr) return;
  PlayClip(&SoundManager::CreateLetter);
  PoolManager* pool = PoolManager::Instance();
  LetterController* letter = pool ? pool->GetLetterController(letterType) : nullptr;
  if (letter == nullptr) return;
  const engine::Vec3 tilePos = tile->transform().position();
  PlaceAndActivate(*letter, {tilePos.x, 0.f, tilePos.z});
  letter->OnSetup();
  listActiveLetter.push_back(letter);
}

bool IngameManager::AddCanon(CanonType canonType) {
  bool placed = false;
  if (TileController* tile = FirstFreeTile()) {
    PlayClip(&SoundManager::CreateCanon);
    PoolManager* pool = PoolManager::Instance();
    if (CanonController* canon = pool ? pool->GetCanonController(canonType) : nullptr) {
      const engine::Vec3 tilePos = tile->transform().position();
      PlaceAndActivate(*canon, {tilePos.x, 0.f, tilePos.z});
      canon->OnSetup();
      placed = canon->gameObject().activeSelf();
    }
  }
  isPause_ = false;
  disableTouch = false;
  return placed;
}

void IngameManager::AddBomb() {
  for (const engine::Vec3& place : listBombPosition) {
    if (engine::Physics::CheckSphere(place, kBombPlaceRadius, bombLayerMask)) continue;
    PlayClip(&SoundManager::CreateBomb);
    if (EffectManager* effects = EffectManager::Instance()) effects->CreateMergeLetterEffect(place);
    PoolManager* pool = PoolManager::Instance();
    BombController* bomb = pool ? pool->GetBombController() : nullptr;
    if (bomb == nullptr) return;
    PlaceAndActivate(*bomb, place);
    bomb->SetSelected(false);
    --currentBombAmount;
    if (SessionScreens* view = screens.Get()) {
      view->UpdateBombAmount(currentBombAmount, initialBombAmount);
    }
    return;
  }
}

TileController* IngameManager::FirstFreeTile() const {
  for (const auto& ref : tileControllers) {
    TileController* tile = ref.Get();
    if (tile != nullptr && !tile->IsOcupied()) return tile;
  }
  return nullptr;
}

// ---------------------------------------------------------------- touch helpers

LetterController* IngameManager::ClosestLetter() const {
  const LetterController* held = selectedLetter.Get();
  if (held == nullptr) return nullptr;
  const engine::Vec3 heldPos = held->transform().position();
  LetterController* best = nullptr;
  float bestDistance = kLetterReach;
  for (const auto& ref : listActiveLetter) {
    LetterController* letter = ref.Get();
    if (letter == nullptr || letter == held) continue;
    const float d = engine::Distance(letter->transform().position(), heldPos);
    if (d < bestDistance) {
      best = letter;
      bestDistance = d;
    }
  }
  return best;
}

TileController* IngameManager::ClosestTile(const engine::Transform& given) const {
  const engine::Vec3 pos = given.position();
  TileController* best = nullptr;
  float bestDistance = kTileReach;
  for (const auto& ref : tileControllers) {
    TileController* tile = ref.Get();
    if (tile == nullptr) continue;
    const float d = engine::Distance(tile->transform().position(), pos);
    if (d < bestDistance) {
      best = tile;
      bestDistance = d;
    }
  }
  return best;
}

bool IngameManager::PressLandedOnUI() const {
  return engine::UIEventSystem::Current().PointerDownConsumedByUI();
}

}  // namespace Brisvane
