/*
 * Turns code points into distance-field pictures packed in one CPU-side pixel buffer. Get answers
 * from the map and calls Bake for a new code point; Bake picks the font, renders, reserves a slot,
 * copies the pixels and marks the atlas for upload.
 */
#include "platform/desktop/gl/glyph_atlas.h"

#include <algorithm>
#include <cstring>

#include "platform/log.h"

namespace platform {

GlyphAtlas::GlyphAtlas(std::shared_ptr<const FontChainMetrics> metrics, int width, int height,
                       bool prebakeAscii)
    : metrics_(std::move(metrics)),
      width_(std::max(16, width)),
      height_(std::max(16, height)),
      packer_(width_, height_, 1),
      pixels_(size_t(width_) * size_t(height_), 0) {
  glyphs_.reserve(256);
  if (prebakeAscii)
    for (char32_t c = 0x20; c < 0x7F; ++c) Get(c);
}

float GlyphAtlas::EdgeOutwards(float em) {
  // Distance falls going outwards, so a wider outline has a lower threshold: 0.1 em is 4.8 pixels,
  // times 12.7 is about 61 of 255, giving about 0.26. The clamp keeps the threshold off both ends
  // of the range.
  return std::clamp(0.5f - em * kPixelsPerEm * kDistanceScale / 255.f, 0.02f, 0.98f);
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(char32_t c) {
  const auto it = glyphs_.find(c);
  if (it != glyphs_.end()) return it->second;
  // Glyphs that could not be baked are stored as well and are not tried again. References into an
  // unordered_map survive later insertions.
  return glyphs_.emplace(c, Bake(c)).first->second;
}

GlyphAtlas::Glyph GlyphAtlas::Bake(char32_t c) {
  Glyph glyph;
  const TrueTypeFont& font = metrics_->font(metrics_->FontFor(c));
  TrueTypeFont::Sdf sdf;
  if (!font.RenderSdf(c, kPixelsPerEm, kPadding, kDistanceScale, sdf)) return glyph;
  // Shelf heights in steps of 4 pixels, so glyphs of similar height share shelves.
  const int slotHeight = (sdf.height + 3) / 4 * 4;
  // A glyph 21 pixels high reserves 24 rows, but only its own 21 are copied and covered by the uv
  // box.
  const auto box = packer_.Insert(sdf.width, slotHeight);
  if (!box) {
    if (!full_) LogWarning("text atlas is full; some glyphs are not drawn");
    full_ = true;
    return glyph;
  }
  for (int row = 0; row < sdf.height; ++row)
    std::memcpy(&pixels_[size_t(box->y + row) * size_t(width_) + size_t(box->x)],
                &sdf.pixels[size_t(row) * size_t(sdf.width)], size_t(sdf.width));
  glyph.visible = true;
  glyph.uvMin = engine::Vec2(float(box->x) / float(width_), float(box->y) / float(height_));
  glyph.uvMax = engine::Vec2(float(box->x + sdf.width) / float(width_),
                             float(box->y + sdf.height) / float(height_));
  const engine::Vec2 size = engine::Vec2(float(sdf.width), float(sdf.height)) / kPixelsPerEm;
  // The origin is the top left corner with y up, so the box extends right and down from it.
  glyph.boxMin = engine::Vec2(sdf.origin.x, sdf.origin.y - size.y);
  glyph.boxMax = engine::Vec2(sdf.origin.x + size.x, sdf.origin.y);
  dirty_ = true;
  return glyph;
}

}  // namespace platform
