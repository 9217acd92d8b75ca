/*
 * Insert() puts a box on the shortest shelf with enough height and width left, or opens a new
 * shelf at nextY_. Shelves are never moved or resized, so boxes already given out keep their place
 * until Reset().
 */
#include "platform/desktop/gl/atlas_packer.h"

#include <algorithm>

namespace platform {

AtlasPacker::AtlasPacker(int width, int height, int spacing)
    : width_(std::max(1, width)), height_(std::max(1, height)), spacing_(std::max(0, spacing)) {
  Reset();
}

void AtlasPacker::Reset() {
  shelves_.clear();
  nextY_ = spacing_;
}

std::optional<AtlasPacker::Box> AtlasPacker::Insert(int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  if (width + 2 * spacing_ > width_) return std::nullopt;
  // The best shelf is the lowest one tall enough, wasting the least height.
  Shelf* best = nullptr;
  for (Shelf& s : shelves_) {
    if (s.height < height || s.used + width + spacing_ > width_) continue;
    if (!best || s.height < best->height) best = &s;
  }
  if (!best) {
    if (nextY_ + height + spacing_ > height_) return std::nullopt;
    // With spacing 1, a first box of 10 x 12 lands at (1, 1); nextY_ becomes 14 and the next box
    // on this shelf starts at x = 12.
    shelves_.push_back(Shelf{nextY_, height, spacing_});
    nextY_ += height + spacing_;
    best = &shelves_.back();
  }
  const Box box{best->used, best->y, width, height};
  best->used += width + spacing_;
  return box;
}

float AtlasPacker::Fill() const { return float(nextY_) / float(height_); }

}  // namespace platform
