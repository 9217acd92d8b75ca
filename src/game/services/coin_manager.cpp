#include "game/services/coin_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/random.h"
#include "engine/time.h"
#include "game/data/easy_type.h"
#include "game/data/settings_keys.h"
#include "game/services/services_manager.h"
#include "game/services/sound_manager.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace Brisvane {

namespace {

// A count stays within what a 32-bit count holds: a change past either end stops there.
int Saturated(long long value) {
  return int(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()));
}

}  // namespace

int CoinManager::TotalCoins() const {
  // The key made once: the coin counter reads the total every frame, and a key longer
  // than a short string's buffer would be a heap allocation each time.
  static const std::string kKey = SettingsKeys::PPK_TOTAL_COINS;
  return platform::Settings().GetInt(kKey, initialCoins);
}

void CoinManager::WriteTotalCoins(int value) {
  platform::Settings().SetInt(SettingsKeys::PPK_TOTAL_COINS, value);
}

void CoinManager::SetTotalCoins(int amount) { WriteTotalCoins(amount); }

void CoinManager::SetCollectedCoins(int amount) {
  pendingCollected_.DropAll();
  collectedCoins_ = amount;
}

void CoinManager::AddCollectedCoins(int amount) {
  collectedCoins_ = Saturated(static_cast<long long>(collectedCoins_) + amount);
}

int CoinManager::GetRewardedCoins() const {
  const int r = engine::Random::Range(minRewardedCoins, maxRewardedCoins);
  return (r / 5) * 5;
}

void CoinManager::IncreaseTotalCoins(int amount, float delay) {
  // A wallet whose object is inactive cannot roll: the change lands at once.
  if (StartCoroutine(CRIncreaseTotalCoins(amount, delay)) == 0) Move(Count::Total, amount);
}

void CoinManager::IncreaseCollectedCoins(int amount, float delay) {
  if (StartCoroutine(CRIncreaseCollectedCoins(amount, delay)) == 0) Move(Count::Collected, amount);
}

void CoinManager::RemoveTotalCoins(int amount, float delay) {
  if (StartCoroutine(CRRemoveTotalCoins(amount, delay)) == 0)
    Move(Count::Total, Saturated(-static_cast<long long>(amount)));
}

void CoinManager::OnApplicationPause(bool paused) {
  if (!paused) return;
  if (const int rest = pendingTotal_.CloseAll(); rest != 0) Move(Count::Total, rest);
}

int CoinManager::Read(Count count) const {
  return count == Count::Total ? TotalCoins() : collectedCoins_;
}

void CoinManager::Move(Count count, int delta) {
  if (count == Count::Total)
    WriteTotalCoins(Saturated(static_cast<long long>(TotalCoins()) + delta));
  else
    collectedCoins_ = Saturated(static_cast<long long>(collectedCoins_) + delta);
}

PendingCoinChanges& CoinManager::Pending(Count count) {
  return count == Count::Total ? pendingTotal_ : pendingCollected_;
}

void CoinManager::PlayRewardedSound() const {
  ServicesManager* services = ServicesManager::Instance();
  Brisvane::SoundManager* sound = services ? services->SoundManager() : nullptr;
  if (sound) sound->PlaySound(sound->Rewarded());
}

engine::Routine CoinManager::CRIncreaseTotalCoins(int amount, float delay) {
  PlayRewardedSound();
  co_await CRRollCount(Count::Total, amount, delay, kIncreaseTime);
}

engine::Routine CoinManager::CRIncreaseCollectedCoins(int amount, float delay) {
  PlayRewardedSound();
  co_await CRRollCount(Count::Collected, amount, delay, kIncreaseTime);
}

engine::Routine CoinManager::CRRemoveTotalCoins(int amount, float delay) {
  co_await CRRollCount(Count::Total, Saturated(-static_cast<long long>(amount)), delay,
                       kRemoveTime);
}

engine::Routine CoinManager::CRRollCount(Count count, int amount, float delay, float runTime) {
  const int id = Pending(count).Open(amount);
  // However this routine ends (finished, or stopped early with the wallet's object), the
  // part of the change the count does not hold yet lands now.
  struct LandRest {
    CoinManager* wallet;
    Count count;
    int id;
    ~LandRest() {
      const int rest = wallet->Pending(count).Close(id);
      if (rest == 0) return;
      try {
        wallet->Move(count, rest);
      } catch (const std::exception& e) {
        platform::LogError(std::string("coins: could not store the total: ") + e.what());
      }
    }
  } landRest{this, count, id};

  if (delay > 0.f) co_await engine::WaitForSeconds(delay);
  // Landed in full already (the app went to the background) or dropped by a new count.
  if (!Pending(count).IsOpen(id)) co_return;

  // The start and the values on the way in double precision: a float holds whole numbers
  // only up to 2^24, and the end may lie past what an int holds (Move stops it there).
  const double start = double(Read(count));
  float t = 0.f;
  while (t < runTime) {
    t += engine::Time::Delta();
    int shown = amount;  // the last step lands exactly on the end value
    if (t < runTime) {
      const float f = EasyType::MatchedLerpType(LerpType::EaseOutQuad, std::min(t / runTime, 1.f));
      // Nearest integer, ties to even (the default rounding mode); between 0 and amount.
      shown = int(std::nearbyint(start + double(amount) * double(f)) - start);
    }
    Move(count, Pending(count).Advance(id, shown));
    co_await engine::NextFrame();
    if (!Pending(count).IsOpen(id)) co_return;
  }
}

}  // namespace Brisvane
