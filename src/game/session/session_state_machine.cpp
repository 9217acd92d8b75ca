#include "game/session/session_state_machine.h"

#include <cstddef>
#include <utility>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "game/data/settings_keys.h"
#include "game/enemies/boss_controller.h"
#include "game/enemies/coin_controller.h"
#include "game/enemies/target_controller.h"
#include "game/pools/pool_manager.h"
#include "game/services/ad_manager.h"
#include "game/services/leaderboard_manager.h"
#include "game/services/play_clip.h"
#include "game/services/services_manager.h"
#include "game/services/share_manager.h"
#include "game/services/sound_manager.h"
#include "game/session/board.h"
#include "game/session/ingame_manager.h"
#include "game/session/touch_input.h"
#include "game/session/wave_director.h"
#include "platform/platform.h"

namespace Brisvane {

namespace {

// The loss test around the finish line.
constexpr engine::Vec3 kFinishLineHalfExtents{5.f, 2.f, 0.15f};
// Colliders the loss test looks at in one frame; more than this many on the line at once
// are looked at in the next frames, as the coin items among them leave.
constexpr int kFinishLineProbe = 8;
// On a revive, what stands less than this far beyond the finish line is cleared.
constexpr float kReviveClearDistance = 20.f;
constexpr float kMusicFadeTime = 0.5f;
constexpr float kContinueDelay = 0.05f;
// The end screen after a loss at the finish line, and after a declined revive.
constexpr float kLostAtLineEndScreenDelay = 1.f;
constexpr float kReviveDeclinedEndScreenDelay = 0.25f;
constexpr float kReviveScreenDelay = 1.f;
constexpr float kCompletedEndScreenDelay = 1.f;

SoundManager* Sound() {
  ServicesManager* services = ServicesManager::Instance();
  return services ? services->SoundManager() : nullptr;
}

void CreateScreenshot() {
  ServicesManager* services = ServicesManager::Instance();
  if (ShareManager* share = services ? services->ShareManager() : nullptr) {
    share->CreateScreenshot();
  }
}

bool RewardedAdReady() {
  ServicesManager* services = ServicesManager::Instance();
  const AdManager* ads = services ? services->AdManager() : nullptr;
  return ads != nullptr && ads->IsRewardedAdReady();
}

}  // namespace

void SessionStateMachine::Reset(std::string backgroundMusic) {
  isRevived_ = false;
  started_ = false;
  backgroundMusic_ = std::move(backgroundMusic);
}

void SessionStateMachine::SetIngameState(Brisvane::IngameState state) {
  if (state == ingameState_) return;
  // A piece held when play stops goes back home, so no stale hold outlives the state.
  if (ingameState_ == IngameState::Ingame_Playing) touch_.DropHeld();
  ingameState_ = state;
  IngameManager::IngameStateChanged.Raise(state);
}

void SessionStateMachine::PlayingGame() {
  // Play starts once, and comes back only from the revive offer: a second start would
  // run a second wave routine.
  if (started_ && !(isRevived_ && ingameState_ == IngameState::Ingame_Revive)) return;
  const bool returning = started_;
  started_ = true;
  SetIngameState(IngameState::Ingame_Playing);
  if (returning) {
    session_.StartCoroutine(session_.CRShowViewWithDelay(ViewType::INGAME_VIEW, 0.f));
    if (SoundManager* sound = Sound()) sound->ResumeMusic(kMusicFadeTime);
    // The letters come back first: a target cleared below may add an extra letter to the
    // list, which would otherwise be set up a second time with the rest and fire twice
    // as often. That letter may still take a returning letter's tile, whose collider
    // stays off while it scales up.
    board_.SetUpLettersAgain();
    ClearNearFinishLine();
    return;
  }
  if (SoundManager* sound = Sound()) sound->PlayMusic(backgroundMusic_, kMusicFadeTime);
  if (director_.IsBossState()) {
    session_.StartCoroutine(director_.CRCreateBossState());
  } else {
    session_.StartCoroutine(director_.CRCreateWaves());
  }
  if (SessionScreens* screens = settings_.screens.Get()) {
    screens->SetupBombStats(settings_.initialBombAmount, board_.BombsLeft(),
                            settings_.rewardBombAmount);
  }
}

void SessionStateMachine::ClearNearFinishLine() {
  PoolManager* pool = PoolManager::Instance();
  if (pool == nullptr) return;
  if (director_.IsBossState()) {
    if (engine::GameObject* target = detectedTarget_.Get()) {
      if (BossController* boss = pool->FindBossController(&target->transform())) boss->OnExplode();
    }
    return;
  }
  const engine::GameObject* finishLine = settings_.finishLineTrans.Get();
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

void SessionStateMachine::Revive() {
  SetIngameState(IngameState::Ingame_Revive);
  session_.StartCoroutine(session_.CRShowViewWithDelay(ViewType::REVIVE_VIEW, kReviveScreenDelay));
  CreateScreenshot();
  if (SoundManager* sound = Sound()) sound->PauseMusic(kMusicFadeTime);
}

void SessionStateMachine::GameOver() {
  EndSessionLost(kReviveDeclinedEndScreenDelay, /*takeScreenshot=*/false);
}

void SessionStateMachine::EndSessionLost(float endScreenDelay, bool takeScreenshot) {
  SetIngameState(IngameState::Ingame_GameOver);
  session_.StartCoroutine(session_.CRShowViewWithDelay(ViewType::ENDGAME_VIEW, endScreenDelay));
  if (takeScreenshot) CreateScreenshot();
  if (SoundManager* sound = Sound()) sound->StopMusic(kMusicFadeTime);
  PlayClip(&SoundManager::LevelFailed);
}

void SessionStateMachine::CompletedLevel() {
  // Only a session in play completes: not one lost, nor one waiting on the revive offer.
  if (ingameState_ != IngameState::Ingame_Playing) return;
  SetIngameState(IngameState::Ingame_CompleteLevel);
  session_.StartCoroutine(
      session_.CRShowViewWithDelay(ViewType::ENDGAME_VIEW, kCompletedEndScreenDelay));
  if (SoundManager* sound = Sound()) sound->StopMusic(kMusicFadeTime);
  CreateScreenshot();
  PlayClip(&SoundManager::LevelCompleted);

  if (engine::GameObject* confetti = ConfettiGroup()) confetti->SetActive(true);
  for (const auto& effect : settings_.confettiEffects) {
    if (engine::ParticleSystem* particle = effect.Get()) particle->Play();
  }
  StoreProgress();
}

void SessionStateMachine::StoreProgress() {
  if (settings_.testLevel != 0) return;
  platform::ISettingsStore& settings = platform::Settings();
  if (const auto& stage = director_.BossConfig(); director_.IsBossState() && stage) {
    settings.SetInt(SettingsKeys::PPK_PASSED_BOSS_STATE, stage->InitLevel());
    return;
  }
  settings.SetInt(SettingsKeys::PPK_SAVED_LEVEL,
                  settings.GetInt(SettingsKeys::PPK_SAVED_LEVEL, 0) + 1);
  if (!settings.GetString(SettingsKeys::PPK_SAVED_USER_NAME).empty()) {
    ServicesManager* services = ServicesManager::Instance();
    if (LeaderboardManager* leaderboard = services ? services->LeaderboardManager() : nullptr) {
      leaderboard->SetPlayerLeaderboardData();
    }
  }
}

void SessionStateMachine::SetContinueGame() {
  isRevived_ = true;
  session_.Invoke([this] { PlayingGame(); }, kContinueDelay);
}

void SessionStateMachine::SetPause(bool pause) {
  isPause_ = pause;
  touch_.SetPaused(pause);
  touch_.SetDisabled(pause);
}

void SessionStateMachine::EndPause() {
  isPause_ = false;
  touch_.SetPaused(false);
}

void SessionStateMachine::CheckFinishLine() {
  if (ingameState_ != IngameState::Ingame_Playing) return;
  const engine::GameObject* finishLine = settings_.finishLineTrans.Get();
  if (finishLine == nullptr) return;
  engine::Collider* found[kFinishLineProbe] = {};
  const int count = engine::Physics::OverlapBox(finishLine->transform().position(),
                                                kFinishLineHalfExtents, engine::QuatIdentity(),
                                                settings_.targetLayerMask, found, kFinishLineProbe);
  // Coin items share the targets' layer but are a reward, not a threat: one that reaches
  // the line is missed and leaves; only a target or a boss ends the level.
  const PoolManager* pool = PoolManager::Instance();
  engine::Collider* enemy = nullptr;
  for (int i = 0; i < count; ++i) {
    CoinController* coin = pool ? pool->FindCoinController(&found[i]->transform()) : nullptr;
    if (coin != nullptr) {
      coin->OnMissed();
    } else if (enemy == nullptr) {
      enemy = found[i];
    }
  }
  if (enemy == nullptr) return;
  detectedTarget_ = &enemy->gameObject();
  touch_.DropHeld();  // before the letters blow up, while the held one can still go home
  board_.ExplodeLetters();

  if (isRevived_ || !RewardedAdReady()) {
    EndSessionLost(kLostAtLineEndScreenDelay, /*takeScreenshot=*/true);
  } else {
    Revive();
  }
}

engine::GameObject* SessionStateMachine::ConfettiGroup() const {
  for (const auto& effect : settings_.confettiEffects) {
    if (const engine::ParticleSystem* particle = effect.Get()) {
      engine::GameObject& group = particle->transform().root().gameObject();
      // A group that holds the session itself would switch the session off with it.
      if (&group == &session_.transform().root().gameObject()) return nullptr;
      return &group;
    }
  }
  return nullptr;
}

}  // namespace Brisvane
