#pragma once
// The play session of the in-game scene, and the face every other system talks to. It
// owns its parts: the settings the scene builder fills (inherited, so they keep their
// names), the board, the touch input, the wave director and the state machine. Set-up
// picks the level or boss stage, dresses the scene and places the first letters; every
// frame runs the touch input and then the finish-line test.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "game/data/booster_configuration.h"
#include "game/data/boss_state_configuration.h"
#include "game/data/enums.h"
#include "game/data/letter_configuration.h"
#include "game/data/letter_object_configuration.h"
#include "game/data/level_configuration.h"
#include "game/data/target_configuration.h"
#include "game/data/wave_params.h"
#include "game/play/play_session.h"
#include "game/session/board.h"
#include "game/session/session_settings.h"
#include "game/session/session_state_machine.h"
#include "game/session/touch_input.h"
#include "game/session/wave_director.h"

namespace Brisvane {

class BombController;
class CanonController;
class LetterController;
class TileController;

class IngameManager : public PlaySession, public SessionSettings {
 public:
  IngameManager();
  // A copy (a cloned scene object) has the same settings and a session not yet started.
  IngameManager(const IngameManager& other);
  IngameManager& operator=(const IngameManager&) = delete;

  // The live session of this scene, or null.
  static IngameManager* Instance() { return instance.Get(); }
  // Raised with the new state on every change of state. An empty handler is subscribed
  // at static initialisation, so raising it never finds it empty.
  static inline engine::Event<Brisvane::IngameState> IngameStateChanged = [] {
    engine::Event<Brisvane::IngameState> event;
    event.Subscribe([](Brisvane::IngameState) {});
    return event;
  }();

  // --- Properties ---
  Brisvane::IngameState IngameState() const override { return state_.State(); }
  int CurrentLevel() const { return currentLevel_; }
  bool IsRevived() const { return state_.IsRevived(); }                  // a revive was used
  bool IsBossState() const override { return director_.IsBossState(); }  // a boss stage
  bool IsPause() const override { return state_.IsPause(); }             // the cannon shop is open
  float ReviveWaitTime() const { return reviveWaitTime; }

  // --- Hooks ---
  // Takes the place of an older session (destroyed at once) as Instance.
  void Awake() override;
  // Level set-up: frame rate, wallet reset, level or boss-stage choice, look, waves,
  // initial letters, bomb places, then PlayingGame 0.15 s later once the tutorial was seen.
  void Start() override;
  // Touch down, drag and release (only while playing), then the finish-line check.
  void Update() override;
  // Clears Instance if it is this session.
  void OnDestroy() override;
  // Sent to the background: a held piece goes home, since the finger's release comes while
  // the game is stopped and no frame of play ever sees it.
  void OnApplicationPause(bool paused) override;

  // --- State machine ---
  // Enters playing: the first start (music, wave or boss routine, bomb stats) or the
  // return from a revive (clears what stands near the line, sets the letters up again).
  void PlayingGame() { state_.PlayingGame(); }
  void Revive() { state_.Revive(); }
  // The revive declined, timed out or unrewarded: the end screen 0.25 s later.
  void GameOver() { state_.GameOver(); }
  void CompletedLevel() { state_.CompletedLevel(); }
  // A rewarded video completed during the revive offer: mark the revive used and call
  // PlayingGame 0.05 s later.
  void SetContinueGame() { state_.SetContinueGame(); }
  // Opens or closes the cannon shop: sets IsPause, and disables touch while paused.
  void SetPause(bool pause) { state_.SetPause(pause); }

  // --- Bombs ---
  // A rewarded video for bombs completed: adds rewardBombAmount and updates the screen.
  void ResetBombAmount() { board_.AddBombsLeft(rewardBombAmount); }
  bool IsOutOfBomb() const { return board_.BombsLeft() <= 0; }

  // --- Configuration lookups ---
  // The boss stage's purchasable cannons in a boss stage, else the level entry's (empty
  // when the level has no entry).
  std::vector<CanonType> GetPurchasableCanonTypes() const;
  // The first look of that letter, or null.
  const LetterObjectConfiguration* GetLetterObjectConfiguration(
      Brisvane::LetterType letterType) const override;
  // Weighted choices over the level entry (null without an entry, an empty list, or when
  // the gate says no). The pointers stay valid for the session.
  const TargetConfiguration* GetTargetConfiguration() const { return director_.ChooseTarget(); }
  const LetterConfiguration* GetExtraLetterConfiguration() const override;
  const BoosterConfiguration* GetBoosterConfiguration() const override;

