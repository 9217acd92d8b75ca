/*
 * Loads a level entry from JSON and makes the weighted picks from its lists. The picks hand the
 * stored lists, and for extras and boosters a frequency too, to the shared helpers along with the
 * caller's random source, so this class holds no random state.
 */
#include "game/data/level_configuration.h"

#include <utility>

#include "game/data/json_object_reader.h"
#include "game/data/weighted_choice.h"

namespace Brisvane {

const TargetConfiguration* LevelConfiguration::ChooseTargetConfiguration(
    IRandomSource& random) const {
  return ChooseWeighted(listTargetConfiguration, random);
}

const LetterConfiguration* LevelConfiguration::ChooseExtraLetterConfiguration(
    IRandomSource& random) const {
  return ChooseGated(extraLetterFrequency, listExtraLetterConfiguration, random);
}

const BoosterConfiguration* LevelConfiguration::ChooseBoosterConfiguration(
    IRandomSource& random) const {
  return ChooseGated(boosterFrequency, listBoosterConfiguration, random);
}

void from_json(const nlohmann::json& json, LevelConfiguration& out) {
  // Fields are read into a fresh object, so omitted keys take the class defaults and not what out
  // held before. If a read throws, out stays untouched.
  LevelConfiguration read;
  JsonObjectReader reader(json, "LevelConfiguration");
  // Min and max are read independently and not compared here; DrawInt settles an integer pair with
  // max <= min by returning min.
  reader.Read("minLevel", read.minLevel);
  reader.Read("maxLevel", read.maxLevel);
  reader.Read("platformType", read.platformType);
  reader.Read("backgroundTopColor", read.backgroundTopColor);
  reader.Read("backgroundBottomColor", read.backgroundBottomColor);
  reader.Read("backgroundMusicClip", read.backgroundMusicClip);
  reader.Read("minInitialLetterAmount", read.minInitialLetterAmount);
  reader.Read("maxInitialLetterAmount", read.maxInitialLetterAmount);
  reader.Read("listPurchasableCanon", read.listPurchasableCanon);
  reader.Read("minCoinItemAmountPerWave", read.minCoinItemAmountPerWave);
  reader.Read("maxCoinItemAmountPerWave", read.maxCoinItemAmountPerWave);
  reader.Read("minBigWaveAmount", read.minBigWaveAmount);
  reader.Read("maxBigWaveAmount", read.maxBigWaveAmount);
  reader.Read("minTargetAmountPerBigWave", read.minTargetAmountPerBigWave);
  reader.Read("maxTargetAmountPerBigWave", read.maxTargetAmountPerBigWave);
  reader.Read("minBigWaveDelayTime", read.minBigWaveDelayTime);
  reader.Read("maxBigWaveDelayTime", read.maxBigWaveDelayTime);
  reader.Read("minTargetAmountPerNormalWave", read.minTargetAmountPerNormalWave);
  reader.Read("maxTargetAmountPerNormalWave", read.maxTargetAmountPerNormalWave);
  reader.Read("minNormalWaveDelayTime", read.minNormalWaveDelayTime);
  reader.Read("maxNormalWaveDelayTime", read.maxNormalWaveDelayTime);
  reader.Read("minTargetMovementSpeed", read.minTargetMovementSpeed);
  reader.Read("maxTargetMovementSpeed", read.maxTargetMovementSpeed);
  // A bad element gets its index from the vector Parse and then this key from Read, so the error
  // leads to the exact entry. A list in the JSON replaces the whole default list.
  reader.Read("listTargetConfiguration", read.listTargetConfiguration);
  reader.Read("extraLetterFrequency", read.extraLetterFrequency);
  reader.Read("listExtraLetterConfiguration", read.listExtraLetterConfiguration);
  reader.Read("boosterFrequency", read.boosterFrequency);
  reader.Read("listBoosterConfiguration", read.listBoosterConfiguration);
  // Has to follow the last Read: a field read after this line would have its key rejected as
  // unknown.
  reader.RejectUnknownKeys();
  out = std::move(read);
}

}  // namespace Brisvane
