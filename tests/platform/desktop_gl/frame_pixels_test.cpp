// Read-back pixels come bottom row first with alpha; files want the top row first in RGB.
#include "platform/desktop/gl/frame_pixels.h"

#include <gtest/gtest.h>

namespace {

TEST(FramePixels, FlipsRowsAndDropsAlpha) {
  // 2 x 3 pixels; GL's first row is the bottom one.
  const unsigned char rgba[] = {
      1,  2,  3,  99, 4,  5,  6,  99,  // bottom row
      7,  8,  9,  99, 10, 11, 12, 99,  // middle
      13, 14, 15, 99, 16, 17, 18, 99,  // top row
  };
  std::vector<unsigned char> rgb{42};  // replaced, whatever it held
  platform::FramePixels::BottomUpRgbaToTopDownRgb(rgba, 2, 3, rgb);
  EXPECT_EQ(rgb, (std::vector<unsigned char>{13, 14, 15, 16, 17, 18, 7, 8, 9, 10, 11, 12, 1, 2, 3,
                                             4, 5, 6}));
  platform::FramePixels::BottomUpRgbaToTopDownRgb(rgba, 0, 3, rgb);
  EXPECT_TRUE(rgb.empty());
}

}  // namespace
