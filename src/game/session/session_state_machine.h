#pragma once
// The states of a session — playing, revive, game over, level completed — and what each
// change does: the screens shown and when, music, screenshots, progress stored. Both ways
// of losing (an enemy at the finish line with no revive left, and a declined revive) end
// the session through one path.
#include <string>

#include "engine/game_object.h"
#include "engine/object.h"
#include "game/data/enums.h"
#include "game/session/session_settings.h"

namespace Brisvane {

class Board;
class IngameManager;
class TouchInput;
class WaveDirector;

class SessionStateMachine {
 public:
  SessionStateMachine(IngameManager& session, const SessionSettings& settings, Board& board,
                      WaveDirector& director, TouchInput& touch)
      : session_(session), settings_(settings), board_(board), director_(director), touch_(touch) {}

  Brisvane::IngameState State() const { return ingameState_; }
  bool IsRevived() const { return isRevived_; }
  bool IsStarted() const { return started_; }
  bool IsPause() const { return isPause_; }
  engine::GameObject* DetectedTarget() const { return detectedTarget_.Get(); }
  const std::string& BackgroundMusic() const { return backgroundMusic_; }

  // A new session: no revive used, the level's or stage's music.
  void Reset(std::string backgroundMusic);

  void PlayingGame();
  void Revive();
  void GameOver();
  void CompletedLevel();
  void SetContinueGame();
  void SetPause(bool pause);
  void EndPause();
  // The loss test at the finish line (box of half-extents 5, 2, 0.15 on the target layer).
  void CheckFinishLine();

  // The top-level ancestor of the confetti effects, or null (none, or it would be the
  // session's own hierarchy).
  engine::GameObject* ConfettiGroup() const;

 private:
  // Stores a different state and raises the state-change event; the same state does nothing.
  void SetIngameState(Brisvane::IngameState state);
  // The one way a session is lost: game over, the end screen after `endScreenDelay`, a
  // screenshot for sharing when asked, the music stopped, the failure sound.
  void EndSessionLost(float endScreenDelay, bool takeScreenshot);
  // After a revive: the boss on the detected target, or every target and coin item less
  // than 20 units beyond the finish line, explodes.
  void ClearNearFinishLine();
  void StoreProgress();

  IngameManager& session_;
  const SessionSettings& settings_;
  Board& board_;
  WaveDirector& director_;
  TouchInput& touch_;
  Brisvane::IngameState ingameState_ = Brisvane::IngameState::Ingame_GameOver;
  engine::Ref<engine::GameObject> detectedTarget_;  // the enemy that reached the line
  std::string backgroundMusic_;                     // clip name of the level or stage
  bool isRevived_ = false;
  bool isPause_ = false;
  bool started_ = false;  // play has started once this session
};

}  // namespace Brisvane
