#include "game/data/utilities.h"

#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "engine/charconv_support.h"
#include "game/data/canon_configuration_object.h"
#include "game/data/config_error.h"
#include "game/data/letter_configuration_object.h"
#include "game/data/settings_keys.h"
#include "platform/platform.h"

namespace Brisvane {

namespace {

// Parsed data assets by path. Letters ask for their values every time they are set up
// and boosted, so each file is read and parsed once.
struct DataAssetCache {
  const platform::IAssetStore* store = nullptr;
  std::unordered_map<std::string, LetterConfigurationObject> letters;
  std::unordered_map<std::string, CanonConfigurationObject> canons;

  void Clear() {
    store = nullptr;
    letters.clear();
    canons.clear();
  }
};

DataAssetCache& Cache() {
  static DataAssetCache cache;
  return cache;
}

template <typename T>
const T& LoadDataAsset(std::unordered_map<std::string, T> DataAssetCache::*entries,
                       const std::string& path) {
  DataAssetCache& cache = Cache();
  const platform::IAssetStore& store = platform::Assets();
  if (cache.store != &store) {
    cache.Clear();
    cache.store = &store;
  }
  auto& map = cache.*entries;
  if (const auto it = map.find(path); it != map.end()) return it->second;

  const nlohmann::json json = store.LoadJson(path);  // AssetError names the file
  T parsed;
  try {
    from_json(json, parsed);
  } catch (const ConfigError& e) {
    throw platform::AssetError(path + ": " + e.what());
  }
  return map.emplace(path, parsed).first->second;
}

// The path of a data asset, built in a kept buffer: "Letter_Configs/A" is one character
// past a short string's room, and letters ask for their values at every set-up.
const std::string& DataAssetPath(std::string_view folder, const std::string& name) {
  static std::string path;
  path.assign(folder).append(name);
  return path;
}

// Rounds to a whole number, halves to the even neighbour, whatever the FPU rounding mode.
double RoundHalfEven(double value) {
  const double floor = std::floor(value);
  const double fraction = value - floor;  // exact
  if (fraction > 0.5) return floor + 1.0;
  if (fraction < 0.5) return floor;
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

std::string ShortestText(double value) {
  char buffer[64];
  // Plain digits up to 15 integer digits, exponent form beyond (health that large is
  // not in any table, but must not print garbage).
  const auto format =
      std::fabs(value) < 1e15 ? std::chars_format::fixed : std::chars_format::general;
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
  return std::string(buffer, result.ptr);
}

}  // namespace

LetterParams Utilities::GetLetterParams(LetterType letterType) {
  const auto& asset = LoadDataAsset(&DataAssetCache::letters,
                                    DataAssetPath("Letter_Configs/", ToString(letterType)));
  LetterParams params;
  params.SetDamageAmount(asset.DamageAmount());
  params.SetBulletDistanceAmount(asset.BulletDistanceAmount());
  params.SetBulletMovementSpeed(asset.BulletMovementSpeed());
  params.SetBulletAmountPerMinute(asset.BulletAmountPerMinute());
  return params;
}

CanonParams Utilities::GetCanonParams(CanonType canonType) {
  const auto& asset =
      LoadDataAsset(&DataAssetCache::canons, DataAssetPath("Canon_Configs/", ToString(canonType)));
  CanonParams params;
  params.SetDamageAmount(asset.DamageAmount());
  params.SetBulletAmount(asset.BulletAmount());
  params.SetBulletMovementSpeed(asset.BulletMovementSpeed());
  params.SetPriceToPurchase(asset.PriceToPurchase());
  return params;
}

void Utilities::ClearAssetCache() { Cache().Clear(); }

LetterType Utilities::GetNextLetterType(LetterType previous) {
  const auto value = static_cast<std::uint32_t>(static_cast<std::int32_t>(previous));
  if (value < static_cast<std::uint32_t>(LetterType::Z)) {
    return static_cast<LetterType>(static_cast<std::int32_t>(value) + 1);
  }
  return LetterType::Z;
}

DigitType Utilities::GetDigitType(const std::string& number) {
  // The digit character is the part of the enumerator's name after the underscore.
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(DigitType::DIGIT_9); ++i) {
    const std::string_view name = EnumNames<DigitType>::kNames[static_cast<std::size_t>(i)];
    const auto underscore = name.find('_');
    if (underscore != std::string_view::npos && name.substr(underscore + 1) == number) {
      return static_cast<DigitType>(i);
    }
  }
  return DigitType::DIGIT_9;
}

float Utilities::CalculateRateOfFire(int bulletPerMinute) {
  return 60.f / static_cast<float>(bulletPerMinute);
}

bool Utilities::IsShowTutorial() {
  return platform::Settings().GetInt(SettingsKeys::PPK_TUTORIAL, 0) == 1;
}

std::string Utilities::ConvertHealth(float health) {
  const double thousands = static_cast<double>(health / 1000.f);
  if (!std::isfinite(thousands)) return ShortestText(thousands) + "K";
  // A widened float times 100 is exact (24 significant bits times 7 fit in a double),
  // so this rounds the value itself: 1.005f is 1.00499999523... and gives 1.
  const double hundredths = RoundHalfEven(thousands * 100.0);
  const double rounded = hundredths / 100.0 + 0.0;  // + 0.0 turns -0 into 0
  return ShortestText(rounded) + "K";
}

std::string Utilities::SecondsToTimeFormat(double seconds) {
  if (!std::isfinite(seconds)) return "0:0:0";
  // Truncate toward zero, held inside the 64-bit range.
  constexpr double kLimit = 9.2e18;
  const auto total =
      static_cast<std::int64_t>(std::fmax(-kLimit, std::fmin(kLimit, std::trunc(seconds))));
  const std::int64_t hours = total / 3600;
  const std::int64_t minutes = (total % 3600) / 60;
  const auto secondsPart = static_cast<std::int64_t>(RoundHalfEven(std::fmod(seconds, 60.0)));
  return std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(secondsPart);
}

}  // namespace Brisvane
