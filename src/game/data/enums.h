#pragma once
// The game's enumerations and the text form of their values. Names are used at run time
// (asset paths, digit characters, boss names) and by the JSON content, so they are spelled
// exactly as the enumerators and converted in both directions here.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Brisvane {

enum class IngameState : std::int32_t {
  Ingame_Playing = 0,
  Ingame_Revive = 1,
  Ingame_GameOver = 2,
  Ingame_CompleteLevel = 3,
};

// Declared for completeness; no logic uses it.
enum class PlayerState : std::int32_t {
  Player_Prepare = 0,
  Player_Living = 1,
  Player_Died = 2,
  Player_CompletedLevel = 3,
};

// Declared for completeness; no logic uses it.
enum class ItemType : std::int32_t { COIN = 0 };

enum class BoosterType : std::int32_t {
  LETTER_DAMAGE_BOOSTER = 0,
  BULLET_DISTANCE_BOOSTER = 1,
  BULLET_SPEED_BOOSTER = 2,
  BULLET_AMOUNT_BOOSTER = 3,
};

// The name of a letter is the name of its parameter asset in Letter_Configs/.
enum class LetterType : std::int32_t {
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z
};

// The text after the underscore is the digit character the value stands for.
enum class DigitType : std::int32_t {
  DIGIT_0,
  DIGIT_1,
  DIGIT_2,
  DIGIT_3,
  DIGIT_4,
  DIGIT_5,
  DIGIT_6,
  DIGIT_7,
  DIGIT_8,
  DIGIT_9
};

// 0..4 cube bosses, 5..9 tank bosses, 10..14 snake bosses. The name with spaces for
// underscores is shown as the boss's name.
enum class BossType : std::int32_t {
  RED_CUBE = 0,
  BLUE_CUBE = 1,
  GREEN_CUBE = 2,
  ORANGE_CUBE = 3,
  YELLOW_CUBE = 4,
  BLUE_TANK = 5,
  GREEN_TANK = 6,
  GRAY_TANK = 7,
  PINK_TANK = 8,
  RED_TANK = 9,
  GREEN_SNAKE = 10,
  BLUE_SNAKE = 11,
  RED_SNAKE = 12,
  BLACK_SNAKE = 13,
  YELLOW_SNAKE = 14,
};

// The name of a cannon model is the name of its parameter asset in Canon_Configs/.
enum class CanonType : std::int32_t {
  CANON_0,
  CANON_1,
  CANON_2,
  CANON_3,
  CANON_4,
  CANON_5,
  CANON_6,
  CANON_7,
  CANON_8,
  CANON_9
};

enum class PlatformType : std::int32_t {
  GREEN_PLATFORM = 0,
  BLUE_PLATFORM = 1,
  PINK_PLATFORM = 2,
  ORANGE_PLATFORM = 3,
  RED_PLATFORM = 4,
  YELLOW_PLATFORM = 5,
  PURPLE_PLATFORM = 6,
  GRAY_PLATFORM = 7,
  CYAN_PLATFORM = 8,
  BROWN_PLATFORM = 9,
};

enum class DayType : std::int32_t { DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7, DAY_8, DAY_9 };

enum class ViewType : std::int32_t {
  HOME_VIEW = 0,
  LEADERBOARD_VIEW = 1,
  DAILY_REWARD_VIEW = 2,
  LOADING_VIEW = 3,
  INGAME_VIEW = 4,
  REVIVE_VIEW = 5,
  ENDGAME_VIEW = 6,
  CHARACTER_VIEW = 7,
};

// PRIMARY is 2 here but 0 in the interstitial and rewarded enumerations.
enum class BannerAdType : std::int32_t { NONE = 0, ADMOB = 1, PRIMARY = 2 };
enum class InterstitialAdType : std::int32_t { PRIMARY = 0, ADMOB = 1 };
enum class RewardedAdType : std::int32_t { PRIMARY = 0, ADMOB = 1 };

