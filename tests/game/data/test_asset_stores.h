#pragma once
// Test double of the asset store that serves JSON held in memory and counts reads, and
// ScopedAssetStore, which installs a store for one test and puts the previous one back.
#include <map>
#include <string>

#include "game/data/utilities.h"
#include "platform/platform.h"

namespace Brisvane::testing {

class InMemoryAssetStore final : public platform::IAssetStore {
 public:
  std::map<std::string, std::string> files;  // path without extension -> JSON text
  mutable int loads = 0;

  nlohmann::json LoadJson(const std::string& path) const override {
    ++loads;
    const auto it = files.find(path);
    if (it == files.end()) throw platform::AssetError("missing asset " + path + ".json");
    try {
      return nlohmann::json::parse(it->second);
    } catch (const nlohmann::json::parse_error& e) {
      throw platform::AssetError(path + ".json: " + e.what());
    }
  }
  platform::Image LoadImage(const std::string& path) const override {
    throw platform::AssetError("missing picture " + path);
  }
  bool Exists(const std::string& pathWithExtension) const override {
    const auto dot = pathWithExtension.rfind('.');
    return files.contains(pathWithExtension.substr(0, dot));
  }
  std::string Root() const override { return "memory:"; }
};

// Installs a store for the lifetime of the object and forgets cached data assets on the
// way in and out.
class ScopedAssetStore {
 public:
  explicit ScopedAssetStore(platform::IAssetStore& store) : previous_(platform::Get().assets) {
    Utilities::ClearAssetCache();
    platform::Get().assets = &store;
  }
  ~ScopedAssetStore() {
    Utilities::ClearAssetCache();
    platform::Get().assets = previous_;
  }
  ScopedAssetStore(const ScopedAssetStore&) = delete;
  ScopedAssetStore& operator=(const ScopedAssetStore&) = delete;

 private:
  platform::IAssetStore* previous_;
};

}  // namespace Brisvane::testing
