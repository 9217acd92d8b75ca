#pragma once
// The settings store of the web build: one entry of the browser's localStorage per key,
// "orvella.settings.<key>", its value encoded as settings_entry_codec.h says.
//
// Reads come from a copy in memory. Every Set writes its entry through to localStorage
// before it returns (a synchronous call of the page), so a tab closed or a phone that
// ends the page right after keeps the value; Save() therefore has nothing left to do.
// An entry that does not decode is moved aside, to
// "orvella.damaged.<key>.YYYYMMDD-HHMMSS" (local time), with one warning, and the key
// reads as unset. When the browser gives no storage at all, or refuses a write (quota
// full), the values live in memory for the run with one error line; the game carries on.
#include <map>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/settings_store.h"
#include "platform/settings_values.h"

namespace platform {

class WebSettingsStore : public ISettingsStore {
 public:
  static constexpr const char* kPrefix = "orvella.settings.";
  static constexpr const char* kDamagedPrefix = "orvella.damaged.";

  // Reads every entry; `clock` dates the name of an entry set aside.
  explicit WebSettingsStore(const IClock& clock);

  bool HasKey(const std::string& key) const override;
  int GetInt(const std::string& key, int defaultValue = 0) const override;
  std::string GetString(const std::string& key,
                        const std::string& defaultValue = {}) const override;
  void SetInt(const std::string& key, int value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void Save() override {}
  std::vector<Entry> AllEntries() const override;

  bool IsPersistent() const { return persistent_; }
  // The entries set aside when the store opened (their new keys).
  const std::vector<std::string>& SetAside() const { return setAside_; }

 private:
  void Write(const std::string& key, const SettingsValues::Value& value);

  const IClock& clock_;
  SettingsValues values_;
  std::vector<std::string> setAside_;
  bool persistent_ = false;
  bool writeFailing_ = false;
  // Values the browser refused, written again once a write succeeds.
  std::map<std::string, SettingsValues::Value> unwritten_;
};

}  // namespace platform
