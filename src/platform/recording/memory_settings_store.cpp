/*
 * Passes reads and writes to a SettingsValues held in memory, while recording each write and
 * counting the saves.
 */
#include "platform/recording/memory_settings_store.h"

namespace platform {

bool MemorySettingsStore::HasKey(const std::string& key) const { return values_.Has(key); }

int MemorySettingsStore::GetInt(const std::string& key, int defaultValue) const {
  return values_.GetInt(key, defaultValue);
}

std::string MemorySettingsStore::GetString(const std::string& key,
                                           const std::string& defaultValue) const {
  return values_.GetString(key, defaultValue);
}

void MemorySettingsStore::SetInt(const std::string& key, int value) {
  values_.Set(key, value);
  // Logged even when the value is unchanged. Strings are quoted, so the number 5 reads key=5 and
  // the text 5 reads key="5".
  writeLog_.push_back(key + "=" + std::to_string(value));
}

void MemorySettingsStore::SetString(const std::string& key, const std::string& value) {
  values_.Set(key, value);
  writeLog_.push_back(key + "=\"" + value + "\"");
}

// Only counts: values can be read back as soon as they are set.
void MemorySettingsStore::Save() { ++saveCount_; }

std::vector<ISettingsStore::Entry> MemorySettingsStore::AllEntries() const {
  return values_.Entries();
}

}  // namespace platform
