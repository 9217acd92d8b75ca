#pragma once
// Turns what glReadPixels gives (RGBA rows from the bottom up) into the picture files
// want (RGB rows from the top down).
#include <vector>

namespace platform {

class FramePixels {
 public:
  // `rgba` holds width * height * 4 bytes; `rgb` is resized to width * height * 3.
  static void BottomUpRgbaToTopDownRgb(const unsigned char* rgba, int width, int height,
                                       std::vector<unsigned char>& rgb);
};

}  // namespace platform
