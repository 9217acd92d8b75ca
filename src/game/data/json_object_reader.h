#pragma once
// Reads the fields of one configuration record from a JSON object. A missing key leaves
// the field as it is (the record's constructor default); a value of the wrong type, an
// unknown enumerator name or a key the record does not have throws ConfigError naming
// the key and the value.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/color.h"
#include "game/data/config_error.h"
#include "game/data/enums.h"

namespace Brisvane {

namespace json_values {

// The value as it appears in the file, shortened for messages.
std::string Show(const nlohmann::json& value);

void Parse(const nlohmann::json& value, int& out);
void Parse(const nlohmann::json& value, float& out);
// A name (mesh, material, audio clip); null means none and reads as empty.
void Parse(const nlohmann::json& value, std::string& out);
// [r, g, b, a] or [r, g, b] with alpha 1, each in [0, 1].
void Parse(const nlohmann::json& value, Color& out);

template <NamedEnum E>
void Parse(const nlohmann::json& value, E& out) {
  const std::string typeName(EnumNames<E>::kTypeName);
  if (!value.is_string()) {
    throw ConfigError({}, "expected a " + typeName + " name, got " + Show(value));
  }
  const auto parsed = ParseEnum<E>(value.get_ref<const std::string&>());
  if (!parsed) throw ConfigError({}, "unknown " + typeName + " name " + Show(value));
  out = *parsed;
}

// A record with its own from_json (found by argument-dependent lookup).
template <typename T>
requires(!NamedEnum<T>) && requires(const nlohmann::json& j, T& t) { from_json(j, t); }
void Parse(const nlohmann::json& value, T& out) { from_json(value, out); }

template <typename T>
void Parse(const nlohmann::json& value, std::vector<T>& out) {
  if (!value.is_array()) throw ConfigError({}, "expected a list, got " + Show(value));
  std::vector<T> items;
  items.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    T item{};
    try {
      Parse(value[i], item);
    } catch (const ConfigError& e) {
      throw e.Within("[" + std::to_string(i) + "]");
    }
    items.push_back(std::move(item));
  }
  out = std::move(items);
}

}  // namespace json_values

class JsonObjectReader {
 public:
  // Throws ConfigError unless json is an object.
  JsonObjectReader(const nlohmann::json& json, std::string_view recordName);

  template <typename T>
  void Read(const std::string& key, T& field) {
    known_.insert(key);
    const auto it = json_.find(key);
    if (it == json_.end()) return;
    try {
      json_values::Parse(*it, field);
    } catch (const ConfigError& e) {
      throw e.Within(key);
    }
  }

  // Throws ConfigError for the first key that no Read asked for (a misspelt field name
  // would otherwise be ignored silently).
  void RejectUnknownKeys() const;

 private:
  const nlohmann::json& json_;
  std::string recordName_;
  std::set<std::string, std::less<>> known_;
};

// A list of records (or enumerators) from a JSON array, with the index in any error.
template <typename T>
std::vector<T> ParseJsonList(const nlohmann::json& array) {
  std::vector<T> items;
  json_values::Parse(array, items);
  return items;
}

}  // namespace Brisvane
