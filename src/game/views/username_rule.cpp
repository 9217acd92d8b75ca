#include "game/views/username_rule.h"

#include <regex>

namespace Brisvane {

UsernameCheck CheckUsername(std::string_view typed) {
  // Only ASCII letters: the old class [A-z] also let in "[\]^_`", and "|" with it, which
  // is the board's field separator.
  static const std::regex kPattern("^[A-Za-z][A-Za-z. ]+$");
  UsernameCheck check;
  if (!std::regex_match(typed.begin(), typed.end(), kPattern)) return check;
  const std::size_t last = typed.find_last_not_of(' ');
  const std::string_view trimmed = typed.substr(0, last + 1);  // it starts with a letter
  if (trimmed.size() < std::size_t(kUsernameMinLength) ||
      trimmed.size() > std::size_t(kUsernameMaxLength)) {
    return check;
  }
  check.ok = true;
  check.name = std::string(trimmed);
  return check;
}

}  // namespace Brisvane
