#pragma once
// One wave of a normal level: built by the session at level set-up, consumed by the wave
// routine.

namespace Brisvane {

class WaveParams {
 public:
  int TargetAmount() const { return targetAmount; }
  // Seconds waited after each released target, the last one included.
  float DelayTime() const { return delayTime; }
  // Carried for the data; the session neither sets nor reads them.
  float BoosterFrequency() const { return boosterFrequency; }
  int CoinItemAmount() const { return coinItemAmount; }

  void SetTargetAmount(int amount) { targetAmount = amount; }
  void SetDelayTime(float delayTime_) { delayTime = delayTime_; }
  void SetBoosterFrequency(float frequency) { boosterFrequency = frequency; }
  void SetCoinItemAmount(int coinItemAmount_) { coinItemAmount = coinItemAmount_; }

 private:
  int targetAmount = 0;
  float delayTime = 0.f;
  float boosterFrequency = 0.f;
  int coinItemAmount = 0;
};

}  // namespace Brisvane
