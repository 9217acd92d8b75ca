/*
 * Looks up values that are each either an int or a string, and lists them as store entries. A read
 * never converts between the two types.
 */
#include "platform/settings_values.h"

#include <utility>

namespace platform {

int SettingsValues::GetInt(const std::string& key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // Gives null when the key holds a string, so a read with the wrong type returns the default, as
  // for a missing key.
  const int* value = std::get_if<int>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

std::string SettingsValues::GetString(const std::string& key,
                                      const std::string& defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const std::string* value = std::get_if<std::string>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

std::vector<ISettingsStore::Entry> SettingsValues::Entries() const {
  std::vector<ISettingsStore::Entry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) {
    ISettingsStore::Entry e;
    e.key = key;
    // isInt tells the reader which field counts; the other keeps its default.
    if (const int* i = std::get_if<int>(&value)) {
      e.isInt = true;
      e.intValue = *i;
    } else {
      e.stringValue = std::get<std::string>(value);
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

}  // namespace platform
