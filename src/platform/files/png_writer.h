#pragma once
// Writes pixels to a PNG file: the screenshot for sharing and test pictures.
#include <string>

namespace platform {

// `pixels` holds width * height * channels bytes (channels 3 for RGB, 4 for RGBA), top
// row first. Replaces any file at `path`, through a temporary file beside it so that a
// failed write never leaves half a picture. Returns false, with `error` set, on failure.
bool WritePng(const std::string& path, int width, int height, int channels,
              const unsigned char* pixels, std::string* error = nullptr);

}  // namespace platform
