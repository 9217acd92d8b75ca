/*
 * Sets up a play session and steps it frame by frame, leaving play itself to four parts that hold
 * references to the session or its settings and to one another. Start readies touch, bombs and the
 * look and letters of the chosen stage or level; play begins with PlayingGame, which Start
 * schedules or leaves to another caller. While playing, Update runs touch input first and the
 * finish-line test second. The remaining methods serve the cannon shop and draw configurations
 * from the chosen stage or level.
 */
#include "game/session/ingame_manager.h"

#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time.h"
#include "game/data/configuration_lookup.h"
#include "game/data/engine_random_source.h"
#include "game/data/settings_keys.h"
#include "game/data/utilities.h"
#include "game/services/character_container.h"
#include "game/services/coin_manager.h"
#include "game/services/services_manager.h"
#include "platform/platform.h"

namespace Brisvane {

namespace {

// At 60 frames a second this is about nine frames. The in-game view is shown one frame after
// Start, so it is there when PlayingGame fills its bomb counter, a call that does nothing without
// that screen.
constexpr float kTutorialSeenStartDelay = 0.15f;

}  // namespace

// The members are built in declaration order, so state_ comes last and receives parts that already
// exist. Where *this is passed twice, it serves once as the session and once as its settings.
IngameManager::IngameManager()
    : board_(*this),
      touch_(*this, *this, board_),
      director_(*this, *this),
      state_(*this, *this, board_, director_, touch_) {}

// The parts are built anew, not copied: they hold references, and copied ones would go on driving
// the other session.
IngameManager::IngameManager(const IngameManager& other)
    : PlaySession(other),
      SessionSettings(other),
      board_(*this),
      touch_(*this, *this, board_),
      director_(*this, *this),
      state_(*this, *this, board_, director_, touch_) {}

// ---------------------------------------------------------------- lifecycle

void IngameManager::Awake() {
  if (IngameManager* older = instance.Get(); older != nullptr && older != this) {
    engine::DestroyImmediate(&older->gameObject());
  }
  instance = this;
}

void IngameManager::OnDestroy() {
  // A session that has already been replaced must not clear its successor's entry.
  if (instance.Get() == this) instance.Reset();
}

void IngameManager::OnApplicationPause(bool paused) {
  if (paused) touch_.DropHeld();
}

void IngameManager::Start() {
  engine::Application::SetTargetFrameRate(60);
  if (ServicesManager* services = ServicesManager::Instance()) {
    if (CoinManager* wallet = services->CoinManager()) wallet->SetCollectedCoins(0);
  }
  StartCoroutine(CRShowViewWithDelay(ViewType::INGAME_VIEW, 0.f));

  touch_.SetDisabled(false);
  board_.Reset(initialBombAmount);

  // Stays off until CompletedLevel switches it on. ConfettiGroup gives null if its root also holds
  // this session, which would otherwise be switched off here.
  if (engine::GameObject* confetti = state_.ConfettiGroup()) confetti->SetActive(false);

  platform::ISettingsStore& settings = platform::Settings();
  const int level = testLevel != 0 ? testLevel : settings.GetInt(SettingsKeys::PPK_SAVED_LEVEL, 1);
  // The second argument is the InitLevel that StoreProgress saved for the last boss stage
  // completed, or 0 if none was.
  currentLevel_ =
      director_.ChooseStage(level, settings.GetInt(SettingsKeys::PPK_PASSED_BOSS_STATE, 0));

  // A boss stage takes precedence and needs no wave list, since PlayingGame then runs the boss
  // routine instead of the wave routine.
  if (const auto& stage = director_.BossConfig()) {
    state_.Reset(stage->BackgroundMusicClip());
    ApplyLook(stage->BackgroundTopColor(), stage->BackgroundBottomColor(), stage->PlatformType());
    PlaceInitialLetters(stage->MinInitialLetterAmount(), stage->MaxInitialLetterAmount());
  } else if (const auto& config = director_.LevelConfig()) {
    state_.Reset(config->BackgroundMusicClip());
    ApplyLook(config->BackgroundTopColor(), config->BackgroundBottomColor(),
              config->PlatformType());
    director_.BuildWaveList();
    PlaceInitialLetters(config->MinInitialLetterAmount(), config->MaxInitialLetterAmount());
  } else {
    // With neither entry the flags must still be cleared: PlayingGame returns early while the
    // started flag is set.
    state_.Reset({});
  }

  board_.MarkBombPlaces();

  if (Utilities::IsShowTutorial()) Invoke([this] { PlayingGame(); }, kTutorialSeenStartDelay);
}

void IngameManager::Update() {
  if (IngameState() != IngameState::Ingame_Playing) return;
  // A false result skips the finish-line test for this frame.
  if (!touch_.Update()) return;
  state_.CheckFinishLine();
}

void IngameManager::PlaceInitialLetters(int minAmount, int maxAmount) {
  EngineRandomSource random;
  const int count = DrawInt(random, minAmount, maxAmount);
  // Stays A when the services or the character container are missing.
  LetterType letterType = LetterType::A;
  if (ServicesManager* services = ServicesManager::Instance()) {
    if (const CharacterContainer* characters = services->CharacterContainer()) {
      letterType = characters->SelectedLetterType();
    }
  }
  board_.PlaceInitialLetters(count, letterType);
}

void IngameManager::ApplyLook(const Color& topColor, const Color& bottomColor,
                              PlatformType platformType) {
  if (backgroundMaterial) {
    backgroundMaterial->SetColor("_TopColor", ToEngineColor(topColor));
    backgroundMaterial->SetColor("_BottomColor", ToEngineColor(bottomColor));
  }
  const PlatformTypeConfiguration* look =
      FindPlatformTypeConfiguration(platformTypeConfigurations, platformType);
  // An unlisted platform type keeps the present platform, though the background colours above have
  // already changed.
  if (look == nullptr) return;
  if (engine::MeshFilter* filter = platformMeshFilter.Get()) {
    // find, unlike [], adds no empty entry for an unknown name; the old mesh then stays, and the
    // material below is still tried on its own.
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

// ---------------------------------------------------------------- board

bool IngameManager::AddCanon(CanonType canonType) {
  const bool placed = board_.AddCanon(canonType);
  // The pause ends even when nothing was placed. EndPause clears only the pause flags, so touch
  // has to be enabled separately.
  state_.EndPause();
  touch_.SetDisabled(false);
  return placed;
}

// ---------------------------------------------------------------- configuration lookups

std::vector<CanonType> IngameManager::GetPurchasableCanonTypes() const {
  if (IsBossState()) {
    const auto& stage = director_.BossConfig();
    return stage ? stage->ListPurchasableCanon() : std::vector<CanonType>{};
  }
  const auto& config = director_.LevelConfig();
  return config ? config->ListPurchasableCanon() : std::vector<CanonType>{};
}

const LetterObjectConfiguration* IngameManager::GetLetterObjectConfiguration(
    Brisvane::LetterType letterType) const {
  return FindLetterObjectConfiguration(letterObjectConfigurations, letterType);
}

const LetterConfiguration* IngameManager::GetExtraLetterConfiguration() const {
  EngineRandomSource random;
  // Bound by reference because the result may point into the entry; a local copy would be gone on
  // return.
  const auto& config = director_.LevelConfig();
  return config ? config->ChooseExtraLetterConfiguration(random) : nullptr;
}

const BoosterConfiguration* IngameManager::GetBoosterConfiguration() const {
  EngineRandomSource random;
  const auto& config = director_.LevelConfig();
  return config ? config->ChooseBoosterConfiguration(random) : nullptr;
}

// ---------------------------------------------------------------- frame routines

engine::Routine IngameManager::CRShowViewWithDelay(ViewType viewType, float delay) {
  co_await engine::WaitForSeconds(delay);
  // The screens are looked up after the wait, as they may have gone meanwhile. The session state
  // is not checked again, so a view once scheduled is shown whatever has changed since.
  if (SessionScreens* views = screens.Get()) views->OnShowView(viewType);
}

}  // namespace Brisvane
