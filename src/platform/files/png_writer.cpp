#include "platform/files/png_writer.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace platform {
namespace {

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<const char*>(data), std::size_t(size));
}

bool Fail(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
  return false;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, int channels,
              const unsigned char* pixels, std::string* error) {
  if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) || pixels == nullptr) {
    return Fail(error, "no picture to write");
  }
  std::string encoded;
  if (stbi_write_png_to_func(AppendBytes, &encoded, width, height, channels, pixels,
                             width * channels) == 0) {
    return Fail(error, "cannot encode the picture");
  }
  const std::string temporary = path + ".part";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) return Fail(error, "cannot write " + temporary);
  const bool written = std::fwrite(encoded.data(), 1, encoded.size(), file) == encoded.size();
  const bool closed = std::fclose(file) == 0;
  std::error_code ec;
  if (!written || !closed) {
    std::filesystem::remove(temporary, ec);
    return Fail(error, "cannot write " + temporary);
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    return Fail(error, "cannot replace " + path + ": " + ec.message());
  }
  return true;
}

}  // namespace platform
