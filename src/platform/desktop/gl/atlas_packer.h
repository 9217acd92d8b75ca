#pragma once
// Places rectangles in a fixed-size atlas, row by row (a shelf packer): each shelf is as
// tall as its first tall item, later items go to the first shelf they fit. Glyph sizes
// vary little, so shelves waste little and every insert is cheap.
#include <optional>
#include <vector>

namespace platform {

class AtlasPacker {
 public:
  struct Box {
    int x = 0, y = 0, width = 0, height = 0;
  };

  // `spacing` pixels are kept free between boxes and from the atlas edge.
  AtlasPacker(int width, int height, int spacing = 1);

  // A free place for a width x height box, or nothing when the atlas is full (or the
  // size is not positive).
  std::optional<Box> Insert(int width, int height);
  void Reset();

  int width() const { return width_; }
  int height() const { return height_; }
  // Fraction of the atlas height used by shelves so far.
  float Fill() const;

 private:
  struct Shelf {
    int y = 0, height = 0, used = 0;
  };
  int width_, height_, spacing_;
  int nextY_ = 0;
  std::vector<Shelf> shelves_;
};

}  // namespace platform