  // --- Board ---
  // A boss exploded: one boss fewer left, and the screen's boss counter follows.
  void UpdateDestroyedBoss() override { director_.BossDestroyed(); }
  bool ListsLetter(const LetterController& letter) const override { return board_.Lists(letter); }
  // An extra letter on the first free tile; lost when the board is full.
  void AddLetter(Brisvane::LetterType letterType) override { board_.AddLetter(letterType); }
  // A bought cannon on the first free tile; always ends the pause. True when a cannon was
  // placed and set up (false with no free tile or no cannon of that type), so the shop
  // charges only for a cannon the player got.
  bool AddCanon(CanonType canonType);
  // Whether a tile is free for a cannon.
  bool HasFreeTile() const { return board_.FirstFreeTile() != nullptr; }
  // A bomb on the first free bomb place; nothing spent when all five are taken. In a boss
  // stage it deals the stage's bomb damage to a boss.
  void AddBomb() {
    const auto& stage = director_.BossConfig();
    board_.AddBomb(stage ? stage->BombDamageAmount() : BossStateConfiguration().BombDamageAmount());
  }

  // --- Frame routines (parameters by value: they live across frames) ---
  // Waits delay seconds of game time (one frame for 0), then shows viewType.
  engine::Routine CRShowViewWithDelay(ViewType viewType, float delay);
  // Waits delay seconds, then enables touch again.
  engine::Routine CREnableTouch(float delay) { return touch_.CREnableTouch(delay); }
  // Releases the waves of a normal level, pays out coin items, completes the level.
  engine::Routine CRCreateWaves() { return director_.CRCreateWaves(); }
  // Releases the bosses of a boss stage one after another, completes the stage.
  engine::Routine CRCreateBossState() { return director_.CRCreateBossState(); }
  // Merges the held letter into targetLetter: the next letter appears at its place.
  engine::Routine CRMergeLetter(engine::Ref<LetterController> targetLetter) {
    return touch_.CRMergeLetter(std::move(targetLetter));
  }

  // --- Touch helpers ---
  // The letter of the board, other than the held one, nearest to it and strictly closer
  // than 1.3 (ties: earlier in the list), or null.
  LetterController* ClosestLetter() const { return board_.ClosestLetter(SelectedLetter()); }
  // The tile nearest to the given piece and strictly closer than 2 (ties: earlier), or null.
  TileController* ClosestTile(const engine::Transform& given) const {
    return board_.ClosestTile(given);
  }

  // --- Run-time state, read only ---
  const std::vector<engine::Ref<LetterController>>& ListActiveLetter() const {
    return board_.Letters();
  }
  const std::vector<WaveParams>& ListWaveParams() const { return director_.Waves(); }
  const std::vector<engine::Vec3>& ListBombPosition() const { return board_.BombPlaces(); }
  const std::optional<LevelConfiguration>& CurrentLevelConfigs() const {
    return director_.LevelConfig();
  }
  const std::optional<BossStateConfiguration>& BossStateConfig() const {
    return director_.BossConfig();
  }
  LetterController* SelectedLetter() const { return touch_.SelectedLetter(); }
  CanonController* SelectedCanon() const { return touch_.SelectedCanon(); }
  BombController* SelectedBomb() const { return touch_.SelectedBomb(); }
  engine::GameObject* DetectedTarget() const { return state_.DetectedTarget(); }
  const std::string& BackgroundMusic() const { return state_.BackgroundMusic(); }
  int WaveParamsIndex() const { return director_.WaveIndex(); }  // 0-based
  int CurrentBombAmount() const { return board_.BombsLeft(); }
  int DestroyedBoss() const { return director_.BossesLeft(); }  // bosses not yet destroyed
  bool IsTouchDisabled() const { return touch_.IsDisabled(); }
  int MergeCount() const { return touch_.MergeCount(); }  // merges made this session
  bool IsStarted() const { return state_.IsStarted(); }   // play has started once

 private:
  // The tests' way to hold a level's waves back and to set the bombs left, which no
  // player call does (tests/support).
  friend class IngameManagerTestPeer;

  // Initial letters of the selected character's type on tiles 0..count-1.
  void PlaceInitialLetters(int minAmount, int maxAmount);
  // Background colours and platform look of a level entry or stage.
  void ApplyLook(const Color& topColor, const Color& bottomColor, PlatformType platformType);

  static inline engine::Ref<IngameManager> instance;
  Board board_;
  TouchInput touch_;
  WaveDirector director_;
  SessionStateMachine state_;
  int currentLevel_ = 0;
};

}  // namespace Brisvane
