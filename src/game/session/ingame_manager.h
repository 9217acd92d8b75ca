#pragma once
// The play session of the in-game scene: picks the level or boss stage and dresses the
// scene for it, runs the waves or bosses, handles touch, tiles and merging, watches the
// finish line and moves through playing, revive, game over and level completed.
#include <map>
#include <memory>
#include <optional>
#include <string>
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
#include "game/data/platform_type_configuration.h"
#include "game/data/target_configuration.h"
#include "game/data/wave_params.h"
#include "game/play/play_session.h"
#include "game/session/session_screens.h"

namespace engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace Brisvane {

class BombController;
class CanonController;
class LetterController;
class TileController;

class IngameManager : public PlaySession {
 public:
  // The live session of this scene, or null.
  static IngameManager* Instance() { return instance.Get(); }
  // Raised with the new state on every change of state. An empty handler is subscribed
  // at static initialisation, so raising it never finds it empty.
  static inline engine::Event<Brisvane::IngameState> IngameStateChanged = [] {
    engine::Event<Brisvane::IngameState> event;
    event.Subscribe([](Brisvane::IngameState) {});
    return event;
  }();

  // --- Settings (scene data) ---
  int testLevel = 0;           // when not 0: played instead of the stored level, nothing stored
  float reviveWaitTime = 5.f;  // seconds the revive screen waits
  int initialBombAmount = 3;   // bombs at the start of a session
  int rewardBombAmount = 3;    // bombs added by a rewarded video
  std::vector<LevelConfiguration> listLevelConfiguration;
  std::vector<BossStateConfiguration> listBossStateConfiguration;
  engine::Ref<engine::GameObject> finishLineTrans;         // centre of the loss test
  std::shared_ptr<engine::Material> backgroundMaterial;    // "_TopColor", "_BottomColor"
  engine::Ref<engine::MeshFilter> platformMeshFilter;      // receives the platform mesh
  engine::Ref<engine::MeshRenderer> platformMeshRenderer;  // receives the platform material
  engine::LayerMask letterLayerMask = 0;
  engine::LayerMask boosterLayerMask = 0;
  engine::LayerMask canonLayerMask = 0;
  engine::LayerMask bombLayerMask = 0;
  engine::LayerMask targetLayerMask = 0;
  // Played on completion; all share one top-level ancestor, the confetti group.
  std::vector<engine::Ref<engine::ParticleSystem>> confettiEffects;
  std::vector<engine::Ref<TileController>> tileControllers;  // board order, at least 5
  std::vector<LetterObjectConfiguration> letterObjectConfigurations;
  std::vector<PlatformTypeConfiguration> platformTypeConfigurations;
  // The meshes and materials the platform looks name, by asset name (the scene builder
  // fills them when it builds the scene).
  std::map<std::string, std::shared_ptr<engine::Mesh>> platformMeshAssets;
  std::map<std::string, std::shared_ptr<engine::Material>> platformMaterialAssets;
  // The screens the session shows and counts on (the scene builder hands the screen layer).
  engine::Ref<SessionScreens> screens;

  // --- Properties ---
  Brisvane::IngameState IngameState() const override { return ingameState; }
  int CurrentLevel() const { return currentLevel_; }
  bool IsRevived() const { return isRevived_; }               // a revive was used this session
  bool IsBossState() const override { return isBossState_; }  // this session is a boss stage
  bool IsPause() const override { return isPause_; }          // the cannon shop is open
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

  // --- State machine ---
  // Enters playing: the first start (music, wave or boss routine, bomb stats) or the
  // return from a revive (clears what stands near the line, sets the letters up again).
  void PlayingGame();
  void Revive();
  void GameOver();
  void CompletedLevel();
  // A rewarded video completed during the revive offer: mark the revive used and call
  // PlayingGame 0.05 s later.
  void SetContinueGame();
  // Opens or closes the cannon shop: sets IsPause and disableTouch to pause.
  void SetPause(bool pause);

  // --- Bombs ---
  // A rewarded video for bombs completed: adds rewardBombAmount and updates the screen.
  void ResetBombAmount();
  bool IsOutOfBomb() const { return currentBombAmount <= 0; }

  // --- Configuration lookups ---
  // The boss stage's purchasable cannons in a boss stage, else the level entry's (empty
  // when the level has no entry).
  std::vector<CanonType> GetPurchasableCanonTypes() const;
  // The first look of that letter, or null.
  const LetterObjectConfiguration* GetLetterObjectConfiguration(
      Brisvane::LetterType letterType) const override;
  // Weighted choices over the level entry (null without an entry, an empty list, or when
  // the gate says no). The pointers stay valid for the session.
  const TargetConfiguration* GetTargetConfiguration() const;
  const LetterConfiguration* GetExtraLetterConfiguration() const override;
  const BoosterConfiguration* GetBoosterConfiguration() const override;

