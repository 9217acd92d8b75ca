#pragma once
// A settings store in memory, for unit tests: the same reading rules as the file store
// (an int read of a string entry gives the default, and the other way round).
#include "platform/settings_store.h"
#include "platform/settings_values.h"

#include <string>
#include <vector>

namespace platform {

class MemorySettingsStore : public ISettingsStore {
 public:
  bool HasKey(const std::string& key) const override;
  int GetInt(const std::string& key, int defaultValue = 0) const override;
  std::string GetString(const std::string& key,
                        const std::string& defaultValue = {}) const override;
  void SetInt(const std::string& key, int value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void Save() override;
  std::vector<Entry> AllEntries() const override;

  // How often Save() was called: the game saves explicitly after a few writes only.
  int SaveCount() const { return saveCount_; }
  // Writes since creation, in order, as "key=value" (strings quoted), for tests that
  // check what was stored when.
  const std::vector<std::string>& WriteLog() const { return writeLog_; }

 private:
  SettingsValues values_;
  std::vector<std::string> writeLog_;
  int saveCount_ = 0;
};

}  // namespace platform
