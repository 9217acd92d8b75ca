/*
 * Converts JSON values into numbers, names and colours for the record loaders, and turns a bad
 * value into a ConfigError that quotes it in shortened form. The Parse overloads throw with an
 * empty key, and their callers add the list index or field name as the error passes up. Each
 * overload assigns its result only after the checks pass. A reader is built on an object, then
 * takes its Read calls, and RejectUnknownKeys comes last because it relies on the keys those calls
 * recorded.
 */
#include "game/data/json_object_reader.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Brisvane {

namespace json_values {

namespace {

// Appends `value` as JSON until `out` holds more than `limit` characters. Every level of
// nesting adds at least one character, so the descent stops within `limit` levels however
// deep the value goes (the library's own dump recurses to the bottom).
void ShowInto(const nlohmann::json& value, std::string& out, std::size_t limit) {
  if (out.size() > limit) return;
  if (value.is_array()) {
    out += '[';
    bool first = true;
    for (const nlohmann::json& item : value) {
      // Stops a long list early. The missing closing bracket does not matter, since text over the
      // limit is cut by Show.
      if (out.size() > limit) return;
      if (!first) out += ',';
      first = false;
      ShowInto(item, out, limit);
    }
    out += ']';
  } else if (value.is_object()) {
    out += '{';
    bool first = true;
    for (const auto& [key, item] : value.items()) {
      if (out.size() > limit) return;
      if (!first) out += ',';
      first = false;
      // The key is dumped as a JSON string so quotes in it are escaped, and invalid UTF-8 is
      // replaced instead of throwing in the middle of building an error message.
      out += nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      out += ':';
      ShowInto(item, out, limit);
    }
    out += '}';
  } else {
    // A scalar is appended whole, so one long string can overshoot the limit by far; Show trims
    // it.
    out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
}

}  // namespace

std::string Show(const nlohmann::json& value) {
  constexpr std::size_t kMaxLength = 60;
  std::string text;
  ShowInto(value, text, kMaxLength);
  // 60 characters pass unchanged, while 61 become the first 57 plus three dots, again 60.
  if (text.size() > kMaxLength) text = text.substr(0, kMaxLength - 3) + "...";
  return text;
}

void Parse(const nlohmann::json& value, int& out) {
  if (!value.is_number_integer()) {
    throw ConfigError({}, "expected a whole number, got " + Show(value));
  }
  // Unsigned values are compared as unsigned first: read as int64, 18446744073709551615 would turn
  // into -1 and pass the range check below.
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
      throw ConfigError({}, "number out of range: " + Show(value));
    }
    out = static_cast<int>(v);
    return;
  }
  const auto v = value.get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
    throw ConfigError({}, "number out of range: " + Show(value));
  }
  out = static_cast<int>(v);
}

void Parse(const nlohmann::json& value, float& out) {
  if (!value.is_number()) throw ConfigError({}, "expected a number, got " + Show(value));
  const auto v = static_cast<float>(value.get<double>());
  // Checked after narrowing, because 1e39 is finite as a double but infinite as a float.
  if (!std::isfinite(v)) throw ConfigError({}, "number out of range: " + Show(value));
  out = v;
}

void Parse(const nlohmann::json& value, std::string& out) {
  // Null clears the field, whereas a missing key leaves its default in place.
  if (value.is_null()) {
    out.clear();
    return;
  }
  if (!value.is_string()) throw ConfigError({}, "expected a name, got " + Show(value));
  out = value.get<std::string>();
}

void Parse(const nlohmann::json& value, Color& out) {
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
    throw ConfigError({}, "expected a colour [r, g, b, a], got " + Show(value));
  }
  // Alpha starts at 1, so [0.2, 0.4, 0.6] gives an opaque colour.
  float channels[4] = {1.f, 1.f, 1.f, 1.f};
  for (std::size_t i = 0; i < value.size(); ++i) {
    const auto& channel = value[i];
    // The type test must come first: get<double> on a string would throw the library's own
    // exception, not ConfigError.
    if (!channel.is_number() || channel.get<double>() < 0.0 || channel.get<double>() > 1.0) {
      throw ConfigError({}, "expected colour channels in [0, 1], got " + Show(value));
    }
    channels[i] = static_cast<float>(channel.get<double>());
  }
  out = Color(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace json_values

// Keeps a reference to the JSON, which must outlive the reader, but its own copy of the record
// name.
JsonObjectReader::JsonObjectReader(const nlohmann::json& json, std::string_view recordName)
    : json_(json), recordName_(recordName) {
  if (!json_.is_object()) {
    throw ConfigError({}, "expected a " + recordName_ + " object, got " + json_values::Show(json_));
  }
}

void JsonObjectReader::RejectUnknownKeys() const {
  for (const auto& item : json_.items()) {
    // Read records a key even when the object lacks it, so optional fields never count as unknown.
    if (!known_.contains(item.key())) {
      throw ConfigError(item.key(), "not a field of " + recordName_);
    }
  }
}

}  // namespace Brisvane
