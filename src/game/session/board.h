#pragma once
// The board of a session: its tiles (in the settings), the letters standing on them in
// order of arrival, the five bomb places and the bombs left. Puts new letters, cannons and
// bombs on the first free place and answers which letter or tile a dropped piece is near.
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "game/data/enums.h"
#include "game/session/session_settings.h"

namespace Brisvane {

class LetterController;
class TileController;

class Board {
 public:
  explicit Board(const SessionSettings& settings) : settings_(settings) {}

  const std::vector<engine::Ref<LetterController>>& Letters() const { return letters_; }
  const std::vector<engine::Vec3>& BombPlaces() const { return bombPlaces_; }
  int BombsLeft() const { return bombsLeft_; }
  // Whether the letter stands in the list (active or blown up).
  bool Lists(const LetterController& letter) const;

  // A new session starts with `bombs` bombs left.
  void Reset(int bombs);
  // `count` letters of `letterType` on tiles 0..count-1.
  void PlaceInitialLetters(int count, Brisvane::LetterType letterType);
  // The bomb places: four units in front of tiles 0..4.
  void MarkBombPlaces();

  // An extra letter on the first free tile; lost when the board is full.
  void AddLetter(Brisvane::LetterType letterType);
  // A cannon on the first free tile, when there is one. True when it was placed and set up.
  bool AddCanon(CanonType canonType);
  // A bomb on the first free bomb place, dealing `bossDamage` to a boss; nothing spent
  // when all are taken.
  void AddBomb(float bossDamage);
  // Bombs from a rewarded video.
  void AddBombsLeft(int amount);

  // Letters leaving and joining the board (a merge).
  void RemoveLetters(const engine::Ref<LetterController>& a,
                     const engine::Ref<LetterController>& b);
  void AppendLetter(LetterController& letter);

  // Every letter, active again and set up (a return from a revive); every letter blown up
  // (the loss at the finish line; they stay listed).
  void SetUpLettersAgain();
  void ExplodeLetters();
  // A collected booster raises every letter.
  void CollectBooster(BoosterType type, float amount);
  // While `held` is dragged, the other letters outline when it could merge with them.
  void OutlineAround(const LetterController& held);

  // The first tile in board order that no letter or cannon covers or is arriving on, or null.
  TileController* FirstFreeTile() const;
  // The letter other than held nearest to it and strictly closer than 1.3 (ties: earlier
  // in the list), or null.
  LetterController* ClosestLetter(const LetterController* held) const;
  // The tile nearest to the given piece and strictly closer than 2 (ties: earlier), or null.
  TileController* ClosestTile(const engine::Transform& given) const;

 private:
  void UpdateBombCounter() const;
  // A letter sent to the tile is still scaling up there, its collider off: the tile is
  // taken all the same.
  bool IsArrivingOn(const TileController& tile) const;

  const SessionSettings& settings_;
  std::vector<engine::Ref<LetterController>> letters_;
  std::vector<engine::Vec3> bombPlaces_;
  int bombsLeft_ = 0;
};

// Puts a pooled piece on the board or the platform, facing down the platform, and
// switches it on.
void PlaceAndActivate(engine::Component& piece, const engine::Vec3& position);

}  // namespace Brisvane
