/*
 * Turns one settings value into a small JSON text and back. The member's name carries the type, so
 * the int 42 and the string "42" stay apart after a round trip.
 */
#include "platform/web/settings_entry_codec.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace platform::settings_entry {

using nlohmann::json;

std::string Encode(const SettingsValues::Value& value) {
  json j = json::object();
  if (const int* i = std::get_if<int>(&value))
    j["i"] = *i;
  else
    j["s"] = std::get<std::string>(value);
  // Bytes that are not UTF-8 are written as U+FFFD rather than refused.
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<SettingsValues::Value> Decode(const std::string& text) {
  // With exceptions off, bad text gives a discarded value, which is no object and fails the next
  // check.
  const json j = json::parse(text, nullptr, false);
  if (!j.is_object() || j.size() != 1) return std::nullopt;
  if (const auto i = j.find("i"); i != j.end()) {
    if (!i->is_number_integer()) return std::nullopt;
    const auto n = i->get<long long>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
      return std::nullopt;
    return SettingsValues::Value(static_cast<int>(n));
  }
  // An "s" that holds anything but a string falls through to the refusal.
  if (const auto s = j.find("s"); s != j.end() && s->is_string())
    return SettingsValues::Value(s->get<std::string>());
  return std::nullopt;
}

}  // namespace platform::settings_entry
