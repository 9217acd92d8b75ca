#pragma once
// Every key the game uses in the settings store. Integer flags store 1 for on and 0 for
// off. A character's unlock flag is stored under its own name, without prefix.

namespace Brisvane {

class SettingsKeys {
 public:
  // int: the level to play next.
  static constexpr const char* PPK_SAVED_LEVEL = "ORVELLA_SAVED_LEVEL";
  // string: the leaderboard name; empty until the player confirms one.
  static constexpr const char* PPK_SAVED_USER_NAME = "ORVELLA_SAVED_USERNAME";
  // int: coins owned.
  static constexpr const char* PPK_TOTAL_COINS = "ORVELLA_TOTAL_COINS";
  // int flag: sound effects on (1 when missing).
  static constexpr const char* PPK_SOUND = "ORVELLA_SOUND";
  // int flag: music on (1 when missing).
  static constexpr const char* PPK_MUSIC = "ORVELLA_MUSIC";
  // int: index of the selected character.
  static constexpr const char* PPK_SELECTED_CHARACTER = "ORVELLA_CURRENT_CHARACTER_INDEX";
  // Prefix, reserved.
  static constexpr const char* PPK_CHARACTER_LEVEL = "ORVELLA_CHARACTER_LEVEL_";
  // int flag: the last reward of the daily cycle was claimed.
  static constexpr const char* PPK_IS_CLAIMED_LAST_REWARD = "ORVELLA_IS_CLAIMED_LAST_REWARD";
  // string: local time of the latest daily claim, year:month:day:hour:minute:second.
  static constexpr const char* PPK_SAVED_DAY_TIME_OF_LATEST_REWARD =
      "ORVELLA_SAVED_DAY_TIME_OF_LATEST_REWARD";
  // string: the latest daily claim as seconds since the Unix epoch (UTC), in decimal;
  // read in preference to the local time, which a time-zone change would move.
  static constexpr const char* PPK_SAVED_UTC_SECONDS_OF_LATEST_REWARD =
      "ORVELLA_SAVED_UTC_SECONDS_OF_LATEST_REWARD";
  // int: index of the next daily reward.
  static constexpr const char* PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX =
      "ORVELLA_SAVED_DAILY_REWARD_CONFIGURATION_INDEX";
  // int: initLevel of the last passed boss stage.
  static constexpr const char* PPK_PASSED_BOSS_STATE = "ORVELLA_PASSED_BOSS_STATE";
  // int flag: the tutorial has been dismissed.
  static constexpr const char* PPK_TUTORIAL = "ORVELLA_TUTORIAL";
};

}  // namespace Brisvane
