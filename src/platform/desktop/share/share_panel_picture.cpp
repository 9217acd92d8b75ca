/*
 * Paints the panel from top to bottom into a plain RGBA buffer. The picture is scaled into its box
 * by taking the nearest source pixel, then each text is decoded from UTF-8, wrapped by glyph
 * advances and drawn line by line from distance-field glyphs. A running y carries the layout from
 * one part to the next, so the order of the drawing calls is the order on the panel. Everything
 * after the background goes through one blend step that clips to the panel, so callers need not
 * check edges.
 */
#include "platform/desktop/share/share_panel_picture.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/gl/true_type_font.h"

namespace platform {

namespace {

constexpr unsigned char kBackground[3] = {246, 242, 236};
constexpr unsigned char kInk[3] = {40, 44, 60};
constexpr unsigned char kSoftInk[3] = {110, 116, 132};
constexpr int kMargin = 16;

// A view of a pixel buffer it does not own; px must hold w * h * 4 bytes and outlive it.
struct Canvas {
  int w, h;
  std::vector<unsigned char>& px;
  void Blend(int x, int y, const unsigned char* rgb, float alpha) {
    if (x < 0 || y < 0 || x >= w || y >= h || alpha <= 0.f) return;
    unsigned char* p = &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                            static_cast<std::size_t>(x)) *
                           4];
    // Moves each colour towards rgb by alpha: 246 towards 40 at 0.5 gives 143. The fourth byte is
    // left alone, so the panel stays opaque.
    for (int c = 0; c < 3; ++c)
      p[c] = static_cast<unsigned char>(std::lround(p[c] + (rgb[c] - p[c]) * std::min(alpha, 1.f)));
  }
};

// One line of text from `y` (its top); returns the pen's x at the end.
void DrawLine(Canvas& canvas, const TrueTypeFont& font, const std::u32string& line, int x, int top,
              float pixelsPerEm, const unsigned char* rgb) {
  constexpr float kDistanceScale = 24.f;
  const float baseline = static_cast<float>(top) + font.ascent() * pixelsPerEm;
  // The pen stays fractional and only glyph positions are rounded, so rounding errors do not add
  // up along the line.
  float pen = static_cast<float>(x);
  TrueTypeFont::Sdf glyph;
  for (char32_t cp : line) {
    if (font.RenderSdf(cp, pixelsPerEm, 2, kDistanceScale, glyph)) {
      const int left = static_cast<int>(std::lround(pen + glyph.origin.x * pixelsPerEm));
      // Rows grow downwards while the glyph's origin is measured upwards from the baseline, hence
      // the subtraction.
      const int gtop = static_cast<int>(std::lround(baseline - glyph.origin.y * pixelsPerEm));
      for (int gy = 0; gy < glyph.height; ++gy)
        for (int gx = 0; gx < glyph.width; ++gx) {
          const float v = glyph.pixels[static_cast<std::size_t>(gy * glyph.width + gx)];
          // Turns a distance value into coverage: 128 lies on the outline and gives 0.5, 140 gives
          // 1 and 116 gives 0, which smooths the edge.
          const float alpha = std::clamp((v - 128.f) / kDistanceScale + 0.5f, 0.f, 1.f);
          canvas.Blend(left + gx, gtop + gy, rgb, alpha);
        }
    }
    // The pen advances even when no glyph was rendered, so such a character still takes up its
    // width.
    pen += font.Advance(cp) * pixelsPerEm;
  }
}

