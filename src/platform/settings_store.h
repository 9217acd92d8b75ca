#pragma once
// Persistent integers and strings by key. Reads see every write at once; a write may
// reach the disk later (written behind, off the frame). Save() waits until every earlier
// write is durable, or has failed and been reported.
#include <string>
#include <utility>
#include <vector>

namespace platform {

class ISettingsStore {
 public:
  virtual ~ISettingsStore() = default;

  virtual bool HasKey(const std::string& key) const = 0;
  virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
  virtual std::string GetString(const std::string& key,
                                const std::string& defaultValue = {}) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void Save() = 0;

  // Every stored entry, sorted by key; an int entry has isInt set. Used by the trace.
  struct Entry {
    std::string key;
    bool isInt = false;
    int intValue = 0;
    std::string stringValue;
  };
  virtual std::vector<Entry> AllEntries() const = 0;
};

}  // namespace platform
