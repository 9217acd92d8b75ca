#pragma once
// The finger on the play field: picks up a letter, cannon or bomb, drags it, drops it on
// a tile, on an equal letter (a merge) or back home, and collects booster items. Touch is
// ignored while disabled: after a drop until the piece has settled, during a merge and
// while the cannon shop is open.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/session/board.h"
#include "game/session/session_settings.h"

namespace Brisvane {

class BombController;
class CanonController;
class LetterController;

class TouchInput {
 public:
  // Routines run on `owner` (the session), so they end with it.
  TouchInput(engine::Component& owner, const SessionSettings& settings, Board& board)
      : owner_(owner), settings_(settings), board_(board) {}

  // Touch down, drag and release of this frame. False when the frame's update must end at
  // once (the held bomb has exploded).
  bool Update();

  bool IsDisabled() const { return disableTouch_; }
  // Merges made this session.
  int MergeCount() const { return mergeCount_; }
  // Touch given back (false) stays off while the cannon shop is open.
  void SetDisabled(bool disabled) { disableTouch_ = disabled || paused_; }
  void SetPaused(bool paused) { paused_ = paused; }
  // The held letter, cannon or bomb is let go; a letter or cannon goes back home. A letter
  // in the middle of a merge is left to the merge.
  void DropHeld();

  LetterController* SelectedLetter() const;
  CanonController* SelectedCanon() const;
  BombController* SelectedBomb() const;

  // Waits delay seconds, then enables touch again.
  engine::Routine CREnableTouch(float delay);
  // Merges the held letter into targetLetter: the next letter appears at its place.
  engine::Routine CRMergeLetter(engine::Ref<LetterController> targetLetter);

 private:
  void HandleTouchDown();
  bool HandleDrag();
  void HandleRelease();
  void ReleaseLetter(LetterController& letter);
  void ReleaseCanon(CanonController& canon);

  engine::Component& owner_;
  const SessionSettings& settings_;
  Board& board_;
  engine::Ref<LetterController> selectedLetter_;
  engine::Ref<CanonController> selectedCanon_;
  engine::Ref<BombController> selectedBomb_;
  bool disableTouch_ = false;
  bool paused_ = false;  // the cannon shop is open
  int mergeCount_ = 0;
};

}  // namespace Brisvane