std::u32string Decode(const std::string& utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // The lead byte tells how many bytes follow: 0xC3 gives 1, 0xE2 gives 2. A byte that cannot
    // start a character gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A bad lead byte, or a sequence cut off by the end of the text, becomes one '?' and decoding
    // resumes at the next byte.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size()) {
      out.push_back(U'?');
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits. For the bytes C3 A9, 0xC3 & 0x1F is 3, and the
    // loop makes it 3 * 64 + 41 = 233, which is é.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// Breaks `text` into lines no wider than `width` pixels, at spaces where it can; a word
// wider than a line (a long link) is broken where it must.
std::vector<std::u32string> Wrap(const TrueTypeFont& font, const std::u32string& text,
                                 float pixelsPerEm, float width) {
  std::vector<std::u32string> lines;
  std::u32string line;
  float lineWidth = 0.f;
  // An index into `line`, not into `text`, so it is reset whenever a line is broken off.
  std::size_t lastSpace = std::u32string::npos;
  for (char32_t cp : text) {
    const float advance = font.Advance(cp) * pixelsPerEm;
    // The check for an empty line lets a character wider than the panel stand alone instead of
    // producing empty lines for ever.
    if (lineWidth + advance > width && !line.empty()) {
      if (lastSpace != std::u32string::npos) {
        lines.push_back(line.substr(0, lastSpace));
        // The space at the break is dropped and the started word moves down. With room for 12
        // equal characters, "share the link" breaks at its 'n': "share the" is stored and "li" is
        // carried over.
        line = line.substr(lastSpace + 1);
      } else {
        lines.push_back(line);
        line.clear();
      }
      lastSpace = std::u32string::npos;
      lineWidth = 0.f;
      // The carried part has to be measured again, since lineWidth covered the whole old line.
      for (char32_t c : line) lineWidth += font.Advance(c) * pixelsPerEm;
    }
    if (cp == U' ') lastSpace = line.size();
    line.push_back(cp);
    lineWidth += advance;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

PanelBox SharePanelPictureBox(int panelWidth, int panelHeight, int pictureWidth,
                              int pictureHeight) {
  const int areaW = std::max(panelWidth - 2 * kMargin, 1);
  const int areaH = std::max(panelHeight * 3 / 5 - kMargin, 1);
  if (pictureWidth <= 0 || pictureHeight <= 0) return {};
  // The tighter direction decides, which keeps the proportions. A 420 by 640 panel leaves 388 by
  // 368, so a 776 by 400 picture is halved to 388 by 200 and placed at x 16.
  const double scale = std::min(double(areaW) / pictureWidth, double(areaH) / pictureHeight);
  PanelBox box;
  box.w = std::max(1, static_cast<int>(pictureWidth * scale));
  box.h = std::max(1, static_cast<int>(pictureHeight * scale));
  box.x = (panelWidth - box.w) / 2;
  box.y = kMargin;
  return box;
}

std::vector<unsigned char> DrawSharePanel(int width, int height, const SharePanelContent& content,
                                          const TrueTypeFont* font) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  std::vector<unsigned char> px(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                4);
  for (std::size_t i = 0; i < px.size(); i += 4) {
    px[i] = kBackground[0];
    px[i + 1] = kBackground[1];
    px[i + 2] = kBackground[2];
    px[i + 3] = 255;
  }
  Canvas canvas{width, height, px};

  int y = kMargin;
  const Image* pic = content.picture;
  // A picture whose buffer is shorter than its size claims is skipped, because the sampling below
  // would read past its end.
  if (pic != nullptr && pic->width > 0 && pic->height > 0 &&
      pic->rgba.size() >=
          static_cast<std::size_t>(pic->width) * static_cast<std::size_t>(pic->height) * 4) {
    const PanelBox box = SharePanelPictureBox(width, height, pic->width, pic->height);
    for (int by = 0; by < box.h; ++by)
      for (int bx = 0; bx < box.w; ++bx) {
        // Nearest-pixel sampling: with a 776 pixel wide picture in a 388 pixel box, column 10
        // reads source column 20.
        const int sx = std::min(pic->width - 1, bx * pic->width / box.w);
        const int sy = std::min(pic->height - 1, by * pic->height / box.h);
        const unsigned char* s =
            &pic->rgba[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(pic->width) +
                        static_cast<std::size_t>(sx)) *
                       4];
        // Drawn at full strength; the picture's own alpha byte is not used.
        canvas.Blend(box.x + bx, box.y + by, s, 1.f);
      }
    y = box.y + box.h + kMargin;
  }
  if (font == nullptr) return px;

  const float width_ = static_cast<float>(width - 2 * kMargin);
  auto block = [&](const std::string& text, float size, const unsigned char* rgb) {
    const float lineHeight = (font->ascent() - font->descent() + font->lineGap()) * size;
    for (const std::u32string& line : Wrap(*font, Decode(text), size, width_)) {
      // Leaves out the rest of this text once a line would cross the bottom edge. y stays put, so
      // a later block in a smaller size may still fit.
      if (y + static_cast<int>(lineHeight) > height) return;
      DrawLine(canvas, *font, line, kMargin, y, size, rgb);
      // Rounded up so that successive lines do not creep into each other.
      y += static_cast<int>(std::ceil(lineHeight));
    }
    y += kMargin / 2;
  };
  block(content.subject, 28.f, kInk);
  block(content.text, 20.f, kInk);
  block(content.footer, 15.f, kSoftInk);
  return px;
}

}  // namespace platform
