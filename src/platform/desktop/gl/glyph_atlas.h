#pragma once
// Signed-distance glyphs of one font chain in a single-channel atlas, baked on first use.
// One picture serves every size: the text shader reads the distance and draws a crisp
// edge, an outline or a soft shadow from it.
//
// CPU only: the renderer uploads pixels() while dirty() is set.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "platform/desktop/gl/atlas_packer.h"
#include "platform/desktop/gl/font_chain_metrics.h"

namespace platform {

class GlyphAtlas {
 public:
  static constexpr float kPixelsPerEm = 48.f;
  static constexpr int kPadding = 10;
  // Distance values rise by this much per pixel from 128 on the outline.
  static constexpr float kDistanceScale = 127.f / float(kPadding);

  struct Glyph {
    bool visible = false;
    engine::Vec2 uvMin{0.f}, uvMax{0.f};    // uv.y = 0 on the atlas's first row
    engine::Vec2 boxMin{0.f}, boxMax{0.f};  // em units from the pen on the baseline, y up
  };

  // With `prebakeAscii` the printable ASCII range is baked at once, so the first frames
  // with text do not stall.
  GlyphAtlas(std::shared_ptr<const FontChainMetrics> metrics, int width = 1024, int height = 1024,
             bool prebakeAscii = true);

  // The glyph of a code point, baked now if new. A glyph that no longer fits is
  // reported once and drawn as nothing.
  const Glyph& Get(char32_t codePoint);

  const FontChainMetrics& metrics() const { return *metrics_; }
  std::shared_ptr<const FontChainMetrics> sharedMetrics() const { return metrics_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<unsigned char>& pixels() const { return pixels_; }
  bool dirty() const { return dirty_; }
  void ClearDirty() { dirty_ = false; }
  size_t glyphCount() const { return glyphs_.size(); }
  bool full() const { return full_; }

  // The distance value (0..1) on the outline moved outwards by `em` ems: an outline of
  // that width is drawn from there.
  static float EdgeOutwards(float em);

 private:
  Glyph Bake(char32_t codePoint);

  std::shared_ptr<const FontChainMetrics> metrics_;
  int width_, height_;
  AtlasPacker packer_;
  std::vector<unsigned char> pixels_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  bool dirty_ = true;
  bool full_ = false;
};

}  // namespace platform