// The easing curves of EasyType, one per function of the same name.
enum class LerpType : std::int32_t {
  Liner = 0,
  EaseInQuad = 1,
  EaseOutQuad = 2,
  EaseInOutQuad = 3,
  EaseInCubic = 4,
  EaseOutCubic = 5,
  EaseInOutCubic = 6,
  EaseInQuart = 7,
  EaseOutQuart = 8,
  EaseInOutQuart = 9,
  EaseInQuint = 10,
  EaseOutQuint = 11,
  EaseInOutQuint = 12,
  EaseInElastic = 13,
  EaseOutElastic = 14,
  EaseInOutElastic = 15,
};

// Names of each enumeration, indexed by value (every enumeration runs from 0 without gaps).
template <typename E>
struct EnumNames;

// Last is the enumeration's last enumerator: the table must name every value up to it.
#define BRISVANE_ENUM_NAMES(Type, Last, ...)                                         \
  template <>                                                                        \
  struct EnumNames<Type> {                                                           \
    static constexpr std::string_view kTypeName = #Type;                             \
    static constexpr auto kNames = std::to_array<std::string_view>({__VA_ARGS__});   \
    static_assert(kNames.size() == static_cast<std::size_t>(Type::Last) + 1, #Type); \
    static_assert(kNames.back() == #Last, #Type);                                    \
  }

BRISVANE_ENUM_NAMES(IngameState, Ingame_CompleteLevel, "Ingame_Playing", "Ingame_Revive",
                    "Ingame_GameOver", "Ingame_CompleteLevel");
BRISVANE_ENUM_NAMES(PlayerState, Player_CompletedLevel, "Player_Prepare", "Player_Living",
                    "Player_Died", "Player_CompletedLevel");
BRISVANE_ENUM_NAMES(ItemType, COIN, "COIN");
BRISVANE_ENUM_NAMES(BoosterType, BULLET_AMOUNT_BOOSTER, "LETTER_DAMAGE_BOOSTER",
                    "BULLET_DISTANCE_BOOSTER", "BULLET_SPEED_BOOSTER", "BULLET_AMOUNT_BOOSTER");
BRISVANE_ENUM_NAMES(LetterType, Z, "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z");
BRISVANE_ENUM_NAMES(DigitType, DIGIT_9, "DIGIT_0", "DIGIT_1", "DIGIT_2", "DIGIT_3", "DIGIT_4",
                    "DIGIT_5", "DIGIT_6", "DIGIT_7", "DIGIT_8", "DIGIT_9");
BRISVANE_ENUM_NAMES(BossType, YELLOW_SNAKE, "RED_CUBE", "BLUE_CUBE", "GREEN_CUBE", "ORANGE_CUBE",
                    "YELLOW_CUBE", "BLUE_TANK", "GREEN_TANK", "GRAY_TANK", "PINK_TANK", "RED_TANK",
                    "GREEN_SNAKE", "BLUE_SNAKE", "RED_SNAKE", "BLACK_SNAKE", "YELLOW_SNAKE");
BRISVANE_ENUM_NAMES(CanonType, CANON_9, "CANON_0", "CANON_1", "CANON_2", "CANON_3", "CANON_4",
                    "CANON_5", "CANON_6", "CANON_7", "CANON_8", "CANON_9");
BRISVANE_ENUM_NAMES(PlatformType, BROWN_PLATFORM, "GREEN_PLATFORM", "BLUE_PLATFORM",
                    "PINK_PLATFORM", "ORANGE_PLATFORM", "RED_PLATFORM", "YELLOW_PLATFORM",
                    "PURPLE_PLATFORM", "GRAY_PLATFORM", "CYAN_PLATFORM", "BROWN_PLATFORM");
BRISVANE_ENUM_NAMES(DayType, DAY_9, "DAY_1", "DAY_2", "DAY_3", "DAY_4", "DAY_5", "DAY_6", "DAY_7",
                    "DAY_8", "DAY_9");
BRISVANE_ENUM_NAMES(ViewType, CHARACTER_VIEW, "HOME_VIEW", "LEADERBOARD_VIEW", "DAILY_REWARD_VIEW",
                    "LOADING_VIEW", "INGAME_VIEW", "REVIVE_VIEW", "ENDGAME_VIEW", "CHARACTER_VIEW");
BRISVANE_ENUM_NAMES(BannerAdType, PRIMARY, "NONE", "ADMOB", "PRIMARY");
BRISVANE_ENUM_NAMES(InterstitialAdType, ADMOB, "PRIMARY", "ADMOB");
BRISVANE_ENUM_NAMES(RewardedAdType, ADMOB, "PRIMARY", "ADMOB");
BRISVANE_ENUM_NAMES(LerpType, EaseInOutElastic, "Liner", "EaseInQuad", "EaseOutQuad",
                    "EaseInOutQuad", "EaseInCubic", "EaseOutCubic", "EaseInOutCubic", "EaseInQuart",
                    "EaseOutQuart", "EaseInOutQuart", "EaseInQuint", "EaseOutQuint",
                    "EaseInOutQuint", "EaseInElastic", "EaseOutElastic", "EaseInOutElastic");

#undef BRISVANE_ENUM_NAMES

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::kNames;
  EnumNames<E>::kTypeName;
};

template <NamedEnum E>
constexpr std::size_t EnumCount() {
  return EnumNames<E>::kNames.size();
}

// The enumerator's name; a value outside the enumeration gives its number ("26"), so a
// path built from it names a file that plainly does not exist.
template <NamedEnum E>
std::string ToString(E value) {
  const auto index = static_cast<std::int32_t>(value);
  if (index >= 0 && static_cast<std::size_t>(index) < EnumCount<E>()) {
    return std::string(EnumNames<E>::kNames[static_cast<std::size_t>(index)]);
  }
  return std::to_string(index);
}

// The value whose name equals text exactly (case-sensitive), or none.
template <NamedEnum E>
constexpr std::optional<E> ParseEnum(std::string_view text) {
  for (std::size_t i = 0; i < EnumCount<E>(); ++i) {
    if (EnumNames<E>::kNames[i] == text) return static_cast<E>(static_cast<std::int32_t>(i));
  }
  return std::nullopt;
}

inline std::optional<IngameState> ParseIngameState(std::string_view s) {
  return ParseEnum<IngameState>(s);
}
inline std::optional<PlayerState> ParsePlayerState(std::string_view s) {
  return ParseEnum<PlayerState>(s);
}
inline std::optional<ItemType> ParseItemType(std::string_view s) { return ParseEnum<ItemType>(s); }
inline std::optional<BoosterType> ParseBoosterType(std::string_view s) {
  return ParseEnum<BoosterType>(s);
}
inline std::optional<LetterType> ParseLetterType(std::string_view s) {
  return ParseEnum<LetterType>(s);
}
inline std::optional<DigitType> ParseDigitType(std::string_view s) {
  return ParseEnum<DigitType>(s);
}
inline std::optional<BossType> ParseBossType(std::string_view s) { return ParseEnum<BossType>(s); }
inline std::optional<CanonType> ParseCanonType(std::string_view s) {
  return ParseEnum<CanonType>(s);
}
inline std::optional<PlatformType> ParsePlatformType(std::string_view s) {
  return ParseEnum<PlatformType>(s);
}
inline std::optional<DayType> ParseDayType(std::string_view s) { return ParseEnum<DayType>(s); }
inline std::optional<ViewType> ParseViewType(std::string_view s) { return ParseEnum<ViewType>(s); }
inline std::optional<BannerAdType> ParseBannerAdType(std::string_view s) {
  return ParseEnum<BannerAdType>(s);
}
inline std::optional<InterstitialAdType> ParseInterstitialAdType(std::string_view s) {
  return ParseEnum<InterstitialAdType>(s);
}
inline std::optional<RewardedAdType> ParseRewardedAdType(std::string_view s) {
  return ParseEnum<RewardedAdType>(s);
}
inline std::optional<LerpType> ParseLerpType(std::string_view s) { return ParseEnum<LerpType>(s); }

}  // namespace Brisvane
