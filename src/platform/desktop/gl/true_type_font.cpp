/*
 * Reads a font file with stb_truetype and answers metric queries in em units. FromBytes checks the
 * data, then fills tables of glyph indices, advances and kerning for the low code points; the
 * queries use those tables and ask stb for the rest. A failed load returns null with the reason in
 * `error`, so a font that is handed out has its tables filled.
 */
#include "platform/desktop/gl/true_type_font.h"

#include <cstring>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace platform {

namespace {

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// The first four bytes of a font file: TrueType 1.0, "true", or OpenType "OTTO".
bool LooksLikeFont(const std::vector<unsigned char>& b) {
  // Twelve bytes is the size of the table directory's header, and it covers the four bytes
  // compared below.
  if (b.size() < 12) return false;
  const unsigned char tt[4] = {0, 1, 0, 0};
  return std::memcmp(b.data(), tt, 4) == 0 || std::memcmp(b.data(), "true", 4) == 0 ||
         std::memcmp(b.data(), "OTTO", 4) == 0;
}

}  // namespace

TrueTypeFont::~TrueTypeFont() = default;

std::shared_ptr<TrueTypeFont> TrueTypeFont::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Fail(error, "cannot open the font file " + path);
    return nullptr;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  if (in.bad()) {
    Fail(error, "cannot read the font file " + path);
    return nullptr;
  }
  return FromBytes(std::move(bytes), path, error);
}

std::shared_ptr<TrueTypeFont> TrueTypeFont::FromBytes(std::vector<unsigned char> bytes,
                                                      const std::string& name, std::string* error) {
  if (!LooksLikeFont(bytes)) {
    Fail(error, name + " is not a TrueType or OpenType font");
    return nullptr;
  }
  std::shared_ptr<TrueTypeFont> font(new TrueTypeFont());
  font->name_ = name;
  // stb keeps a pointer into this buffer instead of a copy, so bytes_ must live as long as info_
  // and not change after stbtt_InitFont.
  font->bytes_ = std::move(bytes);
  font->info_ = std::make_unique<stbtt_fontinfo>();
  const int offset = stbtt_GetFontOffsetForIndex(font->bytes_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(font->info_.get(), font->bytes_.data(), offset)) {
    Fail(error, name + " is a damaged font (its tables cannot be read)");
    return nullptr;
  }
  stbtt_fontinfo* info = font->info_.get();
  // Converts font units to ems: with 2048 units per em, an advance of 1024 becomes 0.5.
  font->emScale_ = stbtt_ScaleForMappingEmToPixels(info, 1.f);
  // Written as a negation so that NaN fails as well.
  if (!(font->emScale_ > 0.f)) {
    Fail(error, name + " is a damaged font (no em size)");
    return nullptr;
  }
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(info, &asc, &desc, &gap);
  font->ascent_ = float(asc) * font->emScale_;
  font->descent_ = float(desc) * font->emScale_;
  font->lineGap_ = float(gap) * font->emScale_;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Capital height is the top of 'H'; a font without a usable 'H' gets three quarters of its
  // ascent.
  if (stbtt_GetCodepointBox(info, 'H', &x0, &y0, &x1, &y1) && y1 > 0)
    font->capHeight_ = float(y1) * font->emScale_;
  else
    font->capHeight_ = font->ascent_ * 0.75f;

  font->glyphs_.resize(kTableSize);
  font->advances_.resize(kTableSize);
  for (char32_t c = 0; c < kTableSize; ++c) {
    // A character the font lacks yields glyph 0, whose advance is stored like any other, so
    // missing characters still take up room.
    const int g = stbtt_FindGlyphIndex(info, int(c));
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(info, g, &adv, &lsb);
    font->glyphs_[c] = g;
    font->advances_[c] = float(adv) * font->emScale_;
  }
  const size_t n = kKernLast - kKernFirst + 1;
  // A square table with one row per left character. The loops index glyphs_ directly, so the
  // kerning range must lie within kTableSize.
  font->kerning_.assign(n * n, 0.f);
  for (char32_t a = kKernFirst; a <= kKernLast; ++a)
    for (char32_t b = kKernFirst; b <= kKernLast; ++b) {
      const int k = stbtt_GetGlyphKernAdvance(info, font->glyphs_[a], font->glyphs_[b]);
      font->kerning_[(a - kKernFirst) * n + (b - kKernFirst)] = float(k) * font->emScale_;
    }
  return font;
}

int TrueTypeFont::GlyphIndex(char32_t c) const {
  if (c < kTableSize) return glyphs_[c];
  // Values beyond Unicode count as missing; this also keeps the cast to int in range.
  if (c > 0x10FFFF) return 0;
  return stbtt_FindGlyphIndex(info_.get(), int(c));
}

bool TrueTypeFont::HasGlyph(char32_t c) const { return GlyphIndex(c) != 0; }

float TrueTypeFont::Advance(char32_t c) const {
  if (c < kTableSize) return advances_[c];
  int adv = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(info_.get(), GlyphIndex(c), &adv, &lsb);
  return float(adv) * emScale_;
}

float TrueTypeFont::Kerning(char32_t left, char32_t right) const {
  if (left >= kKernFirst && left <= kKernLast && right >= kKernFirst && right <= kKernLast) {
    const size_t n = kKernLast - kKernFirst + 1;
    return kerning_[(left - kKernFirst) * n + (right - kKernFirst)];
  }
  const int gl = GlyphIndex(left), gr = GlyphIndex(right);
  // Pairs outside the table get no kerning if either glyph is missing.
  if (!gl || !gr) return 0.f;
  return float(stbtt_GetGlyphKernAdvance(info_.get(), gl, gr)) * emScale_;
}

// Renders one glyph as a distance field in which 128 marks the outline and values rise inwards by
// distanceScale per pixel: at a scale of 16, two pixels inside is 160. Returns false for missing
// or empty glyphs, leaving `out` reset. The origin is in ems with y up, so a yoff of -24 at 32
// pixels per em becomes 0.75 above the baseline.
bool TrueTypeFont::RenderSdf(char32_t c, float pixelsPerEm, int padding, float distanceScale,
                             Sdf& out) const {
  out = Sdf{};
  const int g = GlyphIndex(c);
  if (!g || stbtt_IsGlyphEmpty(info_.get(), g)) return false;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  const float scale = pixelsPerEm * emScale_;
  unsigned char* sdf =
      stbtt_GetGlyphSDF(info_.get(), scale, g, padding, 128, distanceScale, &w, &h, &xoff, &yoff);
  if (!sdf) return false;
  out.width = w;
  out.height = h;
  // stb gives the offset of the top-left pixel in pixels with y down.
  out.origin = engine::Vec2(float(xoff), float(-yoff)) / pixelsPerEm;
  // The buffer belongs to stb, so it is copied before being released.
  out.pixels.assign(sdf, sdf + size_t(w) * size_t(h));
  stbtt_FreeSDF(sdf, nullptr);
  return w > 0 && h > 0;
}

}  // namespace platform
