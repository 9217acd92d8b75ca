#pragma once
// Packaged data assets, addressed by path without extension: "Letter_Configs/A" is the
// JSON file Letter_Configs/A.json under the asset root.
#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// A missing or malformed asset. what() names the file and, for bad JSON, the position.
class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;  // width * height * 4 bytes, top row first
};

class IAssetStore {
 public:
  virtual ~IAssetStore() = default;
  // Throws AssetError when the file is missing or is not valid JSON.
  virtual nlohmann::json LoadJson(const std::string& path) const = 0;
  // Throws AssetError when the picture is missing or cannot be decoded.
  virtual Image LoadImage(const std::string& path) const = 0;
  virtual bool Exists(const std::string& pathWithExtension) const = 0;
  // The directory the assets are read from.
  virtual std::string Root() const = 0;
};

}  // namespace platform
