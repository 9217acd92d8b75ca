/*
 * Turns asset names into files under one root folder and returns them as parsed JSON or RGBA
 * pixels. Each lookup goes through Resolve, which refuses names that could leave the root; the two
 * loaders then read the whole file into memory with ReadFile and parse or decode it from there.
 * Failures surface as AssetError, except in Exists, which answers false. The stb_image
 * implementation is compiled here, so no other source file linked into the same program may define
 * STB_IMAGE_IMPLEMENTATION.
 */
#include "platform/files/file_asset_store.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <utility>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace platform {
namespace fs = std::filesystem;

namespace {

bool ReadFile(const std::string& file, std::string& bytes) {
  std::error_code ec;
  // A directory can be opened as a stream on some platforms, so the file type is checked first.
  // With `ec` a missing path gives false instead of an exception.
  if (!fs::is_regular_file(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Line and column (both from 1) of the byte at `offset` (from 1, as the parser counts).
std::pair<std::size_t, std::size_t> LineAndColumn(const std::string& text, std::size_t offset) {
  std::size_t line = 1;
  std::size_t column = 1;
  const std::size_t end = offset > 0 ? std::min(offset - 1, text.size()) : 0;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

// The parser's own description without its "[json.exception...] parse error at ..." head.
std::string ParseReason(const std::string& what) {
  const std::size_t colon = what.find(": ");
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

FileAssetStore::FileAssetStore(std::string root) : root_(std::move(root)) {}

std::string FileAssetStore::Resolve(const std::string& asset, const std::string& relative) const {
  const fs::path rel(relative);
  // `asset` is tested as well because the loaders append an extension: an empty name would
  // otherwise become ".json". A backslash separates folders on some platforms only, and C file
  // functions stop at a NUL, which would cut the extension off.
  bool escapes = asset.empty() || relative.empty() || rel.is_absolute() || rel.has_root_name() ||
                 relative.find('\0') != std::string::npos ||
                 relative.find('\\') != std::string::npos;
  for (const auto& segment : rel) {
    // Compared by whole segment, so "a..b" passes, while "a/../b" is refused even though it would
    // stay inside the root.
    if (segment == "..") escapes = true;
  }
  if (escapes) {
    throw AssetError("asset '" + asset + "': not a path inside the asset folder " + root_);
  }
  return (fs::path(root_) / rel).string();
}

nlohmann::json FileAssetStore::LoadJson(const std::string& path) const {
  const std::string file = Resolve(path, path + ".json");
  std::string text;
  if (!ReadFile(file, text)) throw AssetError("asset '" + path + "': cannot open " + file);
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    const auto [line, column] = LineAndColumn(text, e.byte);
    std::ostringstream message;
    message << "asset '" << path << "': malformed JSON in " << file << " at line " << line
            << ", column " << column << " (byte " << e.byte << "): " << ParseReason(e.what());
    throw AssetError(message.str());
  }
}

Image FileAssetStore::LoadImage(const std::string& path) const {
  const std::string file = Resolve(path, path + ".png");
  std::string bytes;
  if (!ReadFile(file, bytes)) throw AssetError("asset '" + path + "': cannot open " + file);
  int width = 0;
  int height = 0;
  int channels = 0;
  // The final 4 makes the decoder expand every picture to RGBA; `channels` receives the file's own
  // count and does not describe the buffer. A 2x3 picture therefore yields 24 bytes.
  unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                int(bytes.size()), &width, &height, &channels, 4);
  if (pixels == nullptr) {
    throw AssetError("asset '" + path + "': cannot decode the picture " + file + " (" +
                     stbi_failure_reason() + ")");
  }
  Image image;
  image.width = width;
  image.height = height;
  image.rgba.assign(pixels, pixels + std::size_t(width) * std::size_t(height) * 4);
  stbi_image_free(pixels);
  return image;
}

bool FileAssetStore::Exists(const std::string& pathWithExtension) const {
  // A refused path counts as absent here, so callers can probe any name without handling an
  // exception.
  try {
    std::error_code ec;
    return fs::is_regular_file(Resolve(pathWithExtension, pathWithExtension), ec);
  } catch (const AssetError&) {
    return false;
  }
}

}  // namespace platform
