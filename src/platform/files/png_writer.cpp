#include "platform/files/png_writer.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#if ORVELLA_HAVE_ZLIB
#include <zlib.h>

#include <cstdlib>

// The picture's rows are deflated by zlib rather than by the encoder's own compressor,
// which took some 20 ms for one 540x960 frame (a level's end writes one, headless too).
namespace {
unsigned char* ZlibCompress(unsigned char* data, int length, int* outLength, int /*quality*/) {
  uLongf size = compressBound(uLong(length));
  auto* out = static_cast<unsigned char*>(std::malloc(size));
  if (out == nullptr) return nullptr;
  if (compress2(out, &size, data, uLong(length), Z_DEFAULT_COMPRESSION) != Z_OK) {
    std::free(out);
    return nullptr;
  }
  *outLength = int(size);
  return out;
}
}  // namespace

#define STBIW_ZLIB_COMPRESS ZlibCompress
#endif

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace platform {
namespace {

// Every row with the Paeth filter, rather than each row trying all five (a third of the
// encoding time) for a file a few percent smaller.
[[maybe_unused]] const bool kFilterChosen = (stbi_write_force_png_filter = 4, true);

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
