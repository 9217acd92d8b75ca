/*
 * Copies a picture in one pass, reversing the order of its rows and dropping the alpha byte of
 * each pixel.
 */
#include "platform/desktop/gl/frame_pixels.h"

#include <algorithm>
#include <cstddef>

namespace platform {

void FramePixels::BottomUpRgbaToTopDownRgb(const unsigned char* rgba, int width, int height,
                                           std::vector<unsigned char>& rgb) {
  // A negative side counts as zero, which leaves rgb empty and rgba unread.
  width = std::max(0, width);
  height = std::max(0, height);
  rgb.resize(size_t(width) * size_t(height) * 3);
  for (int y = 0; y < height; ++y) {
    // With height 3, y = 0 reads row 2 and y = 2 reads row 0.
    const unsigned char* src = rgba + size_t(height - 1 - y) * size_t(width) * 4;
    unsigned char* dst = rgb.data() + size_t(y) * size_t(width) * 3;
    for (int x = 0; x < width; ++x) {
      dst[x * 3 + 0] = src[x * 4 + 0];
      dst[x * 3 + 1] = src[x * 4 + 1];
      dst[x * 3 + 2] = src[x * 4 + 2];
    }
  }
}

}  // namespace platform