  // --- Board ---
  // A boss exploded: one boss fewer left, and the screen's boss counter follows.
  void UpdateDestroyedBoss() override;
  // An extra letter on the first free tile; lost when the board is full.
  void AddLetter(Brisvane::LetterType letterType) override;
  // A bought cannon on the first free tile; always ends the pause. True when a cannon was
  // placed and set up (false with no free tile or no cannon of that type), so the shop
  // charges only for a cannon the player got.
  bool AddCanon(CanonType canonType);
  // Whether a tile is free for a cannon.
  bool HasFreeTile() const { return FirstFreeTile() != nullptr; }
  // A bomb on the first free bomb place; nothing spent when all five are taken.
  void AddBomb();

  // --- Frame routines (parameters by value: they live across frames) ---
  // Waits delay seconds of game time (one frame for 0), then shows viewType.
  engine::Routine CRShowViewWithDelay(ViewType viewType, float delay);
  // Waits delay seconds, then clears disableTouch.
  engine::Routine CREnableTouch(float delay);
  // Releases the waves of a normal level, pays out coin items, completes the level.
  engine::Routine CRCreateWaves();
  // Releases the bosses of a boss stage one after another, completes the stage.
  engine::Routine CRCreateBossState();
  // Merges selectedLetter into targetLetter: the next letter appears at its place.
  engine::Routine CRMergeLetter(engine::Ref<LetterController> targetLetter);

  // --- Touch helpers ---
  // The letter of listActiveLetter, other than selectedLetter, nearest to it and strictly
  // closer than 1.3 (ties: earlier in the list), or null.
  LetterController* ClosestLetter() const;
  // The tile nearest to the given piece and strictly closer than 2 (ties: earlier), or null.
  TileController* ClosestTile(const engine::Transform& given) const;

  // --- Run-time state ---
  Brisvane::IngameState ingameState = Brisvane::IngameState::Ingame_GameOver;
  std::vector<engine::Ref<LetterController>> listActiveLetter;  // order of arrival
  std::vector<WaveParams> listWaveParams;
  std::vector<engine::Vec3> listBombPosition;             // four units in front of tiles 0..4
  std::optional<LevelConfiguration> currentLevelConfigs;  // empty in a boss stage
  std::optional<BossStateConfiguration> bossStateConfig;  // empty in a normal level
  engine::Ref<LetterController> selectedLetter;
  engine::Ref<CanonController> selectedCanon;
  engine::Ref<BombController> selectedBomb;
  engine::Ref<engine::GameObject> detectedTarget;  // the enemy that reached the line
  std::string backgroundMusic;                     // clip name of the level or stage
  // The last touch ray-cast result is a local of the touch step (engine::RaycastHit):
  // nothing reads it in a later frame.
  int waveParamsIndex = 0;
  int currentBombAmount = 0;
  int destroyedBoss = 0;  // bosses of the stage not yet destroyed
  bool disableTouch = false;

 private:
  // Stores a different state and raises IngameStateChanged; the same state does nothing.
  void SetIngameState(Brisvane::IngameState state);
  // Initial letters of the selected character's type on tiles 0..count-1.
  void PlaceInitialLetters(int minAmount, int maxAmount);
  // Background colours and platform look of a level entry or stage.
  void ApplyLook(const Color& topColor, const Color& bottomColor, PlatformType platformType);
  // Touch steps. HandleDrag returns false when the frame's update must end at once (the
  // held bomb has exploded).
  void HandleTouchDown();
  bool HandleDrag();
  void HandleRelease();
  // The loss test at the finish line (box of half-extents 5, 2, 0.15 on the target layer).
  void CheckFinishLine();
  // True when this frame's press went to a screen control, not to the play field.
  bool PressLandedOnUI() const;

  // Set-up helpers.
  void BuildWaveList(const LevelConfiguration& config);
  // The top-level ancestor of the confetti effects, or null (none, or it would be the
  // session's own hierarchy).
  engine::GameObject* ConfettiGroup() const;
  // After a revive: the boss on detectedTarget, or every target and coin item less than
  // 20 units beyond the finish line, explodes.
  void ClearNearFinishLine();

  // Wave and boss helpers.
  bool IsHeld() const;  // paused, or not playing: releases hold
  void ReleaseTarget(int speed);
  void ReleaseCoin(int speed);
  bool AllTargetsDestroyed() const;
  bool AllCoinsDestroyed() const;
  bool AllBossesDestroyed() const;

  // The first tile in board order that no letter or cannon covers, or null.
  TileController* FirstFreeTile() const;

  static inline engine::Ref<IngameManager> instance;
  int currentLevel_ = 0;
  bool isRevived_ = false;
  bool isBossState_ = false;
  bool isPause_ = false;
  bool reportedNoTargetConfiguration_ = false;
};

}  // namespace Brisvane
