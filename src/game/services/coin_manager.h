#pragma once
// The player's wallet: the total coins, kept in the settings store, and the coins collected
// in the current level, kept in memory. Changes are applied at once (Set/Add) or animated:
// an increase counts up over 0.25 s, a removal down over 0.15 s, eased, after an optional
// delay, and the count holds the rolled value every frame so that screens that read it
// every frame show it roll.
//
// Overlapping animated changes of one count all land in full. Every change moves the
// count by the difference between what it shows this frame and what it showed the frame
// before, instead of writing an absolute value, so two purchases in quick succession or a
// claim during a purchase add up: once every change has finished, the count has moved by
// exactly the sum of their amounts, whatever their order and overlap.
//
// Counts saturate: a change that would take a count past what a 32-bit integer holds
// stops it at that end instead of wrapping around.
//
// Quitting in the middle: the stored total rolls, so for a moment it lacks the part of a
// change that is not shown yet. Whenever a change cannot finish its roll, that part is
// stored at once: when the app goes to the background (the phone may end it there without
// another frame) every change of the total still rolling or still in its delay lands in
// full, and the later frames have nothing left to show; when the wallet's routines end
// early (its object is deactivated or destroyed, the engine shuts down) each change lands
// its rest as its routine ends. Only a crash during the quarter second of a roll can lose
// its unshown part.
#include "engine/component.h"
#include "engine/routine.h"
#include "game/services/pending_coin_changes.h"

namespace Brisvane {

class CoinManager : public engine::Component {
 public:
  // --- scene data
  int initialCoins = 0;        // the total a new player starts with
  int minRewardedCoins = 100;  // a coin reward lies in [min, max)
  int maxRewardedCoins = 150;

  // The stored total, or initialCoins when nothing is stored yet. Nothing caches it.
  int TotalCoins() const;
  // The total once every change still rolling or waiting has landed: what a price is
  // checked against, so a purchase right after another cannot spend coins already spent.
  int TotalCoinsWhenSettled() const { return TotalCoins() + pendingTotal_.Unshown(); }
  // The collected count once every change still rolling or waiting has landed.
  int CollectedCoinsWhenSettled() const { return collectedCoins_ + pendingCollected_.Unshown(); }
  // Whether a change of the collected count is still rolling or waiting to start.
  bool IsCollectedCoinsRolling() const { return !pendingCollected_.Empty(); }
  // Coins collected in the current level; 0 at app start.
  int CollectedCoins() const { return collectedCoins_; }

  // Stores `amount` as the total at once. Changes still rolling keep rolling on top of it:
  // they are coins already earned or spent.
  void SetTotalCoins(int amount);
  // Starts a new collected count (each level starts from 0). Changes of the old count
  // still rolling or waiting are dropped: they belonged to the last level.
  void SetCollectedCoins(int amount);
  void AddCollectedCoins(int amount);

  // A coin reward: a draw in [minRewardedCoins, maxRewardedCoins) rounded down to a
  // multiple of 5.
  int GetRewardedCoins() const;

  // Animated changes: return at once. The increases play the reward sound at once; the
  // count starts to move `delay` seconds of game time later.
  void IncreaseTotalCoins(int amount, float delay);
  void IncreaseCollectedCoins(int amount, float delay);
  void RemoveTotalCoins(int amount, float delay);

  // Going to the background lands every pending change of the total (see above).
  void OnApplicationPause(bool paused) override;

 private:
  enum class Count { Total, Collected };
  static constexpr float kIncreaseTime = 0.25f;
  static constexpr float kRemoveTime = 0.15f;

  void WriteTotalCoins(int value);
  int Read(Count count) const;
  // Moves the count by `delta` (the total is stored at once).
  void Move(Count count, int delta);
  PendingCoinChanges& Pending(Count count);

  engine::Routine CRIncreaseTotalCoins(int amount, float delay);
  engine::Routine CRIncreaseCollectedCoins(int amount, float delay);
  engine::Routine CRRemoveTotalCoins(int amount, float delay);
  // The shared shape: wait, then roll the count by `amount` (signed) over `runTime`.
  engine::Routine CRRollCount(Count count, int amount, float delay, float runTime);
  void PlayRewardedSound() const;

  int collectedCoins_ = 0;
  PendingCoinChanges pendingTotal_;
  PendingCoinChanges pendingCollected_;
};

}  // namespace Brisvane
