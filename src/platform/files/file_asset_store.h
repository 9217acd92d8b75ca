#pragma once
// Packaged assets read from a folder: "<root>/<path>.json" and "<root>/<path>.png".
#include "platform/asset_store.h"

#include <string>

namespace platform {

class FileAssetStore : public IAssetStore {
 public:
  explicit FileAssetStore(std::string root);

  // Throws AssetError naming the asset and the file when it is missing, and the line,
  // column and byte when it is not valid JSON.
  nlohmann::json LoadJson(const std::string& path) const override;
  // Any PNG (grey, palette, with or without alpha) comes back as RGBA.
  Image LoadImage(const std::string& path) const override;
  bool Exists(const std::string& pathWithExtension) const override;
  std::string Root() const override { return root_; }

 private:
  // The file for `relative` under the root; throws AssetError for a path that would leave
  // the root (absolute, or with a ".." segment) or is empty.
  std::string Resolve(const std::string& asset, const std::string& relative) const;

  std::string root_;
};

}  // namespace platform
