#include "platform/recording/memory_settings_store.h"

#include <utility>

namespace platform {

bool MemorySettingsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

int MemorySettingsStore::GetInt(const std::string& key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

std::string MemorySettingsStore::GetString(const std::string& key,
                                           const std::string& defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const std::string* value = std::get_if<std::string>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

void MemorySettingsStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  writeLog_.push_back(key + "=" + std::to_string(value));
}

void MemorySettingsStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  writeLog_.push_back(key + "=\"" + value + "\"");
}

void MemorySettingsStore::Save() { ++saveCount_; }

std::vector<ISettingsStore::Entry> MemorySettingsStore::AllEntries() const {
  std::vector<Entry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) {
    Entry e;
    e.key = key;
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
