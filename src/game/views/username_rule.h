#pragma once
// The rule a leaderboard name must meet before it is checked against the board: it
// starts with a letter and holds only letters, dots and spaces, as typed; trimmed of
// spaces at both ends it has 2 to 16 characters. The trimmed text is the name stored.
// Names stored already stay as they are.
#include <string>
#include <string_view>

namespace Brisvane {

inline constexpr int kUsernameMinLength = 2;
inline constexpr int kUsernameMaxLength = 16;
// Shown on the name panel, so the player knows the rule before typing.
inline constexpr const char* kUsernameRuleText =
    "2 to 16 letters, dots or spaces, starting with a letter";
inline constexpr const char* kUsernameInvalidText = "Please Choose A Different Username !";
inline constexpr const char* kUsernameTakenText = "The Username Already Exists !";

struct UsernameCheck {
  bool ok = false;
  std::string name;  // the trimmed name, when ok
};

UsernameCheck CheckUsername(std::string_view typed);

}  // namespace Brisvane
