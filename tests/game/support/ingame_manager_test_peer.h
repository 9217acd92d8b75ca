#pragma once
// What tests do to a session that no player call does: hold the level's waves back, so
// that only what a test puts on the platform moves, set the bombs left, and take letters
// off the board.
#include "engine/game_object.h"
#include "game/pieces/letter_controller.h"
#include "game/session/ingame_manager.h"

namespace Brisvane {

class IngameManagerTestPeer {
 public:
  // Before play starts: the wave routine then ends at once, releasing nothing.
  static void HoldBackWaves(IngameManager& session) { session.director_.ClearWaves(); }
  static void SetBombsLeft(IngameManager& session, int bombs) { session.board_.Reset(bombs); }
  // The level entry or boss stage chosen again from the session's tables (a test that
  // changes the tables after the set-up).
  static void ChooseStageAgain(IngameManager& session) {
    session.director_.ChooseStage(session.CurrentLevel(), 0);
  }
  // Switched off and out of the board's list, as if never placed.
  static void TakeOffBoard(IngameManager& session, LetterController& letter) {
    letter.gameObject().SetActive(false);
    session.board_.RemoveLetters(&letter, nullptr);
  }
};

}  // namespace Brisvane
