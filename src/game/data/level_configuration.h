/*
 * Offers a level's settings both as raw values and as random draws. The fields are filled by
 * from_json, and the draw methods combine a stored pair or list with a random source supplied by
 * the caller. Public methods are const and remember no result, so two calls may give different
 * values, and a caller that needs one value for a whole wave must keep it. Integer draws go
 * through DrawInt and delay times through DrawFloat, which treat the upper bound differently.
 */
#pragma once
// One entry of the level table: the levels in [minLevel, maxLevel), their look, music,
// waves, targets and what destroyed targets may give. Integer min/max pairs are drawn in
// [min, max), float pairs in [min, max].
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "game/data/booster_configuration.h"
#include "game/data/color.h"
#include "game/data/enums.h"
#include "game/data/letter_configuration.h"
#include "game/data/random_source.h"
#include "game/data/target_configuration.h"

namespace Brisvane {

class LevelConfiguration {
 public:
  LevelConfiguration() = default;

  int MinLevel() const { return minLevel; }
  int MaxLevel() const { return maxLevel; }
  // The return type is qualified because inside the class the plain name PlatformType means this
  // method.
  Brisvane::PlatformType PlatformType() const { return platformType; }
  const Color& BackgroundTopColor() const { return backgroundTopColor; }
  const Color& BackgroundBottomColor() const { return backgroundBottomColor; }
  // Audio clip name; empty for none.
  const std::string& BackgroundMusicClip() const { return backgroundMusicClip; }
  int MinInitialLetterAmount() const { return minInitialLetterAmount; }
  int MaxInitialLetterAmount() const { return maxInitialLetterAmount; }
  // The list getters return references into this object, so they are valid only while it lives,
  // and loading into it again changes what they show.
  const std::vector<CanonType>& ListPurchasableCanon() const { return listPurchasableCanon; }
  int MinCoinItemAmountPerWave() const { return minCoinItemAmountPerWave; }
  int MaxCoinItemAmountPerWave() const { return maxCoinItemAmountPerWave; }
  int MinBigWaveAmount() const { return minBigWaveAmount; }
  int MaxBigWaveAmount() const { return maxBigWaveAmount; }
  int MinTargetAmountPerBigWave() const { return minTargetAmountPerBigWave; }
  int MaxTargetAmountPerBigWave() const { return maxTargetAmountPerBigWave; }
  float MinBigWaveDelayTime() const { return minBigWaveDelayTime; }
  float MaxBigWaveDelayTime() const { return maxBigWaveDelayTime; }
  int MinTargetAmountPerNormalWave() const { return minTargetAmountPerNormalWave; }
  int MaxTargetAmountPerNormalWave() const { return maxTargetAmountPerNormalWave; }
  float MinNormalWaveDelayTime() const { return minNormalWaveDelayTime; }
  float MaxNormalWaveDelayTime() const { return maxNormalWaveDelayTime; }
  int MinTargetMovementSpeed() const { return minTargetMovementSpeed; }
  int MaxTargetMovementSpeed() const { return maxTargetMovementSpeed; }
  const std::vector<TargetConfiguration>& ListTargetConfiguration() const {
    return listTargetConfiguration;
  }
  float ExtraLetterFrequency() const { return extraLetterFrequency; }
  const std::vector<LetterConfiguration>& ListExtraLetterConfiguration() const {
    return listExtraLetterConfiguration;
  }
  float BoosterFrequency() const { return boosterFrequency; }
  const std::vector<BoosterConfiguration>& ListBoosterConfiguration() const {
    return listBoosterConfiguration;
  }

  // True when minLevel <= level < maxLevel.
  bool Covers(int level) const { return minLevel <= level && level < maxLevel; }

