#pragma once
// The play session as the pieces, enemies and effects see it: whether play holds, whether
// this is a boss stage, the session's state, and the few things a piece asks of it. The
// object pool hands it to every piece it gives out, the scene builder to the effect pool;
// a piece without one behaves as in an unpaused normal level in play.
#include "engine/component.h"
#include "game/data/booster_configuration.h"
#include "game/data/enums.h"
#include "game/data/letter_configuration.h"
#include "game/data/letter_object_configuration.h"

namespace Brisvane {

class LetterController;

class PlaySession : public engine::Component {
 public:
  virtual Brisvane::IngameState IngameState() const = 0;
  virtual bool IsPause() const = 0;      // the cannon shop is open
  virtual bool IsBossState() const = 0;  // this session is a boss stage

  // A destroyed target's extra letter and booster drop, and a destroyed boss.
  virtual const LetterConfiguration* GetExtraLetterConfiguration() const = 0;
  virtual const BoosterConfiguration* GetBoosterConfiguration() const = 0;
  virtual void AddLetter(Brisvane::LetterType letterType) = 0;
  virtual void UpdateDestroyedBoss() = 0;

  // The look of a letter (its mesh), or null.
  virtual const LetterObjectConfiguration* GetLetterObjectConfiguration(
      Brisvane::LetterType letterType) const = 0;

  // Whether the board still lists this letter (an exploded letter stays listed until the
  // session ends or revives): the pool must not hand such a letter out again.
  virtual bool ListsLetter(const LetterController& /*letter*/) const { return false; }
};

// What a piece holding `session` (possibly empty) reads; an absent session reads as an
// unpaused normal level in play.
inline bool IsPaused(const PlaySession* session) {
  return session != nullptr && session->IsPause();
}
inline bool IsBossStage(const PlaySession* session) {
  return session != nullptr && session->IsBossState();
}
inline bool IsLevelCompleted(const PlaySession* session) {
  return session != nullptr && session->IngameState() == IngameState::Ingame_CompleteLevel;
}
// Paused, or in any state but playing: enemies stand still, waves hold.
inline bool IsMovementHeld(const PlaySession* session) {
  return session != nullptr &&
         (session->IsPause() || session->IngameState() != IngameState::Ingame_Playing);
}

}  // namespace Brisvane
