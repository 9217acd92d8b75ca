#pragma once
// The entries of a settings store held in memory, with the reading rules every store
// shares: a missing key, or an entry of the other type (an int read of a string entry and
// the other way round), reads as the default.
#include "platform/settings_store.h"

#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class SettingsValues {
 public:
  using Value = std::variant<int, std::string>;

  bool Has(const std::string& key) const { return values_.count(key) != 0; }
  int GetInt(const std::string& key, int defaultValue) const;
  std::string GetString(const std::string& key, const std::string& defaultValue) const;
  // Stores `value` under `key`, replacing an entry of either type.
  void Set(const std::string& key, Value value) { values_[key] = std::move(value); }
  void Clear() { values_.clear(); }
  // Every entry, sorted by key.
  std::vector<ISettingsStore::Entry> Entries() const;

 private:
  std::map<std::string, Value> values_;
};

}  // namespace platform