  // With the defaults 1 and 5 this gives 1 to 4. To allow 5, maxInitialLetterAmount must be 6.
  int DrawInitialLetterAmount(IRandomSource& random) const {
    return DrawInt(random, minInitialLetterAmount, maxInitialLetterAmount);
  }
  int DrawCoinItemAmountPerWave(IRandomSource& random) const {
    return DrawInt(random, minCoinItemAmountPerWave, maxCoinItemAmountPerWave);
  }
  // The defaults 2 and 6 give 2 to 5 big waves; equal bounds such as 3 and 3 fix the number at 3.
  int DrawBigWaveAmount(IRandomSource& random) const {
    return DrawInt(random, minBigWaveAmount, maxBigWaveAmount);
  }
  int DrawTargetAmountPerBigWave(IRandomSource& random) const {
    return DrawInt(random, minTargetAmountPerBigWave, maxTargetAmountPerBigWave);
  }
  // The pair goes straight to the source, without the max <= min check of the integer draws. The
  // upper end can come up: 0.5 and 2 may give exactly 2.
  float DrawBigWaveDelayTime(IRandomSource& random) const {
    return DrawFloat(random, minBigWaveDelayTime, maxBigWaveDelayTime);
  }
  // Uses its own pair, so normal waves can be tuned apart from big ones although both default to 5
  // and 10, which gives 5 to 9 targets.
  int DrawTargetAmountPerNormalWave(IRandomSource& random) const {
    return DrawInt(random, minTargetAmountPerNormalWave, maxTargetAmountPerNormalWave);
  }
  float DrawNormalWaveDelayTime(IRandomSource& random) const {
    return DrawFloat(random, minNormalWaveDelayTime, maxNormalWaveDelayTime);
  }
  // Drawn once per wave; the wave's coin items move at twice this speed.
  int DrawTargetMovementSpeed(IRandomSource& random) const {
    // Speeds are whole numbers: the defaults 5 and 10 give 5, 6, 7, 8 or 9.
    return DrawInt(random, minTargetMovementSpeed, maxTargetMovementSpeed);
  }

  // Every released target takes a weighted choice; none only for an empty list.
  const TargetConfiguration* ChooseTargetConfiguration(IRandomSource& random) const;
  // Gated by extraLetterFrequency, then a weighted choice; none when the gate says no.
  const LetterConfiguration* ChooseExtraLetterConfiguration(IRandomSource& random) const;
  // Gated by boosterFrequency, then a weighted choice; none when the gate says no.
  const BoosterConfiguration* ChooseBoosterConfiguration(IRandomSource& random) const;

  // A friend so that it can fill the private fields directly, as there are no setters.
  friend void from_json(const nlohmann::json& json, LevelConfiguration& out);

 private:
  // With both at 1 the range is empty, so Covers(1) is false for an entry that sets neither. To
  // cover levels 1 to 10, the data needs minLevel 1 and maxLevel 11.
  int minLevel = 1;
  int maxLevel = 1;
  Brisvane::PlatformType platformType = Brisvane::PlatformType::GREEN_PLATFORM;
  // Opaque white unless the JSON gives a colour, which replaces all four channels together.
  Color backgroundTopColor{1.f, 1.f, 1.f, 1.f};
  Color backgroundBottomColor{1.f, 1.f, 1.f, 1.f};
  std::string backgroundMusicClip;
  int minInitialLetterAmount = 1;
  int maxInitialLetterAmount = 5;
  std::vector<CanonType> listPurchasableCanon;
  int minCoinItemAmountPerWave = 1;
  int maxCoinItemAmountPerWave = 5;
  int minBigWaveAmount = 2;
  int maxBigWaveAmount = 6;
  int minTargetAmountPerBigWave = 5;
  int maxTargetAmountPerBigWave = 10;
  // Delay pairs are floats with both ends included, unlike the integer amounts around them.
  float minBigWaveDelayTime = 0.5f;
  float maxBigWaveDelayTime = 2.f;
  int minTargetAmountPerNormalWave = 5;
  int maxTargetAmountPerNormalWave = 10;
  float minNormalWaveDelayTime = 1.f;
  float maxNormalWaveDelayTime = 2.f;
  int minTargetMovementSpeed = 5;
  int maxTargetMovementSpeed = 10;
  // Empty by default, so ChooseTargetConfiguration has nothing to return until the data lists
  // targets.
  std::vector<TargetConfiguration> listTargetConfiguration;
  // Decides whether an extra letter is given at all; the weights inside the list only decide which
  // one.
  float extraLetterFrequency = 0.1f;
  std::vector<LetterConfiguration> listExtraLetterConfiguration;
  // Separate from extraLetterFrequency, so changing one leaves the other gate as it was.
  float boosterFrequency = 0.1f;
  std::vector<BoosterConfiguration> listBoosterConfiguration;
};

}  // namespace Brisvane
