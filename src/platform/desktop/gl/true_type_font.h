#pragma once
// One TrueType font read with stb_truetype: metrics in em units (1 = the font's em) and
// signed-distance glyph pictures for the atlas. Advances and kerning of the common
// Latin range are read once up front, since layout asks for them every frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

struct stbtt_fontinfo;

namespace platform {

class TrueTypeFont {
 public:
  // Reads a font file, or the bytes of one; null with `error` set when the file cannot
  // be read or is not a TrueType/OpenType font.
  static std::shared_ptr<TrueTypeFont> Load(const std::string& path, std::string* error);
  static std::shared_ptr<TrueTypeFont> FromBytes(std::vector<unsigned char> bytes,
                                                 const std::string& name, std::string* error);
  ~TrueTypeFont();
  TrueTypeFont(const TrueTypeFont&) = delete;
  TrueTypeFont& operator=(const TrueTypeFont&) = delete;

  const std::string& name() const { return name_; }
  bool HasGlyph(char32_t codePoint) const;
  float Advance(char32_t codePoint) const;
  float Kerning(char32_t left, char32_t right) const;
  float ascent() const { return ascent_; }    // above the baseline, positive
  float descent() const { return descent_; }  // below the baseline, negative
  float lineGap() const { return lineGap_; }
  float capHeight() const { return capHeight_; }

  // A signed-distance picture of a glyph: one byte per pixel, 128 on the outline,
  // rising inwards by `distanceScale` per pixel. `origin` is where the picture's top-left
  // pixel lies from the pen on the baseline, in em units with y up.
  struct Sdf {
    int width = 0, height = 0;
    engine::Vec2 origin{0.f};
    std::vector<unsigned char> pixels;
  };
  // False for glyphs with no outline (space) or no glyph at all.
  bool RenderSdf(char32_t codePoint, float pixelsPerEm, int padding, float distanceScale,
                 Sdf& out) const;

 private:
  TrueTypeFont() = default;
  int GlyphIndex(char32_t codePoint) const;

  static constexpr char32_t kTableSize = 0x250;  // Basic Latin to Latin Extended-B
  static constexpr char32_t kKernFirst = 0x20, kKernLast = 0x7E;

  std::string name_;
  std::vector<unsigned char> bytes_;
  std::unique_ptr<stbtt_fontinfo> info_;
  float emScale_ = 1.f;  // font units to em
  float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0.f, capHeight_ = 0.7f;
  std::vector<float> advances_;  // by code point below kTableSize
  std::vector<int> glyphs_;      // glyph index by code point below kTableSize
  std::vector<float> kerning_;   // pairs in [kKernFirst, kKernLast]
};

}  // namespace platform
